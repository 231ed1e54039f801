// Registers the timer window's published fields and handlers, with every
// class its layout names (the display, the placement store, the manifest,
// the pack's components and the framework's classes), so that the layout
// can be loaded. Call before
// creating the window; calling again does nothing.
#pragma once

void RegisterMainTimerClasses();
