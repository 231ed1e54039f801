#include "framework/ColorDialog.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "framework/tests/DialogCloser.h"

namespace {

// The red, green and blue fields of the colour chooser's mixing part.
constexpr int kRedEdit = 706;
constexpr int kGreenEdit = 707;
constexpr int kBlueEdit = 708;

TEST(ColorDialog, ConfirmingGivesTheChosenColour)
{
    TColorDialog dialog(nullptr);
    dialog.SetColor(0x0000FF);
    DialogCloser closer([](HWND dlg) {
        EXPECT_EQ(GetDlgItemInt(dlg, kRedEdit, nullptr, FALSE), 255u);  // started from Color
        SetDlgItemInt(dlg, kRedEdit, 10, FALSE);
        SetDlgItemInt(dlg, kGreenEdit, 20, FALSE);
        SetDlgItemInt(dlg, kBlueEdit, 30, FALSE);
        DialogCloser::Click(dlg, IDOK);
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(DialogCloser::Found());
    EXPECT_EQ(dialog.Color(), 0x1E140A);
}

TEST(ColorDialog, CancellingKeepsTheColour)
{
    TColorDialog dialog(nullptr);
    dialog.SetColor(0x123456);
    DialogCloser closer([](HWND dlg) {
        SetDlgItemInt(dlg, kRedEdit, 10, FALSE);
        DialogCloser::Click(dlg, IDCANCEL);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(DialogCloser::Found());
    EXPECT_EQ(dialog.Color(), 0x123456);
}

TEST(ColorDialog, IsModalToTheActiveWindow)
{
    const DialogCloser::ActiveOwner active;
    HWND owner = active.get();
    ASSERT_EQ(GetActiveWindow(), owner);

    TColorDialog dialog(nullptr);
    DialogCloser closer([owner](HWND dlg) {
        EXPECT_EQ(GetWindow(dlg, GW_OWNER), owner);
        EXPECT_FALSE(IsWindowEnabled(owner));
        DialogCloser::Click(dlg, IDCANCEL);
    });
    dialog.Execute();
    EXPECT_TRUE(DialogCloser::Found());
    EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
