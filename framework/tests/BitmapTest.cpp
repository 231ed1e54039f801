#include "framework/Bitmap.h"

#include <gtest/gtest.h>

#include "framework/rtl/SysUtils.h"

namespace {

SIZE BitmapSize(const TBitmap& bitmap)
{
    BITMAP info{};
    if (!bitmap.Handle() || !GetObjectW(bitmap.Handle(), sizeof info, &info))
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

TEST(Bitmap, WidthThenHeightMakeABitmapThatTheCanvasDrawsOn)
{
    TBitmap bitmap;
    bitmap.SetWidth(64);
    EXPECT_EQ(bitmap.Handle(), nullptr);  // no bitmap while the height is 0
    bitmap.SetHeight(20);
    EXPECT_EQ(BitmapSize(bitmap).cx, 64);
    EXPECT_EQ(BitmapSize(bitmap).cy, 20);

    bitmap.Canvas()->Brush()->SetColor(clAqua);
    bitmap.Canvas()->FillRect(RECT{0, 0, 64, 20});
    EXPECT_EQ(static_cast<TColor>(GetPixel(bitmap.Canvas()->Handle(), 63, 19)), clAqua);

    bitmap.SetWidth(100);
    EXPECT_EQ(BitmapSize(bitmap).cx, 100);
    EXPECT_EQ(BitmapSize(bitmap).cy, 20);
}

TEST(Bitmap, RefusedSizesRaiseAndKeepTheBitmap)
{
    struct Case {
        int width, height;
    };
    for (Case c : {Case{-1, 10}, Case{10, -5}, Case{40000, 40000}, Case{1 << 30, 2}}) {
        TBitmap bitmap;
        bitmap.SetSize(8, 8);
        HBITMAP before = bitmap.Handle();
        EXPECT_THROW(bitmap.SetSize(c.width, c.height), Exception) << c.width << " x " << c.height;
        EXPECT_EQ(bitmap.Handle(), before);
        EXPECT_EQ(bitmap.Width(), 8);
        EXPECT_EQ(bitmap.Height(), 8);
    }
}

TEST(Bitmap, ZeroSizeHoldsNoBitmap)
{
    TBitmap bitmap;
    bitmap.SetSize(5, 5);
    bitmap.SetSize(0, 5);
    EXPECT_EQ(bitmap.Handle(), nullptr);
    EXPECT_NO_THROW(bitmap.Canvas()->FillRect(RECT{0, 0, 5, 5}));
}

}  // namespace
