// Registers TacTrayIcon's published properties and those of its parts (and
// the caption bar's and the framework's classes first), so that layouts can
// name the icon. Call
// before loading a layout that holds one; calling again does nothing.
#pragma once

void RegisterTrayIconClasses();
