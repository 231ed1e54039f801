#include "framework/ColorDialog.h"

#include <commdlg.h>

#include "framework/Canvas.h"
#include "framework/SystemLibrary.h"

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner)
{
    customColors_.fill(RGB(255, 255, 255));
}

bool TColorDialog::Execute()
{
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = GetActiveWindow();
    cc.rgbResult = ColorToRGB(color_);
    cc.lpCustColors = customColors_.data();
    cc.Flags = CC_RGBINIT;
    static const auto chooseColor = SystemProc<decltype(&ChooseColorW)>(L"comdlg32.dll", "ChooseColorW");
    if (!chooseColor || !chooseColor(&cc))
        return false;
    color_ = static_cast<TColor>(cc.rgbResult);
    return true;
}
