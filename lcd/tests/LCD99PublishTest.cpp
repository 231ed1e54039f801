#include "lcd/LCD99Publish.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Form.h"
#include "framework/LayoutLoader.h"
#include "framework/Panel.h"
#include "framework/PopupMenu.h"
#include "framework/core/PublishBuilder.h"
#include "lcd/LCD99.h"

namespace {

class TLCDForm : public TForm {
public:
    using TForm::TForm;
    TLCD99* LCD1 = nullptr;
    TLCD99* LCD2 = nullptr;
    std::vector<std::string> log;

    void LCD1MouseDown(TObject* Sender, TMouseButton, TShiftState, int, int)
    {
        log.push_back("down " + static_cast<TComponent*>(Sender)->Name());
    }
    void LCD1Change(TObject*, std::string OldValue, std::string NewValue) { log.push_back(OldValue + ">" + NewValue); }
    void FormCreate(TObject*) {}
};

void RegisterLCDForm()
{
    [[maybe_unused]] static const bool registered = [] {
        RegisterLCD99Classes();
        TPublish<TLCDForm, TForm>("TLCDForm")
            .Field("LCD1", &TLCDForm::LCD1)
            .Field("LCD2", &TLCDForm::LCD2)
            .Handler("LCD1MouseDown", &TLCDForm::LCD1MouseDown)
            .Handler("LCD1Change", &TLCDForm::LCD1Change)
            .Handler("FormCreate", &TLCDForm::FormCreate);
        return true;
    }();
}

// The upper display as the timer window lays it out, and a second display
// that the layout leaves at its defaults.
constexpr const char* kLayout = R"(TLCDForm frmLCD {
    PopupMenu = PopupMenu1
    TPanel pnlTop {
        Width = 300
        Height = 100
        TLCD99 LCD1 {
            Align = alClient
            DigitNum = 9
            DigitSpacing = 3
            DotSpacing = 1
            SegmentSize = 15
            Value = "00:00:00"
            Color = clNavy
            OffColor = clNavy
            Cursor = crHandPoint
            PopupMenu = PopupMenu1
            OnMouseDown = LCD1MouseDown
            OnChange = LCD1Change
        }
    }
    TLCD99 LCD2 {
    }
    TPopupMenu PopupMenu1 {
    }
}
)";

class LCD99Publish : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterLCDForm();
        form = std::make_unique<TLCDForm>(nullptr);
        LoadLayoutText(*form, kLayout, "LCD.layout");
    }
    std::unique_ptr<TLCDForm> form;
};

TEST_F(LCD99Publish, ALayoutSetsTheTimerWindowsDisplay)
{
    TLCD99& lcd = *form->LCD1;
    EXPECT_EQ(lcd.Parent()->Name(), "pnlTop");
    EXPECT_EQ(lcd.Align(), alClient);
    EXPECT_EQ(lcd.DigitNum(), 9);
    EXPECT_EQ(lcd.DigitSpacing(), 3);
    EXPECT_EQ(lcd.DotSpacing(), 1);
    EXPECT_EQ(lcd.SegmentSize(), 15);
    EXPECT_EQ(lcd.Value(), "00:00:00");
    EXPECT_EQ(lcd.Color(), clNavy);
    EXPECT_EQ(lcd.OffColor(), clNavy);
    EXPECT_EQ(lcd.Cursor(), crHandPoint);
    EXPECT_EQ(lcd.PopupMenu(), form->FindComponent("PopupMenu1"));
    // Left out: the control's own initial values.
    EXPECT_EQ(lcd.OnColor(), clLime);
    EXPECT_TRUE(lcd.DoubleBuffer());
    EXPECT_EQ(lcd.GapX(), 2);
    EXPECT_EQ(lcd.Animation(), anNone);

    ASSERT_TRUE(lcd.OnMouseDown);
    lcd.OnMouseDown(&lcd, mbRight, 0, 1, 2);
    lcd.SetValue("12");
    EXPECT_EQ(form->log, (std::vector<std::string>{"down LCD1", "00:00:00>12"}));
}

// Its declared default is 1 cell, its initial value 4: a layout that leaves
// DigitNum out gives 4.
TEST_F(LCD99Publish, ALayoutThatLeavesOutDigitNumGivesFourCells)
{
    const TLCD99& lcd = *form->LCD2;
    EXPECT_EQ(lcd.DigitNum(), 4);
    EXPECT_EQ(lcd.Width(), 92);
    EXPECT_EQ(lcd.Height(), 34);
    EXPECT_EQ(lcd.Color(), clBlack);
    EXPECT_EQ(lcd.Value(), "");
}

TEST_F(LCD99Publish, ItsOwnPropertiesCheckTheirValues)
{
    struct Case {
        const char* property;
        const char* error;
    };
    const Case cases[] = {
        {"Animation = anSideways", "unknown identifier anSideways for Animation (a TLCDAnimation)"},
        {"OnChange = LCD1MouseDown", "handler LCD1MouseDown is a TMouseEvent; OnChange takes a TLCDChangeProc"},
        {"OnMouseDown = FormCreate", "handler FormCreate is a TNotifyEvent; OnMouseDown takes a TMouseEvent"},
        {"IsPainting = true", "unknown property IsPainting of TLCD99"},
        {"Value = 12", "Value takes a text, not an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        TLCDForm fresh(nullptr);
        try {
            LoadLayoutText(fresh, std::string("TLCDForm f {\n TLCD99 LCD1 {\n  ") + c.property + "\n }\n TLCD99 LCD2 {}\n}",
                           "LCD.layout");
            ADD_FAILURE() << "no error";
        } catch (const ELayoutError& e) {
            EXPECT_EQ(e.Message(), std::string("LCD.layout(3): f.LCD1: ") + c.error);
        }
    }
}

}  // namespace
