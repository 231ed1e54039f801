#include "framework/MessageDialogs.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/AppServices.h"
#include "framework/tests/DialogCloser.h"

namespace {

// Captures the boxes instead of showing them.
class MessageDialogsHook : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = SetMessageBoxHook([this](const TMessageBoxRecord& box) {
            boxes.push_back(box);
            return answer;
        });
    }
    void TearDown() override { SetMessageBoxHook(std::move(previous_)); }

    std::vector<TMessageBoxRecord> boxes;
    int answer = mrOk;

private:
    TMessageBoxHook previous_;
};

TEST_F(MessageDialogsHook, CaptionAndIconFollowTheType)
{
    struct Case {
        TMsgDlgType type;
        const char* caption;
        unsigned icon;
    };
    const Case cases[] = {
        {mtError, "Error", MB_ICONERROR},
        {mtInformation, "Information", MB_ICONINFORMATION},
        {mtWarning, "Warning", MB_ICONWARNING},
        {mtConfirmation, "Confirm", MB_ICONQUESTION},
        {mtCustom, "framework_messagedialogs_tests", 0},
    };
    for (const auto& c : cases) {
        boxes.clear();
        EXPECT_EQ(MessageDlg("The text", c.type, mbOK), mrOk);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Caption, c.caption);
        EXPECT_EQ(boxes[0].Text, "The text");
        EXPECT_EQ(boxes[0].Type, MB_OK | c.icon);
    }
}

TEST_F(MessageDialogsHook, ButtonSetsAndTheAnswer)
{
    struct Case {
        TMsgDlgButtons buttons;
        unsigned style;
    };
    const Case cases[] = {
        {mbOK, MB_OK},
        {mbOK | mbCancel, MB_OKCANCEL},
        {mbYes | mbNo, MB_YESNO},
        {mbYes | mbNo | mbCancel, MB_YESNOCANCEL},
        {0, MB_OK},
    };
    for (const auto& c : cases) {
        boxes.clear();
        MessageDlg("", mtConfirmation, c.buttons);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Type, c.style | MB_ICONQUESTION);
    }
    answer = mrNo;
    EXPECT_EQ(MessageDlg("Go on?", mtConfirmation, mbYes | mbNo), mrNo);
}

TEST_F(MessageDialogsHook, ShowMessageHasTheTitleAndNoIcon)
{
    ShowMessage("Hello");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Caption, "framework_messagedialogs_tests");
    EXPECT_EQ(boxes[0].Text, "Hello");
    EXPECT_EQ(boxes[0].Type, static_cast<unsigned>(MB_OK));
}

// Without an application, the title comes from whoever sets the provider,
// and the default comes back when it is cleared.
TEST_F(MessageDialogsHook, TitleComesFromTheTitleProvider)
{
    SetAppServices({.Title = [] { return std::string("00:01:02 PAUSED"); }});
    MessageDlg("Custom", mtCustom, mbOK);
    ShowMessage("Plain");
    MessageDlg("Typed", mtError, mbOK);
    SetAppServices({});
    ShowMessage("Default");
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].Caption, "00:01:02 PAUSED");
    EXPECT_EQ(boxes[1].Caption, "00:01:02 PAUSED");
    EXPECT_EQ(boxes[2].Caption, "Error");
    EXPECT_EQ(boxes[3].Caption, "framework_messagedialogs_tests");
}

// What a real box on the screen shows.
struct ShownBox {
    std::wstring caption, text;
    bool hasIcon = false;
    std::vector<std::wstring> buttons;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM lParam)
{
    auto& box = *reinterpret_cast<ShownBox*>(lParam);
    const std::wstring cls = DialogCloser::ClassOf(child);
    if (_wcsicmp(cls.c_str(), L"Button") == 0 && IsWindowVisible(child))
        box.buttons.push_back(DialogCloser::Text(child));
    if (_wcsicmp(cls.c_str(), L"Static") == 0) {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            box.hasIcon = box.hasIcon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
        else if (GetDlgCtrlID(child) == 0xFFFF)
            box.text = DialogCloser::Text(child);
    }
    return TRUE;
}

TEST(MessageDialogsShown, BoxesShowCaptionIconTextAndOneOk)
{
    struct Case {
        std::string text;
        TMsgDlgType type;
        const wchar_t* caption;
        const wchar_t* shownText;
    };
    const Case cases[] = {
        {"Registry write failed", mtError, L"Error", L"Registry write failed"},
        {"", mtInformation, L"Information", L""},
    };
    for (const auto& c : cases) {
        ShownBox box;
        DialogCloser closer([&box](HWND dlg) {
            box.caption = DialogCloser::Text(dlg);
            EnumChildWindows(dlg, &CollectChild, reinterpret_cast<LPARAM>(&box));
            DialogCloser::Click(dlg, IDOK);
        });
        EXPECT_EQ(MessageDlg(c.text, c.type, mbOK), mrOk);
        EXPECT_TRUE(DialogCloser::Found());
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.text, c.shownText);
        EXPECT_TRUE(box.hasIcon);
        EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
    }
}

TEST(MessageDialogsShown, IsModalToTheActiveWindow)
{
    const DialogCloser::ActiveOwner active;
    HWND owner = active.get();
    ASSERT_EQ(GetActiveWindow(), owner);
    bool disabled = false;
    HWND boxOwner = nullptr;
    DialogCloser closer([&](HWND dlg) {
        disabled = !IsWindowEnabled(owner);
        boxOwner = GetWindow(dlg, GW_OWNER);
        DialogCloser::Click(dlg, IDOK);
    });
    MessageDlg("Modal", mtError, mbOK);
    EXPECT_TRUE(DialogCloser::Found());
    EXPECT_TRUE(disabled);
    EXPECT_EQ(boxOwner, owner);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
