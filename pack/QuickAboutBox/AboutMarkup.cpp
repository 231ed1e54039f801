#include "pack/QuickAboutBox/AboutMarkup.h"

#include <cstddef>
#include <utility>

namespace {

enum class TTag { Bold, Italic, Url, Mail };

struct TToken {
    enum class TKind { Text, Open, Close };
    TKind Kind = TKind::Text;
    TTag Tag = TTag::Bold;
    std::string_view Source;   // as written: the text, or the whole tag
    std::string_view Address;  // Open of Url or Mail
    bool Matched = false;      // a tag that has its partner
};

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i])
            return false;
    return true;
}

bool SameNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

bool IsLink(TTag tag)
{
    return tag == TTag::Url || tag == TTag::Mail;
}

// The tag that body (what stands between "[" and "]") names, if any.
bool ReadTag(std::string_view body, TToken& token)
{
    struct TName {
        std::string_view name;
        TToken::TKind kind;
        TTag tag;
    };
    static constexpr TName kPlain[] = {
        {"b", TToken::TKind::Open, TTag::Bold},    {"/b", TToken::TKind::Close, TTag::Bold},
        {"i", TToken::TKind::Open, TTag::Italic},  {"/i", TToken::TKind::Close, TTag::Italic},
        {"/url", TToken::TKind::Close, TTag::Url}, {"/mail", TToken::TKind::Close, TTag::Mail},
    };
    for (const TName& n : kPlain)
        if (SameNoCase(body, n.name)) {
            token.Kind = n.kind;
            token.Tag = n.tag;
            return true;
        }
    static constexpr TName kWithAddress[] = {
        {"url=", TToken::TKind::Open, TTag::Url},
        {"mail=", TToken::TKind::Open, TTag::Mail},
    };
    for (const TName& n : kWithAddress)
        if (StartsWithNoCase(body, n.name) && body.size() > n.name.size()) {
            token.Kind = n.kind;
            token.Tag = n.tag;
            token.Address = body.substr(n.name.size());
            return true;
        }
    return false;
}

std::vector<TToken> Tokenize(std::string_view text)
{
    std::vector<TToken> tokens;
    std::size_t textStart = 0;
    auto flushText = [&](std::size_t end) {
        if (end > textStart)
            tokens.push_back(TToken{TToken::TKind::Text, TTag::Bold, text.substr(textStart, end - textStart), {}, false});
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '[') {
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '[') {
            // "[[": the first bracket is the text, the second is dropped.
            flushText(i + 1);
            i += 2;
            textStart = i;
            continue;
        }
        const std::size_t close = text.find(']', i + 1);
        if (close != std::string_view::npos) {
            const std::string_view body = text.substr(i + 1, close - i - 1);
            TToken tag;
            if (body.find_first_of("[\n") == std::string_view::npos && ReadTag(body, tag)) {
                flushText(i);
                tag.Source = text.substr(i, close + 1 - i);
                tokens.push_back(tag);
                i = close + 1;
                textStart = i;
                continue;
            }
        }
        ++i;  // a "[" that opens no tag is text
    }
    flushText(text.size());
    return tokens;
}

// Pairs each closing tag with the innermost open one; a tag left without a
// partner stays unmatched, and so shows as text.
void MatchTags(std::vector<TToken>& tokens)
{
    std::vector<std::size_t> open;
    bool inLink = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        TToken& t = tokens[i];
        if (t.Kind == TToken::TKind::Open) {
            if (IsLink(t.Tag)) {
                if (inLink)
                    continue;
                inLink = true;
            }
            open.push_back(i);
        } else if (t.Kind == TToken::TKind::Close) {
            if (open.empty() || tokens[open.back()].Tag != t.Tag)
                continue;
            t.Matched = true;
            tokens[open.back()].Matched = true;
            if (IsLink(t.Tag))
                inLink = false;
            open.pop_back();
        }
    }
}

class TRunWriter {
public:
    explicit TRunWriter(TMarkup& markup) : markup_(markup) {}

    int Bold = 0;
    int Italic = 0;
    int Link = -1;

    void Write(std::string_view text)
    {
        std::string clean;
        clean.reserve(text.size());
        for (char c : text) {
            if (c == '\r')
                continue;
            const auto u = static_cast<unsigned char>(c);
            clean += (u < 0x20 && c != '\n') || u == 0x7F ? ' ' : c;
        }
        if (clean.empty())
            return;
        written_ = true;
        const TMarkupRun style{{}, Bold > 0, Italic > 0, Link};
        if (!markup_.Runs.empty()) {
            TMarkupRun& last = markup_.Runs.back();
            if (last.Bold == style.Bold && last.Italic == style.Italic && last.Link == style.Link) {
                last.Text += clean;
                return;
            }
        }
        markup_.Runs.push_back(style);
        markup_.Runs.back().Text = std::move(clean);
    }

    // Whether any text was written since the last call.
    bool TakeWritten() { return std::exchange(written_, false); }

private:
    TMarkup& markup_;
    bool written_ = false;
};

std::string LinkAddress(const TToken& open)
{
    std::string address(open.Address);
    if (open.Tag == TTag::Mail)
        address.insert(0, "mailto:");
    return address;
}

}  // namespace

std::string TMarkup::PlainText() const
{
    std::string text;
    for (const TMarkupRun& run : Runs)
        text += run.Text;
    return text;
}

TMarkup ParseMarkup(std::string_view text)
{
    std::vector<TToken> tokens = Tokenize(text);
    MatchTags(tokens);

    TMarkup markup;
    TRunWriter writer(markup);
    const TToken* openLink = nullptr;
    for (const TToken& t : tokens) {
        if (t.Kind == TToken::TKind::Text || !t.Matched) {
            writer.Write(t.Source);
            continue;
        }
        const int step = t.Kind == TToken::TKind::Open ? 1 : -1;
        switch (t.Tag) {
        case TTag::Bold: writer.Bold += step; break;
        case TTag::Italic: writer.Italic += step; break;
        case TTag::Url:
        case TTag::Mail:
            if (step > 0) {
                openLink = &t;
                const std::string address = LinkAddress(t);
                if (IsOpenableAddress(address)) {
                    writer.Link = static_cast<int>(markup.Links.size());
                    markup.Links.push_back(address);
                }
                writer.TakeWritten();
            } else {
                // A link without text shows its address.
                if (!writer.TakeWritten() && openLink)
                    writer.Write(openLink->Address);
                if (writer.Link >= 0 && (markup.Runs.empty() || markup.Runs.back().Link != writer.Link))
                    markup.Links.pop_back();
                writer.Link = -1;
                openLink = nullptr;
            }
            break;
        }
    }
    return markup;
}

TMarkup LinkMarkup(std::string_view text, std::string_view address)
{
    TMarkup markup;
    if (text.empty())
        return markup;
    TRunWriter writer(markup);
    if (IsOpenableAddress(address)) {
        writer.Link = 0;
        markup.Links.emplace_back(address);
    }
    writer.Write(text);
    if (markup.Runs.empty())
        markup.Links.clear();
    return markup;
}

bool IsOpenableAddress(std::string_view address)
{
    std::size_t scheme = 0;
    if (StartsWithNoCase(address, "https://"))
        scheme = 8;
    else if (StartsWithNoCase(address, "mailto:"))
        scheme = 7;
    if (scheme == 0 || address.size() <= scheme)
        return false;
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '"')
            return false;
    }
    return true;
}
