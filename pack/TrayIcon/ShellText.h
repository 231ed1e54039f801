// Texts for the shell's fixed buffers (a tray icon's tip, its balloon's
// title and text), which hold a set number of UTF-16 units with the
// terminator.
#pragma once

#include <cstddef>
#include <string_view>

// Copies as much of text into buffer as fits with the terminator, cut
// after a whole character: never between the halves of a surrogate pair.
void CopyShellText(std::wstring_view text, wchar_t* buffer, std::size_t capacity);

template <std::size_t N>
void CopyShellText(std::wstring_view text, wchar_t (&buffer)[N])
{
    CopyShellText(text, buffer, N);
}
