// Registers TLCD99's published properties (and the framework's classes
// first), so that layouts can name the control. Call before loading a
// layout that holds one; calling again does nothing.
#pragma once

void RegisterLCD99Classes();
