// Registers TacCaptionButton's published properties (and the framework's
// and the caption bar's classes first), so that layouts can name it.
// Calling again does nothing.
#pragma once

void RegisterCaptionButtonClasses();
