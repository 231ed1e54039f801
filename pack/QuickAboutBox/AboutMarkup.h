// The about box's text markup (no Windows header).
//
//   [b]bold[/b]                         bold
//   [i]italic[/i]                       italic
//   [url=https://host/page]text[/url]   a link to a web page
//   [mail=name@host]text[/mail]         a link that writes an e-mail
//   [[                                  a literal "["
//   a line break ("\n")                 breaks the line
//
// Tag names are read without regard to case. Tags nest properly
// ([b][i]x[/i][/b]); a link holds no other link. A link without text shows
// its address. An address runs to the next "]" and holds no "[" and no line
// break. Only https: and mailto: addresses are links; a link to anything
// else shows as plain text and is never opened.
//
// Whatever is not well-formed markup shows as written, as plain text: an
// unknown tag ([x], [url] without an address), a tag without its partner, a
// closing tag that does not close the innermost open tag, a "]" on its own.
// No input is an error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One stretch of text in one style.
struct TMarkupRun {
    std::string Text;   // UTF-8; "\n" breaks the line
    bool Bold = false;
    bool Italic = false;
    int Link = -1;      // index into TMarkup::Links, -1 for plain text

    friend bool operator==(const TMarkupRun&, const TMarkupRun&) = default;
};

struct TMarkup {
    std::vector<TMarkupRun> Runs;    // no empty run; neighbours differ in style
    std::vector<std::string> Links;  // the addresses, each openable

    // The text without its markup, as it reads.
    std::string PlainText() const;
    bool Empty() const { return Runs.empty(); }
};

TMarkup ParseMarkup(std::string_view text);

// One run of plain text, or, when the address is openable, one link with
// that address.
TMarkup LinkMarkup(std::string_view text, std::string_view address);

// Whether the system may be asked to open the address: "https://" or
// "mailto:" (in any case) and at least one more character, and no blank,
// control character or quote anywhere.
bool IsOpenableAddress(std::string_view address);
