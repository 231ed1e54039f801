#include "framework/Bitmap.h"

#include <climits>
#include <cstdint>
#include <string>

#include "framework/rtl/SysUtils.h"

namespace {

// The largest pixel buffer asked for: 32 bits a pixel, at most INT_MAX bytes,
// the bound GDI itself keeps to. Larger sizes fail here, the same everywhere.
constexpr std::int64_t kMaxBitmapBytes = INT_MAX;

[[noreturn]] void RaiseInvalidSize(int width, int height)
{
    throw Exception("Cannot create a bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels");
}

}  // namespace

TBitmap::TBitmap() : dc_(CreateCompatibleDC(nullptr))
{
    if (!dc_.get())
        throw Exception("Out of system resources");
    canvas_.SetHandle(dc_.get());
}

TBitmap::~TBitmap() = default;

void TBitmap::SetWidth(int value)
{
    SetSize(value, height_);
}

void TBitmap::SetHeight(int value)
{
    SetSize(width_, value);
}

void TBitmap::SetSize(int width, int height)
{
    if (width == width_ && height == height_)
        return;
    if (width < 0 || height < 0 || std::int64_t{width} * height * 4 > kMaxBitmapBytes)
        RaiseInvalidSize(width, height);

    GdiObject<HBITMAP> fresh;
    if (width > 0 && height > 0) {
        HDC screen = GetDC(nullptr);
        fresh.reset(CreateCompatibleBitmap(screen, width, height));
        ReleaseDC(nullptr, screen);
        if (!fresh)
            RaiseInvalidSize(width, height);
    }
    selection_.reset();
    bitmap_ = std::move(fresh);
    if (bitmap_)
        selection_ = ScopedSelect(dc_.get(), bitmap_.get());
    width_ = width;
    height_ = height;
}
