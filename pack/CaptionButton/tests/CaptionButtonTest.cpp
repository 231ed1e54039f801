#include "pack/CaptionButton/CaptionButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/Canvas.h"
#include "framework/LayoutLoader.h"
#include "framework/core/PublishBuilder.h"
#include "pack/CaptionBar/tests/CaptionTestKit.h"
#include "pack/CaptionButton/CaptionButtonPublish.h"

using namespace caption_test;

namespace {

class TCaptionButtonForm : public TForm {
public:
    using TForm::TForm;

    TacCaptionButton* acCaptionButton1 = nullptr;
    std::vector<TObject*> clicks;

    void acCaptionButton1ButtonClick(TObject* Sender) { clicks.push_back(Sender); }
};

void RegisterTestForm()
{
    [[maybe_unused]] static const bool registered = [] {
        RegisterCaptionButtonClasses();
        TPublish<TCaptionButtonForm, TForm>("TCaptionButtonForm")
            .Field("acCaptionButton1", &TCaptionButtonForm::acCaptionButton1)
            .Handler("acCaptionButton1ButtonClick", &TCaptionButtonForm::acCaptionButton1ButtonClick);
        return true;
    }();
}

constexpr const char* kLayout = R"(
TCaptionButtonForm frmCaption {
    Caption = "Caption button"
    BorderStyle = bsSizeToolWin
    Left = 120
    Top = 120
    Width = 400
    Height = 200
    TacCaptionButton acCaptionButton1 {
        BtnOrder = 0
        Sign = "*"
        SignFont.Name = "Arial"
        SignFont.Color = clBtnText
        Hint = "Click for popup"
        SystemMenu.ApplyToMenu = false
        OnButtonClick = acCaptionButton1ButtonClick
    }
}
)";

// The box of the pixels of that colour inside rect, empty when none.
RECT PixelsOfColor(const RECT& rect, COLORREF color)
{
    Pump(20);
    RECT box{};
    bool any = false;
    HDC screen = GetDC(nullptr);
    for (LONG y = rect.top; y < rect.bottom; ++y)
        for (LONG x = rect.left; x < rect.right; ++x)
            if (GetPixel(screen, x, y) == color) {
                const RECT pixel{x, y, x + 1, y + 1};
                if (any)
                    UnionRect(&box, &box, &pixel);
                else
                    box = pixel;
                any = true;
            }
    ReleaseDC(nullptr, screen);
    return box;
}

class CaptionButtonTest : public testing::Test {
protected:
    CaptionButtonTest()
    {
        RegisterTestForm();
        LoadLayoutText(form, kLayout, "caption button test");
        form.Show();
        SetForegroundWindow(form.Handle());
        Pump(200);
    }
    ~CaptionButtonTest() override { MoveMouse(POINT{900, 700}); }

    RECT ButtonRect()
    {
        RECT r{};
        EXPECT_TRUE(form.acCaptionButton1->ScreenRect(r));
        return r;
    }

    TCaptionButtonForm form{nullptr};
};

TEST_F(CaptionButtonTest, TheLayoutGivesItsSettings)
{
    TacCaptionButton& button = *form.acCaptionButton1;
    EXPECT_EQ(button.BtnOrder(), 0);
    EXPECT_EQ(button.Sign(), "*");
    EXPECT_EQ(button.SignFont()->Name(), "Arial");
    EXPECT_EQ(button.SignFont()->Color(), clBtnText);
    EXPECT_EQ(button.Hint(), "Click for popup");
    EXPECT_FALSE(button.SystemMenu()->ApplyToMenu());
    // Next to the close button, in the caption.
    const RECT r = ButtonRect();
    const RECT caption = CaptionRect(form.Handle());
    EXPECT_LE(r.right, SystemButtonsLeft(form.Handle()));
    EXPECT_GE(r.right, SystemButtonsLeft(form.Handle()) - 4);
    EXPECT_GE(r.top, caption.top);
    EXPECT_LE(r.bottom, caption.bottom);
}

TEST_F(CaptionButtonTest, AClickRaisesOnButtonClickOnceAndAPressReleasedOffNone)
{
    const RECT r = ButtonRect();
    Click(Center(r));
    ASSERT_EQ(form.clicks.size(), 1u);
    EXPECT_EQ(form.clicks[0], form.acCaptionButton1);

    MoveMouse(Center(r));
    LeftDown();
    MoveMouse(POINT{r.left - 60, r.bottom + 40});
    LeftUp();
    EXPECT_EQ(form.clicks.size(), 1u);
}

// The sign's ink, in the font's colour, fills the middle of the button.
TEST_F(CaptionButtonTest, TheSignIsDrawnInItsColourInTheMiddleOfTheButton)
{
    RECT face = ButtonRect();
    InflateRect(&face, -2, -2);
    const RECT ink = PixelsOfColor(face, ColorToRGB(clBtnText));
    ASSERT_FALSE(IsRectEmpty(&ink));
    EXPECT_GE(ink.bottom - ink.top, (face.bottom - face.top) / 2);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, (face.left + face.right) / 2.0, 1.0);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, (face.top + face.bottom) / 2.0, 1.0);

    form.acCaptionButton1->SignFont()->SetColor(clRed);
    const RECT red = PixelsOfColor(face, RGB(255, 0, 0));
    EXPECT_FALSE(IsRectEmpty(&red));
    form.acCaptionButton1->SetSign("");
    const RECT none = PixelsOfColor(face, RGB(255, 0, 0));
    EXPECT_TRUE(IsRectEmpty(&none));
}

TEST_F(CaptionButtonTest, ItsSystemMenuItemRaisesOnButtonClick)
{
    HWND hwnd = form.Handle();
    EXPECT_EQ(SystemMenuCommand(hwnd, L"Click for popup"), 0u);
    form.acCaptionButton1->SystemMenu()->SetApplyToMenu(true);
    const UINT id = SystemMenuCommand(hwnd, L"Click for popup");
    ASSERT_NE(id, 0u);
    SendMessageW(hwnd, WM_SYSCOMMAND, id, 0);
    ASSERT_EQ(form.clicks.size(), 1u);
    EXPECT_EQ(form.clicks[0], form.acCaptionButton1);

    // Without a hint the item shows the sign.
    form.acCaptionButton1->SetHint("");
    EXPECT_EQ(SystemMenuItem(hwnd, id).text, L"*");
}

}  // namespace
