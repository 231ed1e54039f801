// The layout loader on a real form: the test form's layout resource read
// into real controls, menus and components, then shown.
#include "framework/LayoutLoader.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ColorDialog.h"
#include "framework/Form.h"
#include "framework/ImageList.h"
#include "framework/MenuItem.h"
#include "framework/Panel.h"
#include "framework/PopupMenu.h"
#include "framework/core/PublishBuilder.h"
#include "framework/SpeedButton.h"
#include "framework/Timer.h"
#include "framework/tests/Pump.h"

namespace {

std::string NameOf(TObject* o)
{
    auto* c = dynamic_cast<TComponent*>(o);
    return c ? c->Name() : "?";
}

class TTestForm : public TForm {
public:
    using TForm::TForm;
    ~TTestForm() override
    {
        // The handlers log into members that go before the base's destructor.
        OnResize = nullptr;
        DoDestroy();
    }

    TPanel* pnlTop = nullptr;
    TPanel* pnlFill = nullptr;
    TPanel* Panel1 = nullptr;
    TSpeedButton* btStart1 = nullptr;
    TSpeedButton* btPause1 = nullptr;
    TTimer* Timer1 = nullptr;
    TImageList* ImageList1 = nullptr;
    TColorDialog* ColorDialog1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Timer11 = nullptr;
    TMenuItem* Showhours1 = nullptr;

    std::vector<std::string> log;

    void btStart1Click(TObject* Sender) { log.push_back("start " + NameOf(Sender)); }
    void Timer1Timer(TObject*) { log.push_back("tick"); }
    void FormResize(TObject*) { log.push_back("resize"); }
    void Showhours1Click(TObject*) { log.push_back(std::string("hours ") + (Showhours1->Checked() ? "on" : "off")); }
    void FillMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
    {
        log.push_back("down " + NameOf(Sender) + " " + std::to_string(Button) + " " + std::to_string(X) + "," +
                      std::to_string(Y));
    }
};

void RegisterTestForm()
{
    [[maybe_unused]] static const bool registered = [] {
        RegisterFrameworkClasses();
        TPublish<TTestForm, TForm>("TTestForm")
            .Field("pnlTop", &TTestForm::pnlTop)
            .Field("pnlFill", &TTestForm::pnlFill)
            .Field("Panel1", &TTestForm::Panel1)
            .Field("btStart1", &TTestForm::btStart1)
            .Field("btPause1", &TTestForm::btPause1)
            .Field("Timer1", &TTestForm::Timer1)
            .Field("ImageList1", &TTestForm::ImageList1)
            .Field("ColorDialog1", &TTestForm::ColorDialog1)
            .Field("PopupMenu1", &TTestForm::PopupMenu1)
            .Field("Timer11", &TTestForm::Timer11)
            .Field("Showhours1", &TTestForm::Showhours1)
            .Handler("btStart1Click", &TTestForm::btStart1Click)
            .Handler("Timer1Timer", &TTestForm::Timer1Timer)
            .Handler("FormResize", &TTestForm::FormResize)
            .Handler("Showhours1Click", &TTestForm::Showhours1Click)
            .Handler("FillMouseDown", &TTestForm::FillMouseDown);
        return true;
    }();
}

class LayoutForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestForm();
        form = std::make_unique<TTestForm>(nullptr);
        LoadLayoutResource(*form, "TESTFORM");
    }

    // The screen's colour at a point of a control's client area.
    static COLORREF ScreenAt(TWinControl& c, int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(c.Handle(), &p);
        HDC screen = GetDC(nullptr);
        const COLORREF colour = GetPixel(screen, p.x, p.y);
        ReleaseDC(nullptr, screen);
        return colour;
    }

    std::unique_ptr<TTestForm> form;
};

TEST_F(LayoutForm, TheFormGetsItsProperties)
{
    TTestForm& f = *form;
    EXPECT_EQ(f.Name(), "frmTest");
    EXPECT_EQ(f.Caption(), "Layout test");
    EXPECT_EQ(f.BorderStyle(), bsSizeToolWin);
    EXPECT_EQ(f.Left(), 40);
    EXPECT_EQ(f.Top(), 30);
    EXPECT_EQ(f.ClientWidth(), 300);
    EXPECT_EQ(f.ClientHeight(), 200);
    EXPECT_EQ(f.Color(), clNavy);
    EXPECT_EQ(f.TransparentColorValue(), clNavy);
    EXPECT_FALSE(f.TransparentColor());  // left out: as constructed
    EXPECT_EQ(f.Cursor(), crHandPoint);
    EXPECT_EQ(f.PopupMenu(), f.PopupMenu1);
    EXPECT_TRUE(f.ScreenSnap());
    EXPECT_EQ(f.SnapBuffer(), 20);
    EXPECT_TRUE(f.ShowHint());
    EXPECT_FALSE(f.Scaled());
    EXPECT_FALSE(f.HorzScrollBar()->Visible());
    EXPECT_FALSE(f.VertScrollBar()->Visible());
    EXPECT_EQ(f.FormStyle(), fsNormal);
}

TEST_F(LayoutForm, ComponentsAreOwnedPlacedAndSet)
{
    TTestForm& f = *form;
    for (TComponent* c : std::vector<TComponent*>{f.pnlTop, f.pnlFill, f.Panel1, f.btStart1, f.btPause1, f.Timer1,
                                                  f.ImageList1, f.ColorDialog1, f.PopupMenu1, f.Timer11, f.Showhours1}) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Owner(), &f) << c->Name();
        EXPECT_FALSE(c->IsLoading()) << c->Name();
    }
    EXPECT_EQ(f.pnlTop->Parent(), &f);
    EXPECT_EQ(f.pnlFill->Parent(), f.pnlTop);
    EXPECT_EQ(f.btStart1->Parent(), f.Panel1);
    EXPECT_EQ(f.pnlTop->Anchors(), akLeft | akTop | akRight);
    EXPECT_EQ(f.pnlTop->BevelOuter(), bvNone);
    EXPECT_EQ(f.pnlTop->BorderWidth(), 4);
    EXPECT_EQ(f.pnlTop->PopupMenu(), f.PopupMenu1);
    EXPECT_EQ(f.Panel1->Align(), alRight);
    EXPECT_FALSE(f.Panel1->ParentBackground());
    EXPECT_EQ(f.Panel1->Color(), clBtnFace);
    EXPECT_EQ(f.btStart1->Hint(), "Start");
    EXPECT_NE(f.btStart1->Glyph(), nullptr);
    EXPECT_EQ(f.btStart1->NumGlyphs(), 2);
    EXPECT_FALSE(f.btPause1->Visible());
    EXPECT_EQ(f.btPause1->Glyph(), nullptr);  // left out

    EXPECT_FALSE(f.Timer1->Enabled());
    EXPECT_EQ(f.Timer1->Interval(), 1000u);
    EXPECT_EQ(f.ImageList1->Count(), 3);
    EXPECT_EQ(f.ColorDialog1->Color(), clRed);

    TPopupMenu& menu = *f.PopupMenu1;
    EXPECT_EQ(menu.Images(), f.ImageList1);
    EXPECT_EQ(menu.MenuAnimation(), maTopToBottom);
    ASSERT_EQ(menu.Items()->Count(), 3);
    EXPECT_EQ(menu.Items()->Items(0)->Caption(), "Start Timer");
    EXPECT_EQ(menu.Items()->Items(0)->ImageIndex(), 0);
    EXPECT_EQ(f.Timer11->Parent(), menu.Items()->Items(0));
    EXPECT_EQ(f.Timer11->ShortCut(), 32817);
    EXPECT_TRUE(menu.Items()->Items(1)->IsLine());
    EXPECT_EQ(menu.Items()->Items(1)->ImageIndex(), -1);  // left out
    EXPECT_TRUE(f.Showhours1->AutoCheck());
    EXPECT_TRUE(f.Showhours1->Checked());
}

TEST_F(LayoutForm, EventsRunTheFormsHandlers)
{
    TTestForm& f = *form;
    f.Show();
    PumpFor(100);
    f.log.clear();

    HWND button = f.btStart1->Handle();
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    HWND fill = f.pnlFill->Handle();
    SendMessageW(fill, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(7, 8));
    SendMessageW(fill, WM_MBUTTONUP, 0, MAKELPARAM(7, 8));
    f.Timer1->OnTimer(f.Timer1);
    f.Timer11->Click();
    f.Showhours1->Click();
    f.SetClientWidth(320);
    PumpFor(100);

    EXPECT_EQ(f.log, (std::vector<std::string>{"start btStart1", "down pnlFill 2 7,8", "tick", "start Timer11",
                                                "hours off", "resize"}));
}

// What the layout says, on the screen: the half's 4-pixel ring in green, its
// filled area yellow, the strip in the button face colour with the one
// visible button's blue glyph, the hidden button nowhere, the form navy
// below the half.
TEST_F(LayoutForm, ShowsOnScreenAsTheLayoutSays)
{
    TTestForm& f = *form;
    f.Show();
    PumpFor(100);

    const COLORREF green = RGB(0, 128, 0), yellow = RGB(255, 255, 0), navy = RGB(0, 0, 128);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(ScreenAt(f, 150, 175), navy);
    EXPECT_EQ(ScreenAt(*f.pnlTop, 1, 1), green);
    EXPECT_EQ(ScreenAt(*f.pnlTop, 150, 147), green);
    EXPECT_EQ(f.pnlFill->Left(), 4);
    EXPECT_EQ(f.pnlFill->Width(), 300 - 8 - 22);
    EXPECT_EQ(ScreenAt(*f.pnlFill, 100, 70), yellow);
    EXPECT_EQ(f.Panel1->Left(), 300 - 4 - 22);
    EXPECT_EQ(ScreenAt(*f.Panel1, 10, 40), face);
    EXPECT_EQ(ScreenAt(*f.Panel1, 10, 66), face);  // where the hidden button stands

    int blue = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 19; ++x)
            blue += ScreenAt(*f.btStart1, x, y) == RGB(0, 0, 255);
    EXPECT_GT(blue, 20);
}

}  // namespace
