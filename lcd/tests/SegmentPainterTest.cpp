#include "lcd/SegmentPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <sstream>

#include "lcd/SegmentTables.h"
#include "lcd/tests/RecordingCanvas.h"

namespace {

constexpr TColor kOff = 0x400000;

class SegmentPainterTest : public ::testing::Test {
protected:
    SegmentPainterTest()
    {
        fields.OffColor = kOff;
        fields.DrawCanvas = &host.Buffer;
    }

    // Draws the given cells over the given previous ones, as pass 2 does.
    void DrawChanged(const std::string& chars, const std::string& marks, const std::string& prevChars,
                     const std::string& prevMarks)
    {
        painter.CellChars = chars;
        painter.CellMarks = marks;
        painter.PrevChars = prevChars;
        painter.PrevMarks = prevMarks;
        painter.FillToDigitNum();
        painter.DrawDigits(0, 0, true);
    }

    void DrawAll(const std::string& chars, const std::string& marks, std::uint8_t style = 0, std::int32_t delay = 0)
    {
        painter.CellChars = chars;
        painter.CellMarks = marks;
        painter.FillToDigitNum();
        painter.DrawDigits(style, delay, false);
    }

    void UseDots(std::int32_t width, std::int32_t height, std::int32_t digitSpacing, std::int32_t size,
                 std::int32_t spacing)
    {
        host.W = width;
        host.H = height;
        fields.DigitNum = 1;
        fields.DigitSpacing = digitSpacing;
        fields.SegmentSize = size;
        fields.DotSpacing = spacing;
        fields.DotDisplay = true;
    }

    void UseTimerDisplay(std::int32_t height, std::int32_t cells)
    {
        host.W = 655;
        host.H = height;
        fields.DigitNum = cells;
        fields.DigitSpacing = 3;
        fields.DotSpacing = 1;
        fields.SegmentSize = 15;
    }

    // The log entries from the index-th "solid" on (the start of a
    // DrawDigits call), up to the next one.
    CallLog Pass(int index) const
    {
        CallLog out;
        int seen = -1;
        for (const std::string& e : host.Log) {
            if (e == "solid")
                ++seen;
            else if (seen == index)
                out.push_back(e);
        }
        return out;
    }

    static int Count(const CallLog& log, const std::string& prefix)
    {
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }

    LCDFields fields;
    FakePaintHost host;
    SegmentPainter painter{fields, host};
};

// A lit bar: fill and edge in the colour, then the black outline.
CallLog Lit(const std::string& points)
{
    return {"brush 00FF00", "pen 00FF00", "polygon " + points, "pen 000000", "polyline " + points};
}
CallLog Unlit(const std::string& points)
{
    return {"brush 400000", "pen 400000", "polygon " + points};
}
CallLog Join(std::initializer_list<CallLog> parts)
{
    CallLog out;
    for (const CallLog& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(SegmentPainterTest, BarsOfTheFirstCellOfTheTimerDisplay)
{
    UseTimerDisplay(257, 8);
    DrawChanged("0       ", "        ", "8       ", "        ");
    const CallLog expected = Join({
        Lit("(6,4) (13,0) (72,0) (79,4) (64,15) (21,15) (6,4)"),
        Lit("(8,2) (4,9) (4,119) (8,126) (19,111) (19,17) (8,2)"),
        Lit("(77,2) (81,9) (81,119) (77,126) (66,111) (66,17) (77,2)"),
        {"brush 400000", "pen 400000", "ellipse (30,46)-(54,87)", "ellipse (30,169)-(54,210)"},
        Unlit("(6,129) (21,121) (64,121) (79,129) (64,136) (21,136) (6,129)"),
        Lit("(8,130) (4,137) (4,247) (8,254) (19,239) (19,145) (8,130)"),
        Lit("(77,130) (81,137) (81,247) (77,254) (66,239) (66,145) (77,130)"),
        Lit("(6,252) (13,256) (72,256) (79,252) (64,241) (21,241) (6,252)"),
    });
    EXPECT_EQ(Pass(0), expected);
}

TEST_F(SegmentPainterTest, LowerTimerDisplayAndItsLitColon)
{
    UseTimerDisplay(251, 8);
    DrawChanged(":       ", "        ", "8       ", "        ");
    const CallLog log = Pass(0);
    const CallLog colon = {"brush 00FF00", "pen 00FF00", "pen 000000", "ellipse (30,45)-(54,85)",
                           "ellipse (30,165)-(54,205)"};
    EXPECT_NE(std::search(log.begin(), log.end(), colon.begin(), colon.end()), log.end());
    const CallLog middle = Unlit("(6,126) (21,118) (64,118) (79,126) (64,133) (21,133) (6,126)");
    EXPECT_NE(std::search(log.begin(), log.end(), middle.begin(), middle.end()), log.end());
    const CallLog lowerLeft = Unlit("(8,127) (4,134) (4,241) (8,248) (19,233) (19,142) (8,127)");
    EXPECT_NE(std::search(log.begin(), log.end(), lowerLeft.begin(), lowerLeft.end()), log.end());
}

TEST_F(SegmentPainterTest, DecimalPointsSitInTheGapBeforeTheirCell)
{
    UseTimerDisplay(257, 8);
    DrawChanged("        ", "..      ", "        ", "        ");
    EXPECT_EQ(Pass(0), (CallLog{"brush 00FF00", "pen 00FF00", "rectangle (1,254)-(3,256)", "brush 00FF00",
                                "pen 00FF00", "rectangle (82,254)-(84,256)"}));
}

TEST_F(SegmentPainterTest, DotsOfASevenWithItsCornersLeftOut)
{
    UseDots(30, 45, 5, 4, 2);
    DrawAll("7", " ");
    auto dots = [](TColor c, std::initializer_list<const char*> boxes) {
        CallLog out{"brush " + Hex(c), "pen " + Hex(c)};
        for (const char* b : boxes)
            out.push_back(std::string("ellipse ") + b);
        return out;
    };
    const CallLog expected = Join({
        dots(kOff, {"(1,37)-(4,40)"}),  // the decimal point
        dots(clLime, {"(5,0)-(9,4)", "(11,0)-(15,4)", "(17,0)-(21,4)", "(23,0)-(27,4)"}),
        dots(kOff, {"(5,6)-(9,10)", "(5,12)-(9,16)", "(5,18)-(9,22)"}),
        dots(clLime, {"(27,0)-(23,4)", "(27,6)-(23,10)", "(27,12)-(23,16)", "(27,18)-(23,22)"}),
        dots(kOff, {"(12,8)-(19,14)", "(12,26)-(19,32)"}),  // the colon
        dots(kOff, {"(5,18)-(9,22)", "(11,18)-(15,22)", "(17,18)-(21,22)"}),
        dots(kOff, {"(5,18)-(9,22)", "(5,24)-(9,28)", "(5,30)-(9,34)", "(5,36)-(9,40)"}),
        dots(clLime, {"(27,18)-(23,22)", "(27,24)-(23,28)", "(27,30)-(23,34)", "(27,36)-(23,40)"}),
        dots(kOff, {"(5,40)-(9,36)", "(11,40)-(15,36)", "(17,40)-(21,36)"}),
    });
    EXPECT_EQ(Pass(0), expected);
}

// Whatever the order of the kinds, a corner dot that a lit bar draws ends up
// lit: replays every drawing onto the boxes it covers.
TEST_F(SegmentPainterTest, LitCornerDotsAreNeverPaintedOver)
{
    UseDots(60, 90, 4, 5, 1);
    const std::string chars = "0123456789-:ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
    for (char c : chars) {
        for (std::uint8_t style = 0; style <= 5; ++style) {
            host.Log.clear();
            DrawAll(std::string(1, c), " ", style, 0);
            std::map<std::string, std::string> last;
            std::map<std::string, bool> drawnLit;
            std::string brush;
            for (const std::string& e : host.Log) {
                if (e.rfind("brush ", 0) == 0)
                    brush = e.substr(6);
                if (e.rfind("ellipse ", 0) != 0)
                    continue;
                int x1, y1, x2, y2;
                std::sscanf(e.c_str(), "ellipse (%d,%d)-(%d,%d)", &x1, &y1, &x2, &y2);
                const std::string box = Box(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
                last[box] = brush;
                drawnLit[box] = drawnLit[box] || brush == "00FF00";
            }
            for (const auto& [box, lit] : drawnLit) {
                if (lit) {
                    EXPECT_EQ(last[box], "00FF00") << "'" << c << "' style " << int(style) << " " << box;
                }
            }
        }
    }
}

TEST_F(SegmentPainterTest, BlankAndColonCellsLeaveOutNoDot)
{
    UseDots(30, 45, 5, 4, 2);
    for (const char* cell : {" ", ":"}) {
        host.Log.clear();
        DrawAll(cell, " ");
        // a point, 7 bars of 4 dots, two colon dots
        EXPECT_EQ(Count(Pass(0), "ellipse"), 1 + 7 * 4 + 2) << "'" << cell << "'";
    }
}

TEST_F(SegmentPainterTest, SingleDotBarIsLeftOutWhenEitherCornerIsLit)
{
    // Dots of 4 at a pitch of 6 in bars 4 and 2 long: one dot per bar.
    UseDots(8, 10, 1, 4, 2);
    struct Case {
        char cell;
        int dots;  // drawn by the seven bars
    };
    // '1' lights 3 and 6: top (last owned by 3), upper left (none), middle
    // (3 or 6), lower left (none), bottom (6) lose their dot; '-' lights 4.
    for (Case c : {Case{'1', 2 + 2}, Case{'-', 1 + 2}, Case{'8', 7}}) {
        host.Log.clear();
        DrawAll(std::string(1, c.cell), " ");
        EXPECT_EQ(Count(Pass(0), "ellipse") - 1 - 2, c.dots) << c.cell;
    }
}

TEST_F(SegmentPainterTest, BevelRoundsHalfToEven)
{
    fields.SegmentSize = 2;
    struct Case {
        bool middle;
        std::int64_t thickness, bevel;
    };
    for (Case c : {Case{false, 2, 0}, Case{false, 6, 2}, Case{false, 10, 2}, Case{false, 14, 4}, Case{false, 15, 4},
                   Case{false, 18, 4}, Case{false, -15, -4}, Case{true, 1, 0}, Case{true, 3, 2}, Case{true, 5, 2},
                   Case{true, 7, 4}, Case{true, 9, 4}, Case{true, 15, 8}, Case{true, 17, 8}}) {
        host.Log.clear();
        if (c.middle)
            painter.MiddleSegment(0, 100, 50, c.thickness, kOff);
        else
            painter.HorzSegment(0, 100, 50, c.thickness, kOff);
        const std::string first = "polygon (0," + std::to_string(100 + c.bevel) + ")";
        ASSERT_EQ(host.Log.size(), 3u);
        EXPECT_EQ(host.Log[2].rfind(first, 0), 0u) << c.thickness << ": " << host.Log[2];
    }
}

TEST_F(SegmentPainterTest, OutlineGoesByColourNotByLitFlag)
{
    fields.OffColor = clLime;  // the same as OnColor
    fields.DigitNum = 1;
    DrawAll("1", " ");
    const CallLog log = Pass(0);
    EXPECT_EQ(Count(log, "polyline"), 7);
    EXPECT_EQ(Count(log, "pen 000000"), 7 + 1);  // seven bars and the colon
}

// Pumped rounds between the copies that show each step.
std::vector<int> PumpsPerWait(const CallLog& log)
{
    std::vector<int> waits;
    for (const std::string& e : log) {
        if (e.rfind("control: copy", 0) == 0)
            waits.push_back(0);
        else if (e == "pump" && !waits.empty())
            ++waits.back();
    }
    return waits;
}

TEST_F(SegmentPainterTest, StepsShareTheDelayAndMakeUpForOverrun)
{
    fields.UseBuffer = true;
    painter.PaintStart = host.Now - 10;
    host.PumpStep = 10;  // each round of messages takes 10 ms
    DrawAll("8", " ", 1, 700);
    // Step delay (700 - 10) / 7 = 98; a wait that ends late shortens the next.
    EXPECT_EQ(PumpsPerWait(host.Log), (std::vector<int>{10, 10, 10, 10, 9, 10, 10, 0}));
}

TEST_F(SegmentPainterTest, OverrunIsAtMostOneStepDelay)
{
    fields.UseBuffer = true;
    painter.PaintStart = host.Now;
    bool first = true;
    host.OnPump = [&] {
        if (first)
            host.Now += 1000;
        first = false;
    };
    DrawAll("8", " ", 2, 700);  // step delay 100
    const std::vector<int> waits = PumpsPerWait(host.Log);
    ASSERT_EQ(waits.size(), 8u);
    EXPECT_EQ(waits[0], 1);   // ran 900 over
    EXPECT_EQ(waits[1], 1);   // budget 0: one round only
    EXPECT_EQ(waits[2], 99);  // overrun 1 from the round before
}

TEST_F(SegmentPainterTest, WhenStepsNeitherWaitNorShow)
{
    struct Case {
        std::uint8_t style;
        std::int32_t delay;
        bool buffer, designing;
        int copies, pumps;
    };
    for (Case c : {Case{0, 700, true, false, 0, 0}, Case{3, 6, true, false, 0, 0}, Case{3, 16, true, false, 8, 14},
                   Case{3, 16, false, false, 0, 14}, Case{3, 16, true, true, 8, 0}}) {
        host.Log.clear();
        host.Designing = c.designing;
        host.TickStep = c.designing ? 1 : 0;  // at design time only reading moves the clock
        fields.UseBuffer = c.buffer;
        painter.PaintStart = host.Now;
        DrawAll("8", " ", c.style, c.delay);
        EXPECT_EQ(Count(host.Log, "control: copy"), c.copies) << int(c.style) << " " << c.delay;
        EXPECT_EQ(Count(host.Log, "pump"), c.pumps) << int(c.style) << " " << c.delay;
    }
}

TEST_F(SegmentPainterTest, FirstPaintShowsBlankCellsOnTheBackground)
{
    LCDFields fresh;
    SegmentPainter p(fresh, host);
    p.Paint();
    const CallLog& log = host.Log;
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[0], "make buffer");
    EXPECT_EQ(log[1], "brush 000000");
    EXPECT_EQ(log[2], "solid");
    EXPECT_EQ(log[3], "fill (0,0)-(92,34)");
    EXPECT_EQ(log[log.size() - 2], "control: copy from buffer (0,0)-(92,34)");
    EXPECT_EQ(log.back(), "free buffer");
    EXPECT_EQ(Count(log, "polygon"), 4 * 7);
    EXPECT_EQ(Count(log, "polyline"), 0);
    EXPECT_EQ(Count(log, "brush 00FF00"), 0);
    EXPECT_FALSE(fresh.IsPainting);
    EXPECT_EQ(fresh.DrawCanvas, nullptr);
}

TEST_F(SegmentPainterTest, SecondPassDrawsOnlyWhatChanged)
{
    fields.DrawCanvas = nullptr;
    fields.LastValue = "12";
    fields.Value = "13";
    painter.Paint();
    // Pass 1 draws four cells; pass 2 only the seven bars of cell 4 (X0 69).
    EXPECT_EQ(Count(Pass(1), "polygon"), 4 * 7);
    const CallLog pass2 = Pass(2);
    EXPECT_EQ(Count(pass2, "polygon"), 7);
    EXPECT_EQ(Count(pass2, "rectangle"), 0);
    for (const std::string& e : pass2) {
        int x = 0;
        if (std::sscanf(e.c_str(), "polygon (%d", &x) == 1) {
            EXPECT_GE(x, 69) << e;
        }
    }
    EXPECT_EQ(fields.LastValue, "13");

    host.Log.clear();
    fields.Value = "1.3";  // only the mark of cell 4 changes
    painter.Paint();
    EXPECT_EQ(Pass(2), (CallLog{"brush 00FF00", "pen 00FF00", "rectangle (65,31)-(67,33)",
                                "control: copy from buffer (0,0)-(92,34)", "free buffer"}));

    host.Log.clear();
    painter.Paint();  // nothing changed
    EXPECT_EQ(Pass(2), (CallLog{"control: copy from buffer (0,0)-(92,34)", "free buffer"}));
}

TEST_F(SegmentPainterTest, WithoutBitmapThePaintDrawsOnTheControl)
{
    for (bool fail : {true, false}) {
        host.Log.clear();
        host.FailBuffer = fail;
        fields.DoubleBuffer = fail;  // one case each: refused, and switched off
        fields.Value = fail ? "5" : "6";
        painter.Paint();
        EXPECT_EQ(host.Log[0], fail ? "make buffer" : "control: brush 000000");
        EXPECT_EQ(Count(host.Log, "control: polygon"), 4 * 7 + 7);
        EXPECT_EQ(Count(host.Log, "polygon"), 0);  // nothing went to a buffer
        EXPECT_EQ(Count(host.Log, "control: copy"), 0);
        EXPECT_FALSE(fields.UseBuffer);
    }
}

TEST_F(SegmentPainterTest, AnimationRunsOnlyForAPendingChange)
{
    fields.Animation = anSpiral;
    fields.AnimationDelay = 700;
    fields.Value = "1";
    painter.Paint();
    EXPECT_EQ(Count(host.Log, "pump"), 0);

    host.Log.clear();
    fields.Value = "2";
    fields.AnimatePending = true;
    painter.Paint();
    EXPECT_EQ(Count(host.Log, "control: copy"), 8 + 1);
    EXPECT_GT(Count(host.Log, "pump"), 0);
    EXPECT_FALSE(fields.AnimatePending);
}

TEST_F(SegmentPainterTest, RandomStyleIsDrawnAtEveryPaint)
{
    fields.Animation = anRandom;
    host.NextRandom = 4;
    painter.Paint();
    painter.Paint();
    EXPECT_EQ(host.RandomCalls, 2);
    EXPECT_EQ(painter.AnimStyle, 5);
}

TEST_F(SegmentPainterTest, PaintDuringAnAnimatedPaintReturnsAtOnce)
{
    fields.Animation = anDown;
    fields.AnimationDelay = 70;
    fields.Value = "1";
    fields.AnimatePending = true;
    bool nested = false;
    host.OnPump = [&] {
        if (nested)
            return;
        nested = true;
        const std::size_t before = host.Log.size();
        painter.Paint();
        EXPECT_EQ(host.Log.size(), before);
        EXPECT_TRUE(fields.IsPainting);
        fields.Value = "99";  // written by a handler meanwhile
    };
    painter.Paint();
    EXPECT_TRUE(nested);
    EXPECT_EQ(fields.LastValue, "99");
    EXPECT_FALSE(fields.IsPainting);
    EXPECT_FALSE(fields.AnimatePending);
}

TEST_F(SegmentPainterTest, AnInterruptedPaintLeavesTheControlPaintable)
{
    fields.Value = "8";
    fields.AnimatePending = true;
    host.Buffer.FailNextShape = true;
    EXPECT_THROW(painter.Paint(), std::runtime_error);
    EXPECT_FALSE(fields.IsPainting);
    EXPECT_FALSE(fields.AnimatePending);
    EXPECT_EQ(host.Log.back(), "free buffer");
    EXPECT_EQ(fields.LastValue, "");

    painter.Paint();
    EXPECT_EQ(fields.LastValue, "8");
}

TEST_F(SegmentPainterTest, UnusableLayoutsDrawTheBackgroundOnly)
{
    struct Case {
        std::int32_t digits, size, spacing;
        bool dots;
        bool drawsCells;
    };
    for (Case c : {Case{0, 2, 2, false, false}, Case{-4, 2, 2, false, false}, Case{INT_MIN, 2, 2, false, false},
                   Case{INT_MAX, 2, 2, false, false}, Case{4, 2, -2, true, false}, Case{4, -5, 2, true, false},
                   Case{4, 1, 0, true, true},  // a dot pitch of 1 works
                   Case{1, 1, 0, true, false},
                   // Segments or dots far larger than the display.
                   Case{4, 10000, 2, false, true}, Case{4, 10000, 2, true, true},
                   Case{4, 10000000, 2, false, false}, Case{4, 10000000, 2, true, false},
                   Case{4, INT_MAX, 2, false, false}, Case{4, INT_MAX - 2, 2, true, false}}) {
        host.Log.clear();
        host.W = c.digits == 1 ? INT_MAX : 92;  // one cell of two billion dots
        fields.DigitNum = c.digits;
        fields.SegmentSize = c.size;
        fields.DotSpacing = c.spacing;
        fields.DotDisplay = c.dots;
        fields.Value = "12.3";
        painter.Paint();
        EXPECT_EQ(Count(host.Log, "fill"), 1);
        EXPECT_EQ(Count(host.Log, "ellipse") + Count(host.Log, "polygon") + Count(host.Log, "rectangle") > 0,
                  c.drawsCells)
            << c.digits << " " << c.size << " " << c.spacing;
        EXPECT_FALSE(fields.IsPainting);
    }
}

TEST_F(SegmentPainterTest, DesignTimePaintAnimatesWithPreview)
{
    host.Designing = true;
    host.TickStep = 1;
    fields.Animation = anUp;
    fields.AnimationDelay = 100;
    fields.Value = "4";
    fields.Preview = true;
    painter.Paint();
    EXPECT_EQ(Count(host.Log, "control: copy"), 8 + 1);
    EXPECT_EQ(Count(host.Log, "pump"), 0);

    host.Log.clear();
    fields.Preview = false;
    fields.AnimatePending = true;
    painter.Paint();
    EXPECT_EQ(Count(host.Log, "control: copy"), 1);
}

TEST_F(SegmentPainterTest, PaintDurationSpansAWrapOfTheTickCount)
{
    host.Now = 0xFFFFFFF0u;
    host.TickStep = 8;
    painter.Paint();
    // The first reading is PaintStart, the second (0xFFFFFFF8) starts the
    // duration; drawing reads the clock nine times (the step delay and eight
    // steps) and the last reading (0x00000048) ends it.
    EXPECT_EQ(fields.PaintDuration, 80u);
    EXPECT_EQ(painter.PaintStart, 0xFFFFFFF0u);
}

}  // namespace
