// Registers TacFormTopmost's published properties and its event type
// TacFormTopmostChangedEvent (and the framework's and the caption bar's
// classes first), so that layouts can name it. Calling again does nothing.
#pragma once

void RegisterFormTopmostClasses();
