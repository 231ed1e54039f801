// The timer window's layout as the loader leaves it, before the window is
// created or its creation handler runs: every component with its class,
// parent, placement and settings, and the popup menu item by item.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/MainTimer.h"
#include "app/MainTimerPublish.h"
#include "app/WinPlace.h"
#include "framework/ColorDialog.h"
#include "framework/ImageList.h"
#include "framework/LayoutLoader.h"
#include "framework/MenuItem.h"
#include "framework/Panel.h"
#include "framework/PopupMenu.h"
#include "framework/SpeedButton.h"
#include "framework/Timer.h"
#include "framework/core/LayoutReader.h"
#include "framework/core/Names.h"
#include "framework/core/Published.h"
#include "lcd/LCD99.h"
#include "pack/CaptionButton/CaptionButton.h"
#include "pack/FormTopmost/FormTopmost.h"
#include "pack/QuickAboutBox/QuickAboutBox.h"
#include "pack/TrayIcon/TrayIcon.h"

namespace {

constexpr char kLayout[] = "TFRMMAINTIMER";

std::string LayoutText()
{
    HRSRC info = FindResourceW(nullptr, L"TFRMMAINTIMER", MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!info)
        return {};
    const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, info)));
    return std::string(data, SizeofResource(nullptr, info));
}

const TLayoutNode* FindNode(const TLayoutNode& node, const std::string& name)
{
    if (SameName(node.name, name))
        return &node;
    for (const TLayoutNode& child : node.children)
        if (const TLayoutNode* found = FindNode(child, name))
            return found;
    return nullptr;
}

// The handler the layout binds to a component's event, when the loaded
// component has one bound; "-" when nothing is bound.
class Bindings {
public:
    Bindings() : tree_(ReadLayout(LayoutText(), kLayout)) {}

    std::string Of(const std::string& component, const std::string& event, bool bound) const
    {
        if (!bound)
            return "-";
        const TLayoutNode* node = FindNode(tree_, component);
        if (node)
            for (const TLayoutProperty& p : node->properties)
                if (SameName(p.Name(), event))
                    return p.value.text;
        return "bound, but not by the layout";
    }

private:
    TLayoutNode tree_;
};

std::string Hex(TColor c)
{
    char buffer[16];
    snprintf(buffer, sizeof buffer, "$%06X", static_cast<unsigned>(c));
    return buffer;
}

std::string Bool(bool b)
{
    return b ? "true" : "false";
}

std::string NameOf(const TComponent* c)
{
    return c ? c->Name() : "-";
}

std::string AnchorsText(TAnchors a)
{
    std::string s;
    for (auto [bit, name] : {std::pair{akLeft, "l"}, {akTop, "t"}, {akRight, "r"}, {akBottom, "b"}})
        if (a & bit)
            s += name;
    return s;
}

// Where a control stands: its alignment, or its bounds.
std::string Placement(TComponent* c)
{
    auto* control = dynamic_cast<TControl*>(c);
    if (!control)
        return "";
    static const char* const kAligns[] = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
    std::string s = control->Align() == alNone
                        ? std::to_string(control->Left()) + "," + std::to_string(control->Top()) + " " +
                              std::to_string(control->Width()) + "x" + std::to_string(control->Height())
                        : kAligns[control->Align()];
    if (control->Align() == alRight)
        s += " " + std::to_string(control->Width());
    return s;
}

// Which of the program's glyph bitmaps a button shows, by its pixels.
std::string GlyphOf(const TSpeedButton& button)
{
    if (!button.Glyph())
        return "none";
    for (const char* name : {"BTSTART", "BTPAUSE", "BTRESET"}) {
        HBITMAP resource = LoadBitmapA(GetModuleHandleW(nullptr), name);
        BITMAP a{}, b{};
        GetObjectW(button.Glyph(), sizeof a, &a);
        GetObjectW(resource, sizeof b, &b);
        bool same = a.bmWidth == b.bmWidth && a.bmHeight == b.bmHeight;
        HDC dc = GetDC(nullptr);
        HDC ma = CreateCompatibleDC(dc), mb = CreateCompatibleDC(dc);
        HGDIOBJ oa = SelectObject(ma, button.Glyph()), ob = SelectObject(mb, resource);
        for (int y = 0; same && y < a.bmHeight; ++y)
            for (int x = 0; same && x < a.bmWidth; ++x)
                same = GetPixel(ma, x, y) == GetPixel(mb, x, y);
        SelectObject(ma, oa);
        SelectObject(mb, ob);
        DeleteDC(ma);
        DeleteDC(mb);
        ReleaseDC(nullptr, dc);
        DeleteObject(resource);
        if (same)
            return name;
    }
    return "another";
}

// The settings of a component that the layout gives or leaves to the
// class's defaults, by its kind.
std::string Settings(TComponent* c, const Bindings& bindings)
{
    const std::string name = c->Name();
    if (auto* lcd = dynamic_cast<TLCD99*>(c))
        return "DigitNum=" + std::to_string(lcd->DigitNum()) + " DigitSpacing=" + std::to_string(lcd->DigitSpacing()) +
               " DotSpacing=" + std::to_string(lcd->DotSpacing()) + " SegmentSize=" +
               std::to_string(lcd->SegmentSize()) + " Value=" + lcd->Value() + " Color=" + Hex(lcd->Color()) +
               " OffColor=" + Hex(lcd->OffColor()) + " OnColor=" + Hex(lcd->OnColor()) +
               " Cursor=" + std::to_string(lcd->Cursor()) + " PopupMenu=" + NameOf(lcd->PopupMenu()) +
               " DotDisplay=" + Bool(lcd->DotDisplay()) + " DoubleBuffer=" + Bool(lcd->DoubleBuffer()) +
               " GapX=" + std::to_string(lcd->GapX()) + " GapY=" + std::to_string(lcd->GapY()) +
               " Animation=" + std::to_string(lcd->Animation()) + " AnimationDelay=" +
               std::to_string(lcd->AnimationDelay()) + " Preview=" + Bool(lcd->Preview()) +
               " OnMouseDown=" + bindings.Of(name, "OnMouseDown", static_cast<bool>(lcd->OnMouseDown));
    if (auto* panel = dynamic_cast<TPanel*>(c))
        return std::string("BevelOuter=") + (panel->BevelOuter() == bvNone ? "bvNone" : "other") +
               " BorderWidth=" + std::to_string(panel->BorderWidth()) + " ParentBackground=" +
               Bool(panel->ParentBackground()) + " PopupMenu=" + NameOf(panel->PopupMenu()) +
               " Anchors=" + AnchorsText(panel->Anchors()) + " Visible=" + Bool(panel->Visible());
    if (auto* button = dynamic_cast<TSpeedButton*>(c))
        return "Hint=" + button->Hint() + " Glyph=" + GlyphOf(*button) + " NumGlyphs=" +
               std::to_string(button->NumGlyphs()) + " Visible=" + Bool(button->Visible()) + " Enabled=" +
               Bool(button->Enabled()) + " OnClick=" + bindings.Of(name, "OnClick", static_cast<bool>(button->OnClick));
    if (auto* timer = dynamic_cast<TTimer*>(c))
        return "Enabled=" + Bool(timer->Enabled()) + " Interval=" + std::to_string(timer->Interval()) +
               " OnTimer=" + bindings.Of(name, "OnTimer", static_cast<bool>(timer->OnTimer));
    if (auto* images = dynamic_cast<TImageList*>(c))
        return std::to_string(images->Width()) + "x" + std::to_string(images->Height()) + " Count=" +
               std::to_string(images->Count());
    if (auto* dialog = dynamic_cast<TColorDialog*>(c))
        return "Color=" + Hex(dialog->Color());
    if (auto* place = dynamic_cast<TWinPlace*>(c))
        return "Section=" + place->Section() + " Identifier=" + place->Identifier() + " Delimiter='" +
               place->Delimiter() + "'";
    if (auto* menu = dynamic_cast<TPopupMenu*>(c))
        return "Images=" + NameOf(menu->Images()) + " MenuAnimation=" + std::to_string(menu->MenuAnimation());
    if (auto* button = dynamic_cast<TacCaptionButton*>(c))
        return "BtnOrder=" + std::to_string(button->BtnOrder()) + " Sign=" + button->Sign() +
               " SignFont=" + button->SignFont()->Name() + "," + Hex(button->SignFont()->Color()) +
               " Hint=" + button->Hint() + " ApplyToMenu=" + Bool(button->SystemMenu()->ApplyToMenu()) +
               " OnButtonClick=" + bindings.Of(name, "OnButtonClick", static_cast<bool>(button->OnButtonClick));
    if (auto* tray = dynamic_cast<TacTrayIcon*>(c)) {
        TacCaptionBarButton& button = *tray->CaptionButton();
        TacWin2kInfoBalloon& balloon = *tray->Win2kInfoBalloon();
        return "CaptionButton=" + std::to_string(button.BtnOrder()) + "," + button.Hint() + "," +
               Bool(button.Visible()) + "," + Bool(button.SystemMenu()->ApplyToMenu()) + " Visible=" +
               Bool(tray->Visible()) + " ImageList=" + NameOf(tray->ImageList()) + " ImageIndex=" +
               std::to_string(tray->ImageIndex()) + " Animate=" + Bool(tray->Animate()) + "," +
               std::to_string(tray->AnimateInterval()) + " Hint=" + tray->Hint() + " Options=" +
               std::to_string(tray->Options()) + " PopupMenu=" + NameOf(tray->PopupMenu()) + " Balloon=" +
               Bool(balloon.Enabled()) + "," + std::to_string(balloon.Icon()) + "," + balloon.Title() + "," +
               balloon.Text() + "," + std::to_string(balloon.Timeout()) + " Sounds=" +
               Bool(tray->PlaySysActionSounds());
    }
    if (auto* topmost = dynamic_cast<TacFormTopmost*>(c)) {
        TacCaptionBarButton& button = *topmost->CaptionButton();
        TacFormTopmostSystemMenu& menu = *topmost->SystemMenu();
        return "CaptionButton=" + std::to_string(button.BtnOrder()) + "," + button.Hint() + "," +
               Bool(button.Visible()) + " SystemMenu=" + Bool(menu.ApplyToMenu()) + "," + menu.Caption() + "," +
               std::to_string(menu.Position()) + "," + std::to_string(menu.Separators()) + " OnTopmostChanged=" +
               bindings.Of(name, "OnTopmostChanged", static_cast<bool>(topmost->OnTopmostChanged));
    }
    if (auto* about = dynamic_cast<TacQuickAboutBox*>(c)) {
        const TacGradientBackground& g = *about->GradientBackground();
        int texts = 0;
        for (const std::string* t : {&about->Copyright(), &about->Description(), &about->EMail(), &about->WebSite()})
            texts += !t->empty();
        return "Caption=" + about->Caption() + " Width=" + std::to_string(about->Width()) + " Icon=" + about->Icon() +
               " ShowFrames=" + Bool(about->ShowFrames()) + " DescriptionColor=" + Hex(about->DescriptionColor()) +
               " Gradient=" + Hex(g.Color1) + "," + Hex(g.Color2) +
               (g.Direction == gdVertical ? " vertical" : " other") +
               " WindowCaption=" + about->WindowCaption() + " OK=" + about->Localization()->stOK +
               " Texts=" + std::to_string(texts);
    }
    return "";
}

class WindowLayout : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterMainTimerClasses(); }

    WindowLayout() { LoadLayoutResource(form, kLayout); }

    TfrmMainTimer form{nullptr};
    Bindings bindings;
};

TEST_F(WindowLayout, TheWindowGetsItsProperties)
{
    TfrmMainTimer& f = form;
    EXPECT_EQ(f.Name(), "frmMainTimer");
    EXPECT_EQ(f.Caption(), "Pendrel");
    EXPECT_EQ(f.Left(), 421);
    EXPECT_EQ(f.Top(), 164);
    EXPECT_EQ(f.BorderStyle(), bsSizeToolWin);
    // The outer size; the client area is what this system's frame leaves.
    EXPECT_EQ(f.Width(), 691);
    EXPECT_EQ(f.Height(), 552);
    EXPECT_EQ(f.FormStyle(), fsStayOnTop);
    EXPECT_EQ(f.Color(), clNavy);
    EXPECT_EQ(f.TransparentColorValue(), clNavy);
    EXPECT_FALSE(f.TransparentColor());
    EXPECT_EQ(f.Cursor(), crHandPoint);
    EXPECT_EQ(f.PopupMenu(), f.PopupMenu1);
    EXPECT_TRUE(f.ScreenSnap());
    EXPECT_EQ(f.SnapBuffer(), 20);
    EXPECT_TRUE(f.ShowHint());
    EXPECT_FALSE(f.Scaled());
    EXPECT_FALSE(f.HorzScrollBar()->Visible());
    EXPECT_FALSE(f.VertScrollBar()->Visible());
    EXPECT_EQ(f.Position(), poDesigned);
    EXPECT_EQ(f.WindowState(), wsNormal);
    EXPECT_EQ(bindings.Of("frmMainTimer", "OnCreate", static_cast<bool>(f.OnCreate)), "FormCreate");
    EXPECT_EQ(bindings.Of("frmMainTimer", "OnDestroy", static_cast<bool>(f.OnDestroy)), "FormDestroy");
    EXPECT_EQ(bindings.Of("frmMainTimer", "OnResize", static_cast<bool>(f.OnResize)), "FormResize");
}

TEST_F(WindowLayout, EveryComponentHasItsClassParentPlacementAndSettings)
{
    const std::string lcd =
        "DigitNum=9 DigitSpacing=3 DotSpacing=1 SegmentSize=15 Value=00:00:00 Color=$800000 OffColor=$800000 "
        "OnColor=$00FF00 Cursor=-21 PopupMenu=PopupMenu1 DotDisplay=false DoubleBuffer=true GapX=2 GapY=2 "
        "Animation=0 AnimationDelay=0 Preview=false OnMouseDown=LCD1MouseDown";
    const std::string half = "BevelOuter=bvNone BorderWidth=2 ParentBackground=true PopupMenu=PopupMenu1 ";
    const std::string strip =
        "BevelOuter=bvNone BorderWidth=0 ParentBackground=false PopupMenu=PopupMenu1 Anchors=lt Visible=true";
    struct Row {
        const char* name;
        const char* className;
        const char* parent;
        std::string placement;
        std::string settings;
    };
    const Row rows[] = {
        {"pnlTop", "TPanel", "frmMainTimer", "0,0 681x261", half + "Anchors=ltrb Visible=true"},
        {"LCD1", "TLCD99", "pnlTop", "alClient", lcd},
        {"Panel1", "TPanel", "pnlTop", "alRight 22", strip},
        {"btStart1", "TSpeedButton", "Panel1", "3,0 19x20",
         "Hint=Start Glyph=BTSTART NumGlyphs=2 Visible=true Enabled=true OnClick=btStart1Click"},
        {"btRestart1", "TSpeedButton", "Panel1", "3,21 19x20",
         "Hint=Reset Glyph=BTRESET NumGlyphs=2 Visible=false Enabled=true OnClick=RestartTimer1Click"},
        {"btPause1", "TSpeedButton", "Panel1", "3,56 19x20",
         "Hint=Pause Glyph=BTPAUSE NumGlyphs=2 Visible=false Enabled=true OnClick=btPause1Click"},
        {"pnlBottom", "TPanel", "frmMainTimer", "0,262 681x255", half + "Anchors=lt Visible=true"},
        {"LCD2", "TLCD99", "pnlBottom", "alClient", lcd},
        {"Panel2", "TPanel", "pnlBottom", "alRight 22", strip},
        {"btStart2", "TSpeedButton", "Panel2", "3,0 19x20",
         "Hint=Start Glyph=BTSTART NumGlyphs=2 Visible=true Enabled=true OnClick=btStart2Click"},
        {"btRestart2", "TSpeedButton", "Panel2", "3,21 19x20",
         "Hint=Reset Glyph=BTRESET NumGlyphs=2 Visible=false Enabled=true OnClick=btRestart2Click"},
        {"btPause2", "TSpeedButton", "Panel2", "3,56 19x20",
         "Hint=Pause Glyph=BTPAUSE NumGlyphs=2 Visible=false Enabled=true OnClick=btPause2Click"},
        {"Timer1", "TTimer", "-", "", "Enabled=false Interval=1000 OnTimer=Timer1Timer"},
        {"ColorDialog1", "TColorDialog", "-", "", "Color=$000000"},
        {"ImageList1", "TImageList", "-", "", "16x16 Count=5"},
        {"ImageList2", "TImageList", "-", "", "32x32 Count=2"},
        {"WinPlace1", "TWinPlace", "-", "", "Section=Options Identifier=frmPendrel Delimiter=' '"},
        {"XPManifest1", "TXPManifest", "-", "", ""},
        {"PopupMenu1", "TPopupMenu", "-", "", "Images=ImageList1 MenuAnimation=" + std::to_string(maTopToBottom)},
        {"acCaptionButton1", "TacCaptionButton", "-", "",
         "BtnOrder=0 Sign=* SignFont=Arial,$FF000012 Hint=Click for popup ApplyToMenu=false "
         "OnButtonClick=acCaptionButton1ButtonClick"},
        {"acTrayIcon1", "TacTrayIcon", "-", "",
         "CaptionButton=1,Minimize to System Tray,true,false Visible=false ImageList=ImageList2 ImageIndex=0 "
         "Animate=false,1000 Hint=Double click to view, right click for options Options=" +
             std::to_string(oOneClickRestore | oDblClickRestore) + " PopupMenu=PopupMenu1 Balloon=true," +
             std::to_string(iiInfo) + ",Pendrel,Pendrel - times 2 different events with pause,2000 Sounds=true"},
        {"acFormTopmost1", "TacFormTopmost", "-", "",
         "CaptionButton=2,Always on top,true SystemMenu=true,Always on &top,7," + std::to_string(seBefore) +
             " OnTopmostChanged=acFormTopmost1TopmostChanged"},
        {"acQuickAboutBox1", "TacQuickAboutBox", "-", "",
         "Caption=Pendrel v 1.1 Width=400 Icon=MAINICON ShowFrames=true DescriptionColor=$FF000005 "
         "Gradient=$EEF5F7,$C9E0E4 vertical WindowCaption=About Pendrel v 1.1. . . OK=OK Texts=4"},
    };

    // Every component the window owns that is no menu item, in the order
    // the layout makes them.
    std::vector<TComponent*> components;
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (!dynamic_cast<TMenuItem*>(form.Components(i)))
            components.push_back(form.Components(i));
    ASSERT_EQ(components.size(), std::size(rows));
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Row& row = rows[i];
        TComponent* c = components[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(c->Name(), row.name);
        const TPublishedClass* cls = PublishedClassOf(*c);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->Name(), row.className);
        auto* control = dynamic_cast<TControl*>(c);
        EXPECT_EQ(control ? NameOf(control->Parent()) : "-", row.parent);
        EXPECT_EQ(Placement(c), row.placement);
        EXPECT_EQ(Settings(c, bindings), row.settings);
        EXPECT_EQ(form.FindComponent(row.name), c);
    }
}

TEST_F(WindowLayout, ThePopupMenuHoldsEveryItemInOrder)
{
    struct Row {
        const char* name;
        const char* parent;
        const char* caption;
        TShortCut shortCut;
        const char* shortCutText;
        bool autoCheck;
        bool checked;
        int imageIndex;
        const char* handler;
    };
    const Row rows[] = {
        {"StartTimer1", "PopupMenu1", "Start Timer", 0, "", false, false, 0, "-"},
        {"Timer11", "StartTimer1", "Timer1", 32817, "Alt+1", false, false, -1, "btStart1Click"},
        {"Timer21", "StartTimer1", "Timer2", 32818, "Alt+2", false, false, -1, "btStart2Click"},
        {"PauseTimer1", "PopupMenu1", "Pause Timer", 0, "", false, false, 1, "-"},
        {"imer12", "PauseTimer1", "Timer1", 16433, "Ctrl+1", false, false, -1, "btPause1Click"},
        {"imer22", "PauseTimer1", "Timer2", 16434, "Ctrl+2", false, false, -1, "btPause2Click"},
        {"N2", "PopupMenu1", "-", 0, "", false, false, -1, "-"},
        {"ShowTimer21", "PopupMenu1", "Show Both Timers", 0, "", false, true, -1, "ShowTimer21Click"},
        {"StayonTop1", "PopupMenu1", "Stay on Top", 0, "", true, true, -1, "StayonTop1Click"},
        {"Showhours1", "PopupMenu1", "Show Hours", 0, "", true, true, -1, "Showhours1Click"},
        {"Transparent1", "PopupMenu1", "Transparent", 0, "", true, false, -1, "Transparent1Click"},
        {"Showbuttons1", "PopupMenu1", "Show Buttons", 0, "", true, true, -1, "Showbuttons1Click"},
        {"ShowBorder1", "PopupMenu1", "Show Border", 0, "", true, true, -1, "ShowBorder1Click"},
        {"N3", "PopupMenu1", "-", 0, "", false, false, -1, "-"},
        {"Colors", "PopupMenu1", "Colors", 0, "", false, false, 4, "-"},
        {"DigitColors1", "Colors", "Digit Colors", 0, "", false, false, -1, "-"},
        {"imer14", "DigitColors1", "Timer1", 0, "", false, false, -1, "imer14Click"},
        {"imer24", "DigitColors1", "Timer2", 0, "", false, false, -1, "imer24Click"},
        {"BackgroundColor1", "Colors", "Background Color", 0, "", false, false, -1, "BackgroundColor1Click"},
        {"Increasedigitsize1", "PopupMenu1", "Increase digit size", 16496, "Ctrl+F1", false, false, -1,
         "Increasedigitsize1Click"},
        {"Decreasedigitsize1", "PopupMenu1", "Decrease digit size", 16497, "Ctrl+F2", false, false, -1,
         "Decreasedigitsize1Click"},
        {"N5", "PopupMenu1", "-", 0, "", false, false, -1, "-"},
        {"RestartTimer1", "PopupMenu1", "Re-start Timer", 0, "", false, false, 2, "-"},
        {"imer13", "RestartTimer1", "Timer1", 0, "", false, false, -1, "RestartTimer1Click"},
        {"imer23", "RestartTimer1", "Timer2", 0, "", false, false, -1, "btRestart2Click"},
        {"N4", "PopupMenu1", "-", 0, "", false, false, -1, "-"},
        {"About1", "PopupMenu1", "About", 0, "", false, false, -1, "About1Click"},
        {"Signupfornewsandupdates1", "PopupMenu1", "Sign up for news and updates", 0, "", false, false, -1,
         "Signupfornewsandupdates1Click"},
        {"Exit1", "PopupMenu1", "Exit", 0, "", false, false, 3, "Exit1Click"},
    };

    // The menu's items, each followed by its sub-items.
    std::vector<TMenuItem*> items;
    const std::function<void(TMenuItem*)> walk = [&](TMenuItem* parent) {
        for (int i = 0; i < parent->Count(); ++i) {
            items.push_back(parent->Items(i));
            walk(parent->Items(i));
        }
    };
    walk(form.PopupMenu1->Items());
    ASSERT_EQ(items.size(), std::size(rows));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Row& row = rows[i];
        TMenuItem* item = items[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(item->Name(), row.name);
        EXPECT_EQ(item->Owner(), &form);
        EXPECT_EQ(item->Parent() == form.PopupMenu1->Items() ? "PopupMenu1" : NameOf(item->Parent()), row.parent);
        EXPECT_EQ(item->Caption(), row.caption);
        EXPECT_EQ(item->ShortCut(), row.shortCut);
        EXPECT_EQ(ShortCutToText(item->ShortCut()), row.shortCutText);
        EXPECT_EQ(item->AutoCheck(), row.autoCheck);
        EXPECT_EQ(item->Checked(), row.checked);
        EXPECT_EQ(item->ImageIndex(), row.imageIndex);
        EXPECT_TRUE(item->Visible());
        EXPECT_EQ(bindings.Of(row.name, "OnClick", static_cast<bool>(item->OnClick)), row.handler);
    }
}

}  // namespace
