// The about box as a layout names it.
#include "pack/QuickAboutBox/QuickAboutBoxPublish.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/Form.h"
#include "framework/LayoutLoader.h"
#include "framework/core/LayoutReader.h"
#include "pack/QuickAboutBox/QuickAboutBox.h"

namespace {

std::string Layout(const std::string& properties)
{
    return "TForm frmMainTimer {\n  TacQuickAboutBox acQuickAboutBox1 {\n" + properties + "\n  }\n}\n";
}

TEST(QuickAboutBoxPublish, TheLayoutSetsEverySetting)
{
    RegisterQuickAboutBoxClasses();
    TForm form(nullptr);
    LoadLayoutText(form, Layout(R"(
        Caption = "Pendrel v 1.1"
        Width = 420
        Icon = image "MAINICON"
        ShowFrames = false
        DescriptionColor = clWindow
        GradientBackground.Color1 = $EEF5F7
        GradientBackground.Color2 = $C9E0E4
        GradientBackground.Direction = gdHorizontal
        Localization.stAbout = "Info"
        Localization.stOK = "Close"
        Copyright = "Copyright [b]Velmora[/b]"
        Description = "Two timers."
        EMail = "support@velmora.example"
        WebSite = "https://www.velmora.example")"),
                   "layout");
    auto* box = dynamic_cast<TacQuickAboutBox*>(form.FindComponent("acQuickAboutBox1"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption(), "Pendrel v 1.1");
    EXPECT_EQ(box->Width(), 420);
    EXPECT_EQ(box->Icon(), "MAINICON");
    EXPECT_FALSE(box->ShowFrames());
    EXPECT_EQ(box->DescriptionColor(), clWindow);
    EXPECT_EQ(box->GradientBackground()->Color1, 0xEEF5F7);
    EXPECT_EQ(box->GradientBackground()->Color2, 0xC9E0E4);
    EXPECT_EQ(box->GradientBackground()->Direction, gdHorizontal);
    EXPECT_EQ(box->Copyright(), "Copyright [b]Velmora[/b]");
    EXPECT_EQ(box->Description(), "Two timers.");
    EXPECT_EQ(box->EMail(), "support@velmora.example");
    EXPECT_EQ(box->WebSite(), "https://www.velmora.example");
    EXPECT_EQ(box->WindowCaption(), "Info Pendrel v 1.1. . .");
    EXPECT_EQ(box->Localization()->stOK, "Close");
}

TEST(QuickAboutBoxPublish, DefaultsWhereTheLayoutSaysNothing)
{
    RegisterQuickAboutBoxClasses();
    TForm form(nullptr);
    LoadLayoutText(form, Layout(R"(Caption = "Pendrel v 1.1")"), "layout");
    auto* box = dynamic_cast<TacQuickAboutBox*>(form.FindComponent("acQuickAboutBox1"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Width(), 400);
    EXPECT_TRUE(box->ShowFrames());
    EXPECT_EQ(box->DescriptionColor(), clWindow);
    EXPECT_EQ(box->GradientBackground()->Direction, gdVertical);
    EXPECT_EQ(box->WindowCaption(), "About Pendrel v 1.1. . .");
    EXPECT_EQ(box->Localization()->stOK, "OK");
}

TEST(QuickAboutBoxPublish, WhatTheBoxDoesNotKnowIsALayoutError)
{
    RegisterQuickAboutBoxClasses();
    for (const char* property : {
             R"(Icon = image "NOSUCHICON")",
             "GradientBackground.Direction = gdDiagonal",
             "GradientBackground.Angle = 3",
             "Localization.stCancel = \"Cancel\"",
             "Homepage = \"https://www.velmora.example\"",
         }) {
        SCOPED_TRACE(property);
        TForm form(nullptr);
        EXPECT_THROW(LoadLayoutText(form, Layout(property), "layout"), ELayoutError);
    }
}

}  // namespace
