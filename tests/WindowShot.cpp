// For scripts/run: waits for a program's window to show, writes a picture of
// it as a PNG file, and with --close closes the window and waits for its
// program to end.
//
//   window_shot <window class> <caption> <file.png> [--close]
//
// Exit code: the program's own with --close, else 0; 2 when the window does
// not show within 30 seconds, 3 when the picture cannot be written, 4 when
// the program does not end within 30 seconds of the close.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ScreenPixels.h"

namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0)
{
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc32(body.data(), body.size()));
}

// An RGB picture as PNG: each row behind filter byte 0, in a zlib stream of
// stored (uncompressed) blocks.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgbRows)
{
    std::vector<std::uint8_t> raw;
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgbRows.begin() + static_cast<std::ptrdiff_t>(y * stride),
                   rgbRows.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride));
    }
    std::vector<std::uint8_t> zlib{0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        zlib.push_back(at + n == raw.size() ? 1 : 0);
        zlib.push_back(static_cast<std::uint8_t>(n));
        zlib.push_back(static_cast<std::uint8_t>(n >> 8));
        zlib.push_back(static_cast<std::uint8_t>(~n));
        zlib.push_back(static_cast<std::uint8_t>(~n >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, (b << 16) | a);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(width));
    PutBig32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

// The screen's pixels under the rectangle, top row first, as RGB.
std::vector<std::uint8_t> Capture(const RECT& r)
{
    std::vector<std::uint8_t> rgb;
    const std::vector<std::uint32_t> pixels = ScreenPixels(r);
    rgb.reserve(pixels.size() * 3);
    for (std::uint32_t p : pixels) {
        rgb.push_back(static_cast<std::uint8_t>(p >> 16));
        rgb.push_back(static_cast<std::uint8_t>(p >> 8));
        rgb.push_back(static_cast<std::uint8_t>(p));
    }
    return rgb;
}

std::wstring Widen(const char* s)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s, -1, w.data(), n);
    w.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));
    return w;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: window_shot <window class> <caption> <file.png> [--close]\n");
        return 1;
    }
    const std::wstring cls = Widen(argv[1]);
    const std::wstring caption = Widen(argv[2]);
    const bool close = argc > 4 && std::string(argv[4]) == "--close";

    HWND window = nullptr;
    for (int i = 0; i < 300 && !(window && IsWindowVisible(window)); ++i) {
        window = FindWindowW(cls.c_str(), caption.c_str());
        Sleep(100);
    }
    if (!window || !IsWindowVisible(window)) {
        std::fprintf(stderr, "no window of class %s with the caption %s\n", argv[1], argv[2]);
        return 2;
    }
    // Time for the window to paint, and for its first tick.
    Sleep(1500);
    RECT r;
    GetWindowRect(window, &r);
    const std::vector<std::uint8_t> png = EncodePng(r.right - r.left, r.bottom - r.top, Capture(r));
    FILE* file = _wfopen(Widen(argv[3]).c_str(), L"wb");
    if (!file || std::fwrite(png.data(), 1, png.size(), file) != png.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 3;
    }
    std::fclose(file);
    std::printf("window %ldx%ld at %ld,%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
    if (!close)
        return 0;

    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (!process || WaitForSingleObject(process, 30000) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "the program did not end\n");
        return 4;
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return static_cast<int>(code);
}
