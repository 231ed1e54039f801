/*
 * Breaks marked-up text into placed pieces in one pass over its runs. Lay gathers a word's spans
 * in word_, which may come from several runs, and the blanks before it in blanks_. A blank, a line
 * break or the end of the text hands the word to EndWord, which picks the line and passes the
 * spans to Place, or to PlaceBroken when the word is wider than a line. x_, line_ and lineUsed_
 * are the cursor these steps share, and NewLine moves it to the next line.
 */
#include "pack/QuickAboutBox/AboutTextLayout.h"

#include <algorithm>

namespace {

// The bytes of the UTF-8 character at text[i]; a broken sequence counts
// byte by byte, and none reaches past the end.
std::size_t CharLength(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    // A lead byte of 0xC3 expects two bytes, 0xE2 three and 0xF0 four; ASCII and a stray
    // continuation byte count as one.
    const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t length = 1;
    while (length < expected && i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// Good for a single Lay, which moves the result out. markup and measure are held by reference, so
// both must outlive the object.
class TLayouter {
public:
    TLayouter(const TMarkup& markup, int width, const TMeasureText& measure)
        : markup_(markup), width_(width), measure_(measure)
    {
    }

    TTextLayout Lay()
    {
        bool any = false;
        for (std::size_t r = 0; r < markup_.Runs.size(); ++r) {
            const std::string_view text = markup_.Runs[r].Text;
            any = any || !text.empty();
            std::size_t i = 0;
            while (i < text.size()) {
                if (text[i] == '\n') {
                    EndWord();
                    NewLine();
                    ++i;
                } else if (text[i] == ' ') {
                    EndWord();
                    const std::size_t end = std::min(text.find_first_not_of(' ', i), text.size());
                    // Blanks on a line that holds nothing yet are dropped here. Blanks at a line's
                    // end wait in blanks_ and are not placed unless a word follows on that line.
                    if (lineUsed_)
                        blanks_.Add(Measured(static_cast<int>(r), i, end - i));
                    i = end;
                } else {
                    const std::size_t end = std::min(text.find_first_of(" \n", i), text.size());
                    word_.Add(Measured(static_cast<int>(r), i, end - i));
                    i = end;
                }
            }
        }
        // The last word has no blank after it to end it. "a\n" counts two lines, and a text of
        // blanks alone counts one line without pieces.
        EndWord();
        layout_.LineCount = any ? line_ + 1 : 0;
        return std::move(layout_);
    }

private:
    struct TSpan {
        int Run;
        std::size_t Begin;
        std::size_t Length;
        int Width;
    };
    struct TSpans {
        std::vector<TSpan> Items;
        int Width = 0;
        void Add(const TSpan& s)
        {
            Items.push_back(s);
            Width += s.Width;
        }
        void Clear()
        {
            Items.clear();
            Width = 0;
        }
    };

    int Measure(int run, std::size_t begin, std::size_t length) const
    {
        const TMarkupRun& r = markup_.Runs[static_cast<std::size_t>(run)];
        // A negative measure counts as zero, so x_ never moves back.
        return std::max(0, measure_(r, std::string_view(r.Text).substr(begin, length)));
    }
    TSpan Measured(int run, std::size_t begin, std::size_t length) const
    {
        return TSpan{run, begin, length, Measure(run, begin, length)};
    }

    void NewLine()
    {
        ++line_;
        x_ = 0;
        lineUsed_ = false;
        blanks_.Clear();
    }

    // Puts the word gathered so far on this line, or on the next.
    void EndWord()
    {
        // Blanks split over two runs come here with no word between them; returning early keeps
        // the first part in blanks_.
        if (word_.Items.empty())
            return;
        // With width_ 100, x_ 60 and a blank of 5, a word of 35 ends at 100 and stays, while one
        // of 40 goes to the next line and NewLine drops the blank.
        if (lineUsed_ && x_ + blanks_.Width + word_.Width > width_)
            NewLine();
        for (const TSpan& s : blanks_.Items)
            Place(s);
        blanks_.Clear();
        // Decided once for the whole word, since placing its spans moves x_. It is false only at
        // the start of an empty line, for a word wider than width_.
        const bool fits = x_ + word_.Width <= width_;
        for (const TSpan& s : word_.Items)
            fits ? Place(s) : PlaceBroken(s);
        word_.Clear();
    }

    void Place(const TSpan& s)
    {
        // PlaceBroken hands over an empty part when a span's first character no longer fits on a
        // used line.
        if (s.Length == 0)
            return;
        // A span that goes on where the last one ended extends it.
        if (!layout_.Pieces.empty()) {
            TPlacedPiece& last = layout_.Pieces.back();
            // In one run "ab cd", spans of 20, 5 and 20 become one piece of width 45. The line
            // test keeps a word broken over two lines in separate pieces.
            if (last.Run == s.Run && last.Line == line_ && last.Begin + last.Length == s.Begin) {
                last.Length += s.Length;
                last.Width += s.Width;
                x_ += s.Width;
                return;
            }
        }
        layout_.Pieces.push_back(TPlacedPiece{s.Run, s.Begin, s.Length, x_, s.Width, line_});
        x_ += s.Width;
        lineUsed_ = true;
    }

    // A word too wide for any line: as many characters a line as fit, at
    // least one.
    void PlaceBroken(const TSpan& s)
    {
        const std::string_view text = markup_.Runs[static_cast<std::size_t>(s.Run)].Text;
        TSpan part{s.Run, s.Begin, 0, 0};
        const std::size_t end = s.Begin + s.Length;
        for (std::size_t i = s.Begin; i < end;) {
            const std::size_t n = std::min(CharLength(text, i), end - i);
            const int w = Measure(s.Run, i, n);
            // With width_ 25 and characters of 10, "abcde" becomes "ab", "cd" and "e". An empty
            // line takes its first character whatever its width, so the loop moves on even when
            // width_ is zero or negative.
            if ((lineUsed_ || part.Length > 0) && x_ + part.Width + w > width_) {
                Place(part);
                NewLine();
                part = TSpan{s.Run, i, 0, 0};
            }
            part.Length += n;
            part.Width += w;
            i += n;
        }
        Place(part);
    }

    const TMarkup& markup_;
    const int width_;
    const TMeasureText& measure_;
    TTextLayout layout_;
    TSpans word_;    // the word being read, not placed yet
    TSpans blanks_;  // the blanks before it
    int line_ = 0;
    int x_ = 0;
    bool lineUsed_ = false;
};

}  // namespace

// measure may see the same bytes twice: once for the word and, if that is too wide, again for each
// character.
TTextLayout LayoutMarkup(const TMarkup& markup, int width, const TMeasureText& measure)
{
    return TLayouter(markup, width, measure).Lay();
}
