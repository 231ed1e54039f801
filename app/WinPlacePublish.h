// Registers TWinPlace's published properties (and the framework's classes
// first), so that layouts can name the placement store. Calling again does
// nothing.
#pragma once

void RegisterWinPlaceClasses();
