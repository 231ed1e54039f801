// The program's resources, linked into this test: what each one must be for
// the code that loads it (speed buttons, image lists, the icon, the version
// record read by Explorer, the manifest read by the loader).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/Canvas.h"
#include "framework/ImageList.h"
#include "framework/SystemLibrary.h"
#include "framework/WinText.h"

namespace {

constexpr COLORREF kSeeThrough = RGB(236, 233, 216);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A resource's bytes in this executable; empty when there is none.
std::string_view ResourceBytes(const wchar_t* name, const wchar_t* type)
{
    HRSRC info = FindResourceW(nullptr, name, type);
    if (!info)
        return {};
    HGLOBAL data = LoadResource(nullptr, info);
    return {static_cast<const char*>(LockResource(data)), SizeofResource(nullptr, info)};
}

BITMAPINFOHEADER HeaderOf(std::string_view bytes)
{
    BITMAPINFOHEADER header{};
    if (bytes.size() >= sizeof header)
        std::memcpy(&header, bytes.data(), sizeof header);
    return header;
}

// A bitmap's pixels, top row first, as the system loads the resource.
struct Pixels {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<COLORREF> colours;

    COLORREF At(int x, int y) const { return colours[y * width + x]; }
};

Pixels LoadPixels(const wchar_t* name)
{
    Pixels out;
    GdiObject<HBITMAP> bitmap(static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    DIBSECTION dib{};
    if (!bitmap || GetObjectW(bitmap.get(), sizeof dib, &dib) != sizeof dib)
        return out;
    out.width = dib.dsBm.bmWidth;
    out.height = dib.dsBm.bmHeight;
    out.bitsPerPixel = dib.dsBm.bmBitsPixel;
    BITMAPINFO request{};
    request.bmiHeader.biSize = sizeof request.bmiHeader;
    request.bmiHeader.biWidth = out.width;
    request.bmiHeader.biHeight = -out.height;
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    std::vector<RGBQUAD> quads(static_cast<size_t>(out.width) * out.height);
    OwnedDC dc(CreateCompatibleDC(nullptr));
    GetDIBits(dc.get(), bitmap.get(), 0, out.height, quads.data(), &request, DIB_RGB_COLORS);
    for (const RGBQUAD& q : quads)
        out.colours.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    return out;
}

bool IsGrey(COLORREF c)
{
    return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c);
}

bool IsBlue(COLORREF c)
{
    return GetBValue(c) > GetRValue(c) + 60 && GetBValue(c) > GetGValue(c) + 40;
}

bool IsRed(COLORREF c)
{
    return GetRValue(c) > 150 && GetGValue(c) < 120 && GetBValue(c) < 120;
}

bool IsGreen(COLORREF c)
{
    return GetGValue(c) > GetRValue(c) + 60 && GetGValue(c) > GetBValue(c) + 60;
}

// A square surface that an image is drawn on twice, over white and over
// black: a pixel that shows the background both times is see-through.
class TwoBackgrounds {
public:
    explicit TwoBackgrounds(int size) : size_(size)
    {
        HDC screen = GetDC(nullptr);
        for (Side& side : sides_) {
            side.dc = OwnedDC(CreateCompatibleDC(screen));
            side.bitmap = GdiObject<HBITMAP>(CreateCompatibleBitmap(screen, size, size));
            side.select = ScopedSelect(side.dc.get(), side.bitmap.get());
        }
        ReleaseDC(nullptr, screen);
    }

    // Fills the two backgrounds and lets `draw` paint on each.
    template <class Draw>
    void Paint(Draw draw)
    {
        const RECT all{0, 0, size_, size_};
        FillRect(sides_[0].dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        FillRect(sides_[1].dc.get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        for (Side& side : sides_)
            draw(side.dc.get());
    }

    bool SeeThrough(int x, int y) const
    {
        return GetPixel(sides_[0].dc.get(), x, y) == kWhite && GetPixel(sides_[1].dc.get(), x, y) == kBlack;
    }
    bool Opaque(int x, int y) const
    {
        return GetPixel(sides_[0].dc.get(), x, y) == GetPixel(sides_[1].dc.get(), x, y);
    }
    COLORREF At(int x, int y) const { return GetPixel(sides_[0].dc.get(), x, y); }

    // Every pixel is either see-through or opaque (the mask is all or
    // nothing), there are some of each, and the corners are see-through.
    void ExpectMasked() const
    {
        int clear = 0;
        int solid = 0;
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                clear += SeeThrough(x, y);
                solid += Opaque(x, y);
            }
        EXPECT_EQ(clear + solid, size_ * size_);
        EXPECT_GT(solid, size_ * size_ / 8);
        EXPECT_GT(clear, 0);
        const int last = size_ - 1;
        EXPECT_TRUE(SeeThrough(0, 0) && SeeThrough(last, 0) && SeeThrough(0, last) && SeeThrough(last, last));
    }

private:
    struct Side {
        OwnedDC dc;
        GdiObject<HBITMAP> bitmap;
        ScopedSelect select;
    };
    int size_;
    Side sides_[2];
};

TEST(ResourcesTest, GlyphsAreTwoImagesOnTheSeeThroughColourTheSecondInGreys)
{
    for (const wchar_t* name : {L"BTSTART", L"BTPAUSE", L"BTRESET"}) {
        SCOPED_TRACE(testing::Message() << Narrow(name));
        const BITMAPINFOHEADER header = HeaderOf(ResourceBytes(name, RT_BITMAP));
        EXPECT_EQ(header.biWidth, 32);
        EXPECT_EQ(header.biHeight, 16);
        EXPECT_EQ(header.biBitCount, 8);

        const Pixels glyph = LoadPixels(name);
        ASSERT_EQ(glyph.width, 32);
        ASSERT_EQ(glyph.height, 16);
        EXPECT_EQ(glyph.bitsPerPixel, 8);
        EXPECT_EQ(glyph.At(0, 15), kSeeThrough);

        // The disabled image covers the same pixels as the enabled one, in
        // greys; the enabled one is blue.
        int drawn = 0;
        int blue = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const COLORREF enabled = glyph.At(x, y);
                const COLORREF disabled = glyph.At(x + 16, y);
                ASSERT_EQ(enabled == kSeeThrough, disabled == kSeeThrough) << x << ", " << y;
                if (enabled == kSeeThrough)
                    continue;
                ++drawn;
                blue += IsBlue(enabled);
                EXPECT_TRUE(IsGrey(disabled)) << x << ", " << y;
            }
        EXPECT_GT(drawn, 30);
        EXPECT_GT(blue, drawn / 2);
    }
}

TEST(ResourcesTest, ImageStripsLoadIntoImageListsWithSeeThroughBackgrounds)
{
    struct Case {
        const char* name;
        int size;
        int count;
    };
    for (const Case& c : {Case{"MENUIMAGES", 16, 5}, Case{"TRAYIMAGES", 32, 2}}) {
        SCOPED_TRACE(c.name);
        const std::wstring name = Widen(c.name);
        const BITMAPINFOHEADER header = HeaderOf(ResourceBytes(name.c_str(), RT_BITMAP));
        EXPECT_EQ(header.biWidth, c.size * c.count);
        EXPECT_EQ(header.biHeight, c.size);
        EXPECT_EQ(LoadPixels(name.c_str()).At(0, c.size - 1), kSeeThrough);

        TImageList list(nullptr);
        list.SetWidth(c.size);
        list.SetHeight(c.size);
        list.SetBitmap(c.name);
        ASSERT_EQ(list.Count(), c.count);
        TwoBackgrounds surface(c.size);
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(i);
            surface.Paint([&](HDC dc) { list.Draw(dc, 0, 0, i); });
            surface.ExpectMasked();
        }
    }
}

TEST(ResourcesTest, TrayFramesAreOneRedRimmedClockWithAWhiteThenAGreenDial)
{
    TImageList list(nullptr);
    list.SetWidth(32);
    list.SetHeight(32);
    list.SetBitmap("TRAYIMAGES");
    ASSERT_EQ(list.Count(), 2);
    TwoBackgrounds white(32);
    TwoBackgrounds green(32);
    white.Paint([&](HDC dc) { list.Draw(dc, 0, 0, 0); });
    green.Paint([&](HDC dc) { list.Draw(dc, 0, 0, 1); });

    // Outside the dial the frames are the same; on it white becomes green.
    int dial = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(white.SeeThrough(x, y), green.SeeThrough(x, y)) << x << ", " << y;
            const COLORREF before = white.At(x, y);
            const COLORREF after = green.At(x, y);
            if (before == after)
                continue;
            EXPECT_LT((x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5), 12.0 * 12.0) << x << ", " << y;
            if (before == kWhite && IsGreen(after))
                ++dial;
        }
    EXPECT_GT(dial, 200);
    // The rim, across the top and at the sides.
    for (const POINT p : {POINT{16, 2}, POINT{2, 16}, POINT{29, 16}}) {
        EXPECT_TRUE(IsRed(white.At(p.x, p.y))) << p.x << ", " << p.y;
        EXPECT_TRUE(IsRed(green.At(p.x, p.y))) << p.x << ", " << p.y;
    }
}

#pragma pack(push, 2)
// One image's entry in an icon group resource.
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST(ResourcesTest, MainIconHas32And16PixelImagesIn16ColoursWithMasks)
{
    const std::string_view group = ResourceBytes(L"MAINICON", RT_GROUP_ICON);
    // Reserved, type, count, then the entries.
    WORD head[3] = {};
    ASSERT_GE(group.size(), sizeof head);
    std::memcpy(head, group.data(), sizeof head);
    ASSERT_EQ(head[2], 2);
    ASSERT_GE(group.size(), sizeof head + 2 * sizeof(IconGroupEntry));
    std::vector<int> sizes;
    for (int i = 0; i < head[2]; ++i) {
        IconGroupEntry entry{};
        std::memcpy(&entry, group.data() + sizeof head + i * sizeof entry, sizeof entry);
        sizes.push_back(entry.width);
        EXPECT_EQ(entry.height, entry.width);
        EXPECT_EQ(entry.colours, 16);
        EXPECT_EQ(entry.bitCount, 4);
        // The image itself: colour bits over the AND mask, hence twice as high.
        const BITMAPINFOHEADER header = HeaderOf(ResourceBytes(MAKEINTRESOURCEW(entry.id), RT_ICON));
        EXPECT_EQ(header.biWidth, entry.width);
        EXPECT_EQ(header.biHeight, 2 * entry.width);
        EXPECT_EQ(header.biBitCount, 4);
    }
    EXPECT_EQ(sizes, (std::vector<int>{32, 16}));

    for (const int size : {32, 16}) {
        SCOPED_TRACE(size);
        HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, 0));
        ASSERT_TRUE(icon);
        const OwnedIcon owned(icon);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        const GdiObject<HBITMAP> mask(info.hbmMask);
        const GdiObject<HBITMAP> colour(info.hbmColor);
        BITMAP bitmap{};
        ASSERT_TRUE(colour && GetObjectW(colour.get(), sizeof bitmap, &bitmap));
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);

        TwoBackgrounds surface(size);
        surface.Paint([&](HDC dc) { DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL); });
        surface.ExpectMasked();
    }
}

std::wstring VersionString(const std::vector<char>& record, const std::wstring& block, const wchar_t* key)
{
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\" + block + L"\\" + key;
    if (!VerQueryValueW(record.data(), path.c_str(), &value, &length) || length == 0)
        return L"(none)";
    return std::wstring(static_cast<const wchar_t*>(value), wcsnlen(static_cast<const wchar_t*>(value), length));
}

TEST(ResourcesTest, VersionRecordReadsBackFromTheExecutable)
{
    wchar_t path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> record(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, record.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(1, 1)));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, static_cast<DWORD>(MAKELONG(1, 1)));
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    // The string table is found through the translation, as Explorer does.
    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                               &length));
    ASSERT_GE(length, 4u);
    std::wstring block;
    for (const WORD part : {translation[0], translation[1]})
        for (int shift = 12; shift >= 0; shift -= 4)
            block += L"0123456789abcdef"[(part >> shift) & 15];

    struct Case {
        const wchar_t* key;
        const wchar_t* value;
    };
    const Case cases[] = {
        {L"CompanyName", L"Velmora Corporation"},
        {L"ProductName", L"Pendrel"},
        {L"FileDescription", L"Pendrel"},
        {L"ProductVersion", L"1.0.0.0"},
        {L"FileVersion", L"1.1.0.0"},
        {L"OriginalFilename", L"Pendrel.exe"},
        {L"InternalName", L"Pendrel"},
        {L"LegalCopyright", L"Copyright \u00A9 Velmora Corporation"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionString(record, block, c.key), c.value) << Narrow(c.key);
}

TEST(ResourcesTest, ManifestAsksForCommonControls6AndTheLoaderGivesThem)
{
    const std::string_view manifest = ResourceBytes(MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_FALSE(manifest.empty());
    const std::string text(manifest);
    EXPECT_NE(text.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_EQ(text.find("<dpiAware"), std::string::npos);
    EXPECT_EQ(text.find("dpiAwareness"), std::string::npos);

    // The process runs with it: its activation context sends comctl32 to
    // the side-by-side version 6, and that is the one the framework loads
    // when it first needs it.
    ACTCTX_SECTION_KEYED_DATA data{};
    data.cbSize = sizeof data;
    EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll", &data));
    ASSERT_TRUE(LoadCommonControls());
    HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    ASSERT_TRUE(comctl);
    wchar_t path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(comctl, path, MAX_PATH), 0u);
    EXPECT_NE(Narrow(CharLowerW(path)).find("\\winsxs\\"), std::string::npos) << Narrow(path);
}

}  // namespace
