#include "framework/Canvas.h"

#include <gtest/gtest.h>

#include "framework/Bitmap.h"
#include "framework/rtl/SysUtils.h"

namespace {

constexpr TColor kBack = 0x102030;

// A small off-screen surface, cleared to kBack, with pixel read-back.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bitmap.SetWidth(40);
        bitmap.SetHeight(30);
        canvas().Brush()->SetColor(kBack);
        canvas().FillRect(RECT{0, 0, 40, 30});
    }
    TCanvas& canvas() { return *bitmap.Canvas(); }
    TColor Pixel(int x, int y) { return static_cast<TColor>(GetPixel(canvas().Handle(), x, y)); }

    TBitmap bitmap;
};

TEST_F(CanvasTest, FillRectCoversTheBoxButNotItsRightAndBottomEdges)
{
    canvas().Brush()->SetColor(clRed);
    canvas().FillRect(RECT{2, 3, 10, 8});
    EXPECT_EQ(Pixel(2, 3), clRed);
    EXPECT_EQ(Pixel(9, 7), clRed);
    EXPECT_EQ(Pixel(10, 7), kBack);
    EXPECT_EQ(Pixel(9, 8), kBack);
    EXPECT_EQ(Pixel(1, 3), kBack);
}

TEST_F(CanvasTest, ShapesAreFilledWithTheBrushAndEdgedWithThePen)
{
    canvas().Brush()->SetColor(clLime);
    canvas().Pen()->SetColor(clBlue);
    canvas().Rectangle(2, 2, 12, 12);
    EXPECT_EQ(Pixel(2, 2), clBlue);
    EXPECT_EQ(Pixel(11, 6), clBlue);
    EXPECT_EQ(Pixel(6, 6), clLime);
    EXPECT_EQ(Pixel(12, 6), kBack);

    const POINT triangle[] = {{20, 2}, {38, 2}, {20, 20}, {20, 2}};
    canvas().Polygon(triangle);
    EXPECT_EQ(Pixel(25, 2), clBlue);
    EXPECT_EQ(Pixel(24, 6), clLime);
    EXPECT_EQ(Pixel(36, 18), kBack);

    canvas().Ellipse(2, 15, 14, 27);
    EXPECT_EQ(Pixel(8, 21), clLime);
    EXPECT_EQ(Pixel(2, 15), kBack);
}

TEST_F(CanvasTest, PolylineDrawsWithThePenOnly)
{
    canvas().Brush()->SetColor(clLime);
    canvas().Pen()->SetColor(clBlack);
    const POINT line[] = {{2, 5}, {30, 5}, {30, 20}};
    canvas().Polyline(line);
    EXPECT_EQ(Pixel(10, 5), clBlack);
    EXPECT_EQ(Pixel(30, 12), clBlack);
    EXPECT_EQ(Pixel(20, 12), kBack);
}

TEST_F(CanvasTest, ClearBrushLeavesTheInsideAlone)
{
    canvas().Brush()->SetStyle(bsClear);
    canvas().Pen()->SetColor(clRed);
    canvas().Rectangle(2, 2, 12, 12);
    EXPECT_EQ(Pixel(2, 2), clRed);
    EXPECT_EQ(Pixel(6, 6), kBack);
    canvas().FillRect(RECT{0, 0, 40, 30});
    EXPECT_EQ(Pixel(6, 6), kBack);
}

TEST_F(CanvasTest, ChangedColoursTakeEffectAtTheNextShape)
{
    // More colours than the canvas keeps objects for, coming back round.
    const TColor colours[] = {clRed, clLime, clBlue, clRed, clYellow, clAqua, clWhite, clGray, clLime, clMaroon};
    for (int round = 0; round < 2; ++round) {
        for (TColor c : colours) {
            canvas().Brush()->SetColor(c);
            canvas().Pen()->SetColor(c);
            canvas().Rectangle(0, 0, 5, 5);
            EXPECT_EQ(Pixel(2, 2), c);
            EXPECT_EQ(Pixel(0, 0), c);
            canvas().Brush()->SetColor(c ^ 0x0F0F0F);
            canvas().FillRect(RECT{10, 0, 15, 5});
            EXPECT_EQ(Pixel(12, 2), c ^ 0x0F0F0F);
        }
    }
}

TEST_F(CanvasTest, TheDeviceContextGetsItsOwnObjectsBack)
{
    HDC dc = canvas().Handle();
    TCanvas other;
    other.SetHandle(dc);
    const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    other.Pen()->SetColor(clRed);
    other.Rectangle(0, 0, 5, 5);
    EXPECT_NE(GetCurrentObject(dc, OBJ_PEN), pen);
    other.SetHandle(nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
}

TEST_F(CanvasTest, EllipseTakesItsCornersInEitherOrder)
{
    canvas().Brush()->SetColor(clRed);
    canvas().Pen()->SetColor(clRed);
    canvas().Ellipse(2, 2, 10, 10);
    canvas().Brush()->SetColor(clLime);
    canvas().Pen()->SetColor(clLime);
    canvas().Ellipse(30, 2, 22, 10);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(Pixel(x, y) == clRed, Pixel(x + 20, y) == clLime) << x << "," << y;
}

TEST_F(CanvasTest, SystemColoursAreResolved)
{
    canvas().Brush()->SetColor(clBtnFace);
    canvas().FillRect(RECT{0, 0, 4, 4});
    EXPECT_EQ(static_cast<COLORREF>(Pixel(1, 1)), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ColorToRGB(clNavy), 0x800000u);
}

TEST_F(CanvasTest, CopyRectCopiesFromAnotherCanvas)
{
    TBitmap source;
    source.SetSize(10, 10);
    source.Canvas()->Brush()->SetColor(clYellow);
    source.Canvas()->FillRect(RECT{0, 0, 10, 10});
    canvas().CopyRect(RECT{5, 5, 15, 15}, *source.Canvas(), RECT{0, 0, 10, 10});
    EXPECT_EQ(Pixel(5, 5), clYellow);
    EXPECT_EQ(Pixel(14, 14), clYellow);
    EXPECT_EQ(Pixel(15, 15), kBack);
}

TEST(Canvas, DrawingWithoutADeviceContextRaises)
{
    TCanvas canvas;
    EXPECT_THROW(canvas.FillRect(RECT{0, 0, 1, 1}), Exception);
    EXPECT_THROW(canvas.Ellipse(0, 0, 1, 1), Exception);
}

TEST(Canvas, ScopedHandlePutsThePreviousDeviceContextBack)
{
    TBitmap bitmap;
    TControlCanvas canvas;
    {
        ScopedCanvasHandle bind(canvas, bitmap.Canvas()->Handle());
        EXPECT_EQ(canvas.Handle(), bitmap.Canvas()->Handle());
    }
    EXPECT_EQ(canvas.Handle(), nullptr);
}

}  // namespace
