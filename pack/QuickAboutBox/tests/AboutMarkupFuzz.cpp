// Reads any text as markup and lays it out in any width: nothing may crash,
// hang or reach undefined behaviour, and what comes out holds together.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "pack/QuickAboutBox/AboutTextLayout.h"

namespace {

// Aborts instead of using assert, so the checks also hold in builds with NDEBUG, and the fuzzer
// reports the abort as a crash.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // Zero and negative widths are included to reach the rule of at least one character a line.
    // The numbers are drawn first because the text takes all the bytes that remain.
    const int width = input.ConsumeIntegralInRange<int>(-5, 400);
    const int charWidth = input.ConsumeIntegralInRange<int>(0, 30);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const TMarkup markup = ParseMarkup(text);
    for (const TMarkupRun& run : markup.Runs) {
        Check(!run.Text.empty());
        Check(run.Link >= -1 && run.Link < static_cast<int>(markup.Links.size()));
    }
    for (const std::string& address : markup.Links)
        Check(IsOpenableAddress(address));
    // Even a link without text, which shows its address, adds nothing: its tag already held that
    // address.
    Check(markup.PlainText().size() <= text.size());

    // Bold is one pixel a byte wider, so runs of different styles differ in width.
    const TTextLayout layout = LayoutMarkup(markup, width, [charWidth](const TMarkupRun& run, std::string_view t) {
        return static_cast<int>(t.size()) * (run.Bold ? charWidth + 1 : charWidth);
    });
    // The line of the piece before; a piece may stay on it or go further down, never back up.
    int line = 0;
    for (const TPlacedPiece& p : layout.Pieces) {
        Check(p.Run >= 0 && p.Run < static_cast<int>(markup.Runs.size()));
        const std::string& runText = markup.Runs[static_cast<std::size_t>(p.Run)].Text;
        Check(p.Length > 0 && p.Begin + p.Length <= runText.size());
        Check(p.Line >= line && p.Line < layout.LineCount);
        Check(p.X >= 0 && p.Width >= 0);
        line = p.Line;
    }
    return 0;
}
