// TColorDialog: the system's colour chooser.
#pragma once

#include <windows.h>

#include <array>

#include "framework/core/Color.h"
#include "framework/core/Component.h"

// Execute opens the dialog, modal to the active window, starting from Color;
// when the user confirms, Color becomes the chosen colour and Execute
// returns true. A cancelled dialog changes nothing. The sixteen custom
// colours the user mixes stay with the object from one Execute to the next.
class TColorDialog : public TComponent {
public:
    explicit TColorDialog(TComponent* AOwner);

    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }

    bool Execute();

private:
    TColor color_ = clBlack;
    std::array<COLORREF, 16> customColors_;
};
