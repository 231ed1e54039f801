#include "lcd/LCD99Publish.h"

#include "framework/LayoutLoader.h"
#include "framework/PublishFramework.h"
#include "framework/core/PublishBuilder.h"
#include "lcd/LCD99.h"

void RegisterLCD99Classes()
{
    [[maybe_unused]] static const bool registered = [] {
        RegisterFrameworkClasses();
        RegisterEventType<TLCDChangeProc>("TLCDChangeProc");
        static const TIdentMap abouts("TLCDAbout", {{"abNone", abNone}, {"abAbout", abAbout}});
        static const TIdentMap animations("TLCDAnimation", {
            {"anNone", anNone},
            {"anSpiral", anSpiral},
            {"anUp", anUp},
            {"anDown", anDown},
            {"anLeft", anLeft},
            {"anRight", anRight},
            {"anRandom", anRandom},
        });
        // IsPainting and PaintDuration are read-only: no layout sets them.
        TPublish<TLCD99, TCustomControl> lcd("TLCD99");
        lcd.Enum("About", &TLCD99::SetAbout, abouts)
            .Enum("Align", &TControl::SetAlign, AlignIdents())
            .Enum("Animation", &TLCD99::SetAnimation, animations)
            .Integer("AnimationDelay", &TLCD99::SetAnimationDelay)
            .Integer("Color", &TControl::SetColor, &ColorIdents())
            .Integer("DigitNum", &TLCD99::SetDigitNum)
            .Integer("DigitSpacing", &TLCD99::SetDigitSpacing)
            .Boolean("DotDisplay", &TLCD99::SetDotDisplay)
            .Integer("DotSpacing", &TLCD99::SetDotSpacing)
            .Boolean("DoubleBuffer", &TLCD99::SetDoubleBuffer)
            .Integer("GapX", &TLCD99::SetGapX)
            .Integer("GapY", &TLCD99::SetGapY)
            .Integer("OffColor", &TLCD99::SetOffColor, &ColorIdents())
            .Integer("OnColor", &TLCD99::SetOnColor, &ColorIdents())
            .Boolean("Preview", &TLCD99::SetPreview)
            .Integer("SegmentSize", &TLCD99::SetSegmentSize)
            .Text("Value", &TLCD99::SetValue)
            .Event("OnChange", &TLCD99::OnChange);
        PublishHintMenuVisible(lcd);
        PublishMouseEvents(lcd);
        return true;
    }();
}
