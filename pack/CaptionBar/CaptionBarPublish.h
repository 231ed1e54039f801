// Registers the caption-bar button's published sub-objects (a component's
// CaptionButton.BtnOrder, .Hint, .Visible, .SystemMenu.ApplyToMenu), and the
// framework's classes first. Calling again does nothing.
#pragma once

void RegisterCaptionBarClasses();
