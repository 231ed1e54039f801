#include "framework/ImageList.h"

#include "framework/WinText.h"
#include "framework/rtl/SysUtils.h"

namespace {

// Raster operation: the destination where the source is black, black where
// it is white (a monochrome source drawn with white background colour).
constexpr DWORD kDSna = 0x00220326;

GdiObject<HBITMAP> LoadBitmapResource(const std::string& name)
{
    GdiObject<HBITMAP> bitmap(static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), Widen(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap)
        throw Exception("Bitmap resource not found: " + name);
    return bitmap;
}

TColor BottomLeftPixel(HBITMAP bitmap)
{
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    OwnedDC dc(CreateCompatibleDC(nullptr));
    ScopedSelect select(dc.get(), bitmap);
    return static_cast<TColor>(GetPixel(dc.get(), 0, info.bmHeight - 1));
}

GdiObject<HBITMAP> ColourStrip(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    return GdiObject<HBITMAP>(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

GdiObject<HBITMAP> MaskStrip(int width, int height)
{
    return GdiObject<HBITMAP>(CreateBitmap(width, height, 1, 1, nullptr));
}

// Copies a width x height part of one bitmap into another.
void CopyPart(HBITMAP to, int toX, HBITMAP from, int fromX, int width, int height)
{
    OwnedDC target(CreateCompatibleDC(nullptr));
    OwnedDC source(CreateCompatibleDC(nullptr));
    ScopedSelect selectTarget(target.get(), to);
    ScopedSelect selectSource(source.get(), from);
    BitBlt(target.get(), toX, 0, width, height, source.get(), fromX, 0, SRCCOPY);
}

}  // namespace

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner)
{
}

TImageList::~TImageList() = default;

void TImageList::SetWidth(int value)
{
    if (value == width_)
        return;
    Recreate(value, height_);
}

void TImageList::SetHeight(int value)
{
    if (value == height_)
        return;
    Recreate(width_, value);
}

void TImageList::Recreate(int width, int height)
{
    // The old list and size stay when the new size is refused.
    if (width < 0 || height < 0)
        throw Exception("Cannot create an image list of " + std::to_string(width) + " x " + std::to_string(height));
    Clear();
    width_ = width;
    height_ = height;
}

int TImageList::Count() const
{
    return count_;
}

void TImageList::Clear()
{
    colours_.reset();
    mask_.reset();
    count_ = 0;
}

int TImageList::AddMasked(HBITMAP bitmap, TColor seeThrough)
{
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof info, &info))
        throw Exception("Cannot add the bitmap to image list " + Name());
    // As many whole images as the bitmap is wide; none from a narrower one.
    const int added = width_ > 0 ? info.bmWidth / width_ : 0;
    const int first = count_;
    if (added == 0)
        return first;

    // The caller's bitmap may be selected elsewhere: it is read from a copy.
    const GdiObject<HBITMAP> copy(static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    const int stripWidth = (count_ + added) * width_;
    GdiObject<HBITMAP> colours = ColourStrip(stripWidth, height_);
    GdiObject<HBITMAP> mask = MaskStrip(stripWidth, height_);
    if (!copy || !colours || !mask)
        throw Exception("Cannot add the bitmap to image list " + Name());
    if (count_ > 0) {
        CopyPart(colours.get(), 0, colours_.get(), 0, count_ * width_, height_);
        CopyPart(mask.get(), 0, mask_.get(), 0, count_ * width_, height_);
    }

    const int x = first * width_;
    const int width = added * width_;
    CopyPart(colours.get(), x, copy.get(), 0, width, height_);
    OwnedDC colourDC(CreateCompatibleDC(nullptr));
    OwnedDC maskDC(CreateCompatibleDC(nullptr));
    ScopedSelect selectColours(colourDC.get(), colours.get());
    ScopedSelect selectMask(maskDC.get(), mask.get());
    // Colour to monochrome: the pixels of the background colour turn white.
    SetBkColor(colourDC.get(), ColorToRGB(seeThrough));
    BitBlt(maskDC.get(), x, 0, width, height_, colourDC.get(), x, 0, SRCCOPY);
    // The see-through pixels black, so that drawing ORs nothing there.
    SetBkColor(colourDC.get(), RGB(255, 255, 255));
    SetTextColor(colourDC.get(), RGB(0, 0, 0));
    BitBlt(colourDC.get(), x, 0, width, height_, maskDC.get(), x, 0, kDSna);
    selectColours.reset();
    selectMask.reset();

    colours_ = std::move(colours);
    mask_ = std::move(mask);
    count_ += added;
    return first;
}

int TImageList::AddResource(const std::string& resourceName, TColor seeThrough)
{
    const GdiObject<HBITMAP> bitmap = LoadBitmapResource(resourceName);
    return AddMasked(bitmap.get(), seeThrough);
}

void TImageList::SetBitmap(const std::string& resourceName)
{
    const GdiObject<HBITMAP> bitmap = LoadBitmapResource(resourceName);
    Clear();
    AddMasked(bitmap.get(), BottomLeftPixel(bitmap.get()));
}

void TImageList::Draw(HDC dc, int x, int y, int index) const
{
    if (index < 0 || index >= count_)
        return;
    OwnedDC source(CreateCompatibleDC(dc));
    // The mask clears the image's pixels and keeps the rest; the colours,
    // black elsewhere, are ORed in. Monochrome takes the target's text and
    // background colours.
    const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF background = SetBkColor(dc, RGB(255, 255, 255));
    {
        ScopedSelect select(source.get(), mask_.get());
        BitBlt(dc, x, y, width_, height_, source.get(), index * width_, 0, SRCAND);
    }
    {
        ScopedSelect select(source.get(), colours_.get());
        BitBlt(dc, x, y, width_, height_, source.get(), index * width_, 0, SRCPAINT);
    }
    SetTextColor(dc, text);
    SetBkColor(dc, background);
}

OwnedIcon TImageList::GetIcon(int index) const
{
    if (index < 0 || index >= count_)
        return OwnedIcon();
    HDC screen = GetDC(nullptr);
    GdiObject<HBITMAP> colour(CreateCompatibleBitmap(screen, width_, height_));
    ReleaseDC(nullptr, screen);
    GdiObject<HBITMAP> mask = MaskStrip(width_, height_);
    if (!colour || !mask)
        return OwnedIcon();
    CopyPart(colour.get(), 0, colours_.get(), index * width_, width_, height_);
    CopyPart(mask.get(), 0, mask_.get(), index * width_, width_, height_);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask.get();
    info.hbmColor = colour.get();
    // The icon gets copies of both bitmaps.
    return OwnedIcon(CreateIconIndirect(&info));
}
