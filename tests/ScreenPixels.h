// What the screen shows under a rectangle, for tests and tools that look at
// the real program from outside.
//
//   ScreenPixels  the rectangle's pixels, top row first, each 0x00RRGGBB;
//                 empty for an empty rectangle
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

inline std::vector<std::uint32_t> ScreenPixels(const RECT& r)
{
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint32_t> pixels;
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
        // The copy may still wait in GDI's batch before the bits are read.
        GdiFlush();
        pixels.resize(static_cast<std::size_t>(width) * height);
        std::memcpy(pixels.data(), bits, pixels.size() * sizeof pixels[0]);
        for (std::uint32_t& p : pixels)
            p &= 0xFFFFFF;
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}
