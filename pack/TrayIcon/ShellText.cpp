#include "pack/TrayIcon/ShellText.h"

#include <algorithm>

namespace {

bool IsHighSurrogate(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

void CopyShellText(std::wstring_view text, wchar_t* buffer, std::size_t capacity)
{
    if (capacity == 0)
        return;
    std::size_t length = std::min(text.size(), capacity - 1);
    if (length < text.size() && length > 0 && IsHighSurrogate(text[length - 1]))
        --length;
    std::copy_n(text.data(), length, buffer);
    buffer[length] = L'\0';
}
