// The published properties of the framework's controls and of the form.
#include "framework/PublishFramework.h"

#include "framework/CustomControl.h"
#include "framework/Form.h"
#include "framework/Panel.h"
#include "framework/SpeedButton.h"
#include "framework/WinControl.h"

namespace {

const TIdentMap kBevelCuts("TBevelCut", {{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}});

const TIdentMap kBorderStyles("TFormBorderStyle", {
    {"bsNone", bsNone},
    {"bsSingle", bsSingle},
    {"bsSizeable", bsSizeable},
    {"bsDialog", bsDialog},
    {"bsToolWindow", bsToolWindow},
    {"bsSizeToolWin", bsSizeToolWin},
});

const TIdentMap kFormStyles("TFormStyle", {{"fsNormal", fsNormal}, {"fsStayOnTop", fsStayOnTop}});
const TIdentMap kPositions("TPosition", {{"poDesigned", poDesigned}, {"poScreenCenter", poScreenCenter}});
const TIdentMap kWindowStates("TWindowState", {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}});

void RegisterForm()
{
    TPublish<TControlScrollBar>("TControlScrollBar").Boolean("Visible", &TControlScrollBar::SetVisible);

    TPublish<TForm, TWinControl> form("TForm");
    form.Text("Caption", &TForm::SetCaption)
        .Integer("ClientWidth", &TControl::SetClientWidth)
        .Integer("ClientHeight", &TControl::SetClientHeight)
        .Enum("BorderStyle", &TForm::SetBorderStyle, kBorderStyles)
        .Integer("BorderWidth", &TWinControl::SetBorderWidth)
        .Integer("Color", &TControl::SetColor, &ColorIdents())
        .Enum("FormStyle", &TForm::SetFormStyle, kFormStyles)
        .Object("HorzScrollBar", &TForm::HorzScrollBar)
        .Component("PopupMenu", &TControl::SetPopupMenu)
        .Enum("Position", &TForm::SetPosition, kPositions)
        .Boolean("Scaled", &TForm::SetScaled)
        .Boolean("ScreenSnap", &TForm::SetScreenSnap)
        .Boolean("ShowHint", &TControl::SetShowHint)
        .Integer("SnapBuffer", &TForm::SetSnapBuffer)
        .Boolean("TransparentColor", &TForm::SetTransparentColor)
        .Integer("TransparentColorValue", &TForm::SetTransparentColorValue, &ColorIdents())
        .Object("VertScrollBar", &TForm::VertScrollBar)
        .Boolean("Visible", &TControl::SetVisible)
        .Enum("WindowState", &TForm::SetWindowState, kWindowStates)
        .Event("OnCreate", &TForm::OnCreate)
        .Event("OnDestroy", &TForm::OnDestroy)
        .Event("OnResize", &TForm::OnResize)
        // A form is a window of its own, never inside another component.
        .Parent([](TForm&, TComponent&) { return false; });
    PublishMouseEvents(form);
}

void RegisterPanel()
{
    TPublish<TPanel, TCustomControl> panel("TPanel");
    panel.Enum("Align", &TControl::SetAlign, AlignIdents())
        .Set("Anchors", &TControl::SetAnchors, AnchorIdents())
        .Enum("BevelOuter", &TPanel::SetBevelOuter, kBevelCuts)
        .Integer("BorderWidth", &TWinControl::SetBorderWidth)
        .Integer("Color", &TControl::SetColor, &ColorIdents())
        .Boolean("ParentBackground", &TWinControl::SetParentBackground);
    PublishHintMenuVisible(panel);
    PublishMouseEvents(panel);
}

void RegisterSpeedButton()
{
    TPublish<TSpeedButton, TCustomControl> button("TSpeedButton");
    button.Enum("Align", &TControl::SetAlign, AlignIdents())
        .Set("Anchors", &TControl::SetAnchors, AnchorIdents())
        .Boolean("Enabled", &TSpeedButton::SetEnabled)
        .Image("Glyph", &TSpeedButton::SetGlyph)
        .Integer("NumGlyphs", &TSpeedButton::SetNumGlyphs);
    PublishHintMenuVisible(button);
    PublishMouseEvents(button);
}

}  // namespace

const TIdentMap& AlignIdents()
{
    static const TIdentMap idents("TAlign", {
        {"alNone", alNone},
        {"alTop", alTop},
        {"alBottom", alBottom},
        {"alLeft", alLeft},
        {"alRight", alRight},
        {"alClient", alClient},
    });
    return idents;
}

const TIdentMap& AnchorIdents()
{
    static const TIdentMap idents("TAnchors", {
        {"akLeft", akLeft},
        {"akTop", akTop},
        {"akRight", akRight},
        {"akBottom", akBottom},
    });
    return idents;
}

const TIdentMap& CursorIdents()
{
    static const TIdentMap idents("TCursor", {
        {"crDefault", crDefault},
        {"crNone", crNone},
        {"crArrow", crArrow},
        {"crCross", crCross},
        {"crIBeam", crIBeam},
        {"crSizeNESW", crSizeNESW},
        {"crSizeNS", crSizeNS},
        {"crSizeNWSE", crSizeNWSE},
        {"crSizeWE", crSizeWE},
        {"crHourGlass", crHourGlass},
        {"crNo", crNo},
        {"crHandPoint", crHandPoint},
        {"crSizeAll", crSizeAll},
    });
    return idents;
}

void RegisterControlClasses()
{
    RegisterEventType<TMouseEvent>("TMouseEvent");
    RegisterEventType<TMouseMoveEvent>("TMouseMoveEvent");

    // A control read inside a windowed control's block goes into it.
    TPublish<TControl, TComponent>("TControl")
        .Integer("Left", &TControl::SetLeft)
        .Integer("Top", &TControl::SetTop)
        .Integer("Width", &TControl::SetWidth)
        .Integer("Height", &TControl::SetHeight)
        .Integer("Cursor", &TControl::SetCursor, &CursorIdents())
        .Text("Hint", &TControl::SetHint)
        .Parent([](TControl& control, TComponent& parent) {
            auto* container = dynamic_cast<TWinControl*>(&parent);
            if (!container || !(container->ControlStyle() & csAcceptsControls))
                return false;
            control.SetParent(container);
            return true;
        });
    TPublish<TWinControl, TControl>("TWinControl");
    TPublish<TCustomControl, TWinControl>("TCustomControl");
    RegisterForm();
    RegisterPanel();
    RegisterSpeedButton();
}
