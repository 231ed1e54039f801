// Lines of marked-up text in a given width (no Windows header): where each
// piece of each run goes. The caller measures, so the same rules serve GDI
// and the tests.
//
// Lines break at blanks, and at "\n" always. A word (what stands between
// blanks, over as many runs as it spans) that does not fit in the rest of a
// line starts the next one; one wider than the whole width is broken
// between characters, at least one character a line. Blanks at the start
// and at the end of a line take no room.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "pack/QuickAboutBox/AboutMarkup.h"

struct TPlacedPiece {
    int Run = 0;             // index into TMarkup::Runs
    std::size_t Begin = 0;   // byte offset into that run's text
    std::size_t Length = 0;  // bytes, whole UTF-8 characters
    int X = 0;               // left edge in the line
    int Width = 0;
    int Line = 0;
};

struct TTextLayout {
    std::vector<TPlacedPiece> Pieces;  // in reading order
    int LineCount = 0;                 // 0 for an empty text
};

// The width in pixels of text (a part of run's text) in run's style.
using TMeasureText = std::function<int(const TMarkupRun& run, std::string_view text)>;

TTextLayout LayoutMarkup(const TMarkup& markup, int width, const TMeasureText& measure);
