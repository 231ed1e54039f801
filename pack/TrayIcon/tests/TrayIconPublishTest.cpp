/*
 * Checks two things that need no icon in the tray. One test loads a layout into a bare form and
 * reads the icon's properties back, which exercises the names and setters registered for it. The
 * other runs CopyShellText over a table of texts and buffer sizes, with the cut near the end of
 * the buffer.
 */
#include "pack/TrayIcon/TrayIconPublish.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/Form.h"
#include "framework/ImageList.h"
#include "framework/LayoutLoader.h"
#include "framework/PopupMenu.h"
#include "pack/TrayIcon/ShellText.h"
#include "pack/TrayIcon/TrayIcon.h"

namespace {

// The timer window's tray icon as its layout sets it.
constexpr const char* kLayout = R"(TForm frmMainTimer {
    TImageList ImageList2 {
        Width = 32
        Height = 32
    }
    TacTrayIcon acTrayIcon1 {
        CaptionButton.BtnOrder = 1
        CaptionButton.Hint = "Minimize to System Tray"
        CaptionButton.Visible = true
        CaptionButton.SystemMenu.ApplyToMenu = false
        Visible = false
        ImageList = ImageList2
        ImageIndex = 0
        AnimateInterval = 1000
        Hint = "Double click to view, right click for options"
        Options = [oOneClickRestore, oDblClickRestore]
        PopupMenu = PopupMenu1
        Win2kInfoBalloon.Enabled = true
        Win2kInfoBalloon.Icon = iiInfo
        Win2kInfoBalloon.Title = "Pendrel"
        Win2kInfoBalloon.Text = "Pendrel - times 2 different events with pause"
        Win2kInfoBalloon.Timeout = 2000
    }
    TPopupMenu PopupMenu1 {
    }
}
)";

TEST(TrayIconPublish, ALayoutSetsEveryPropertyOfTheIcon)
{
    // Must come before the layout is loaded, as the loader finds classes and properties by their
    // registered names.
    RegisterTrayIconClasses();
    RegisterTrayIconClasses();  // once is enough; again does nothing
    TForm form(nullptr);
    LoadLayoutText(form, kLayout, "Tray.layout");
    auto* tray = dynamic_cast<TacTrayIcon*>(form.FindComponent("acTrayIcon1"));
    ASSERT_NE(tray, nullptr);

    EXPECT_EQ(tray->CaptionButton()->BtnOrder(), 1);
    EXPECT_EQ(tray->CaptionButton()->Hint(), "Minimize to System Tray");
    EXPECT_TRUE(tray->CaptionButton()->Visible());
    EXPECT_FALSE(tray->CaptionButton()->SystemMenu()->ApplyToMenu());
    EXPECT_FALSE(tray->Visible());
    EXPECT_EQ(tray->ImageList(), form.FindComponent("ImageList2"));
    EXPECT_EQ(tray->ImageIndex(), 0);
    EXPECT_FALSE(tray->Animate());
    EXPECT_EQ(tray->AnimateInterval(), 1000);
    EXPECT_EQ(tray->Hint(), "Double click to view, right click for options");
    EXPECT_EQ(tray->Options(), oOneClickRestore | oDblClickRestore);
    // PopupMenu1 stands after the icon in the layout, so this reference can be settled only once
    // the later component exists.
    EXPECT_EQ(tray->PopupMenu(), form.FindComponent("PopupMenu1"));
    const TacWin2kInfoBalloon& balloon = *tray->Win2kInfoBalloon();
    EXPECT_TRUE(balloon.Enabled());
    EXPECT_EQ(balloon.Icon(), iiInfo);
    EXPECT_EQ(balloon.Title(), "Pendrel");
    EXPECT_EQ(balloon.Text(), "Pendrel - times 2 different events with pause");
    EXPECT_EQ(balloon.Timeout(), 2000);
    // Left out: on by default.
    EXPECT_TRUE(tray->PlaySysActionSounds());
    // Nothing went to the tray.
    EXPECT_FALSE(tray->InTray());
    // Null shows that setting the properties made no window: neither the icon nor its animation
    // has needed one.
    EXPECT_EQ(tray->NotifyWindow(), nullptr);
}

TEST(ShellText, IsCutToTheBufferAfterAWholeCharacter)
{
    // A cut between the two units would leave half a surrogate pair, which is no character.
    const std::wstring pair = L"\xD83D\xDE00";  // one character, two units
    struct Case {
        const char* what;
        std::wstring text;
        std::size_t capacity;
        std::wstring copied;
    };
    // A capacity of 128 leaves 127 units for text. After 126 letters a pair would need units 127
    // and 128, so it is dropped whole and 126 remain; after 125 letters it takes 126 and 127 and
    // stays. The title's buffer of 64 works alike: 62 letters fill it as far as the pair may go.
    const Case cases[] = {
        {"empty", L"", 128, L""},
        {"fits with the terminator", std::wstring(127, L'a'), 128, std::wstring(127, L'a')},
        {"one unit too long", std::wstring(128, L'a'), 128, std::wstring(127, L'a')},
        {"pair at the edge", std::wstring(126, L'a') + pair + L"b", 128, std::wstring(126, L'a')},
        {"pair just inside", std::wstring(125, L'a') + pair + L"b", 128, std::wstring(125, L'a') + pair},
        {"pair that fits exactly", std::wstring(125, L'a') + pair, 128, std::wstring(125, L'a') + pair},
        {"balloon title", std::wstring(62, L't') + pair, 64, std::wstring(62, L't')},
        {"room for the terminator only", L"abc", 1, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled with a visible character, so that a terminator that was not written shows up as
        // extra text in the comparison.
        std::wstring buffer(c.capacity, L'#');
        CopyShellText(c.text, buffer.data(), c.capacity);
        EXPECT_EQ(std::wstring(buffer.c_str()), c.copied);
    }
}

}  // namespace
