// Registers TacQuickAboutBox and its settings objects (and the framework's
// classes first), so that layouts can name the about box. Call before
// loading a layout that holds one; calling again does nothing.
#pragma once

void RegisterQuickAboutBoxClasses();
