#include "framework/ImageList.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "framework/Canvas.h"
#include "framework/rtl/SysUtils.h"

namespace {

// Not white and not black, so that a mask that blanks or whitens what lies
// below shows.
constexpr COLORREF kSurface = RGB(128, 96, 64);
constexpr COLORREF kBackground = RGB(236, 233, 216);  // the strips' see-through colour
constexpr COLORREF kSquares[] = {RGB(0, 0, 255), RGB(0, 160, 0), RGB(255, 0, 0)};

// A 32 x 32 surface of kSurface to draw the images on.
class ImageListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HDC screen = GetDC(nullptr);
        dc_ = OwnedDC(CreateCompatibleDC(screen));
        bitmap_ = GdiObject<HBITMAP>(CreateCompatibleBitmap(screen, 32, 32));
        ReleaseDC(nullptr, screen);
        select_ = ScopedSelect(dc_.get(), bitmap_.get());
        Clear();
    }
    void Clear()
    {
        const RECT all{0, 0, 32, 32};
        const GdiObject<HBRUSH> brush(CreateSolidBrush(kSurface));
        FillRect(dc_.get(), &all, brush.get());
    }
    COLORREF At(int x, int y) const { return GetPixel(dc_.get(), x, y); }
    HDC Dc() const { return dc_.get(); }

    TImageList list{nullptr};

private:
    OwnedDC dc_;
    GdiObject<HBITMAP> bitmap_;
    ScopedSelect select_;
};

TEST_F(ImageListTest, ResourceStripBecomesImagesWithSeeThroughBackground)
{
    list.SetBitmap("STRIP16");
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Clear();
        list.Draw(Dc(), 0, 0, i);
        EXPECT_EQ(At(8, 8), kSquares[i]);
        EXPECT_EQ(At(1, 1), kSurface);
        EXPECT_EQ(At(1, 14), kSurface);
    }
    // Setting it again replaces the images.
    list.SetBitmap("STRIP16");
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(ImageListTest, AGivenColourIsTheSeeThroughOne)
{
    EXPECT_EQ(list.AddResource("STRIP16", 0xFF0000 /* blue */), 0);
    EXPECT_EQ(list.AddResource("STRIP16", 0xFF0000), 3);
    list.Draw(Dc(), 0, 0, 3);
    EXPECT_EQ(At(8, 8), kSurface);
    EXPECT_EQ(At(1, 1), kBackground);
}

TEST_F(ImageListTest, LargeImagesMakeIconsOfTheirSize)
{
    list.SetWidth(32);
    list.SetHeight(32);
    list.SetBitmap("STRIP32");
    ASSERT_EQ(list.Count(), 2);

    const OwnedIcon icon = list.GetIcon(1);
    ASSERT_TRUE(icon);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon.get(), &info));
    const GdiObject<HBITMAP> mask(info.hbmMask);
    const GdiObject<HBITMAP> colour(info.hbmColor);
    BITMAP bm{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 32);

    DrawIconEx(Dc(), 0, 0, icon.get(), 32, 32, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(At(16, 16), kSquares[1]);
    EXPECT_EQ(At(1, 1), kSurface);
}

TEST_F(ImageListTest, ASizeChangeEmptiesTheList)
{
    list.SetBitmap("STRIP16");
    EXPECT_THROW(list.SetWidth(-1), Exception);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Width(), 16);
    list.SetWidth(32);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ImageListTest, MissingResourceAndBadIndexes)
{
    list.SetBitmap("STRIP16");
    EXPECT_THROW(list.SetBitmap("NOSUCHBITMAP"), Exception);
    EXPECT_THROW(list.AddResource("NOSUCHBITMAP", 0), Exception);
    EXPECT_EQ(list.Count(), 3);
    list.Draw(Dc(), 0, 0, -1);
    list.Draw(Dc(), 0, 0, 3);
    EXPECT_EQ(At(8, 8), kSurface);
    EXPECT_FALSE(list.GetIcon(3));
    EXPECT_FALSE(list.GetIcon(-1));
}

}  // namespace
