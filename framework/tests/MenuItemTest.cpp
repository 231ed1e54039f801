#include "framework/MenuItem.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(MenuItem, AutoCheckReversesTheMarkBeforeOnClick)
{
    TMenuItem item(nullptr);
    std::vector<bool> seen;
    item.OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, &item);
        seen.push_back(item.Checked());
    };
    item.SetAutoCheck(true);
    item.SetChecked(true);  // from code: no OnClick
    EXPECT_TRUE(seen.empty());
    item.Click();
    item.Click();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    // Without AutoCheck the handler finds the mark as it was.
    item.SetAutoCheck(false);
    item.Click();
    EXPECT_EQ(seen.back(), true);
    EXPECT_TRUE(item.Checked());
}

TEST(MenuItem, ShortCutsAndTheirKeyNames)
{
    struct Case {
        TShortCut value;
        const char* text;
    };
    const Case cases[] = {
        {32817, "Alt+1"}, {32818, "Alt+2"}, {16433, "Ctrl+1"}, {16434, "Ctrl+2"},
        {16496, "Ctrl+F1"}, {16497, "Ctrl+F2"}, {ShortCut('A', ssShift | ssCtrl), "Shift+Ctrl+A"},
        {ShortCut(VK_DELETE, 0), "Del"}, {ShortCut(VK_F12, ssShift | ssAlt), "Shift+Alt+F12"}, {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortCutToText(c.value), c.text) << c.value;
    EXPECT_EQ(ShortCut('1', ssAlt), 32817);
    EXPECT_EQ(ShortCut(VK_F2, ssCtrl), 16497);
    EXPECT_EQ(ShortCut(0x100, ssCtrl), 0);
}

TEST(MenuItem, SubItemsBelongToOneParentAndGoWithIt)
{
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* top = new TMenuItem(owner.get());
    auto* a = new TMenuItem(owner.get());
    auto* b = new TMenuItem(owner.get());
    auto* loose = new TMenuItem(nullptr);  // no owner: its parent frees it
    top->Add(a);
    top->Add(b);
    a->Add(loose);
    EXPECT_EQ(top->Count(), 2);
    EXPECT_EQ(a->Parent(), top);

    top->Add(loose);  // moves it
    EXPECT_EQ(a->Count(), 0);
    EXPECT_EQ(top->IndexOf(loose), 2);
    loose->Add(top);  // no cycles
    EXPECT_EQ(loose->Count(), 0);

    delete a;  // freed early: leaves its parent and its owner
    EXPECT_EQ(top->Count(), 2);
    EXPECT_EQ(owner->ComponentCount(), 2);

    delete top;  // frees b (also leaving the owner) and the loose item
    EXPECT_EQ(owner->ComponentCount(), 0);
}

TEST(MenuItem, FindShortCutLooksOnlyAtVisibleItems)
{
    TMenuItem root(nullptr);
    auto* sub = new TMenuItem(nullptr);
    auto* deep = new TMenuItem(nullptr);
    auto* hidden = new TMenuItem(nullptr);
    root.Add(sub);
    sub->Add(deep);
    root.Add(hidden);
    deep->SetShortCut(32817);
    hidden->SetShortCut(16433);
    hidden->SetVisible(false);

    EXPECT_EQ(root.FindShortCut(32817), deep);
    EXPECT_EQ(root.FindShortCut(16433), nullptr);
    EXPECT_EQ(root.FindShortCut(0), nullptr);
    sub->SetVisible(false);
    EXPECT_EQ(root.FindShortCut(32817), nullptr);
}

}  // namespace
