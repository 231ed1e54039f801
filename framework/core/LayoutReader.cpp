#include "framework/core/LayoutReader.h"

#include "framework/core/Names.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_set>
#include <utility>

namespace {

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexDigit(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
}

void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length of the well-formed UTF-8 sequence (of two or more bytes) at the
// start of s, or 0: no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view s)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

struct Token {
    enum class Kind { End, Name, Integer, Text, Symbol };

    Kind kind = Kind::End;
    int line = 1;
    char symbol = 0;          // Symbol: one of { } = . [ ] ,
    std::string text;         // Name, Text
    std::int64_t integer = 0; // Integer
    bool hexadecimal = false;
};

std::string Describe(const Token& t)
{
    switch (t.kind) {
    case Token::Kind::End:
        return "the end of the text";
    case Token::Kind::Name:
        return "'" + t.text + "'";
    case Token::Kind::Integer:
        return "a number";
    case Token::Kind::Text:
        return "a text";
    case Token::Kind::Symbol:
        break;
    }
    return std::string("'") + t.symbol + "'";
}

class Reader {
public:
    Reader(std::string_view text, const std::string& source) : text_(text), source_(source)
    {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF")
            pos_ = 3;
    }

    TLayoutNode ReadRoot()
    {
        if (text_.size() > kMaxLayoutSize)
            Fail(1, "the layout is larger than " + std::to_string(kMaxLayoutSize) + " bytes");
        TLayoutNode root = ReadComponent(Next(), 1, "");
        const Token& after = Next();
        if (after.kind != Token::Kind::End)
            Fail(after.line, "unexpected " + Describe(after) + " after the end of the layout");
        return root;
    }

private:
    [[noreturn]] void Fail(int line, std::string what) const
    {
        throw ELayoutError(source_, line, path_, std::move(what));
    }

    // The block whose class name is `first`.
    TLayoutNode ReadComponent(Token first, int depth, const std::string& parentPath)
    {
        if (depth > kMaxLayoutDepth)
            Fail(first.line, "components nested more than " + std::to_string(kMaxLayoutDepth) + " deep");
        if (first.kind != Token::Kind::Name)
            Fail(first.line, "expected a class name, found " + Describe(first));
        TLayoutNode node;
        node.className = std::move(first.text);
        node.line = first.line;
        Token name = Next();
        if (name.kind != Token::Kind::Name)
            Fail(name.line, "expected the component's name after " + node.className + ", found " + Describe(name));
        node.name = std::move(name.text);
        const std::string path = parentPath.empty() ? node.name : parentPath + "." + node.name;
        path_ = path;
        ExpectSymbol('{', "after the component's name");

        std::unordered_set<std::string> seen;  // folded property names
        for (;;) {
            Token t = Next();
            if (IsSymbol(t, '}'))
                break;
            if (t.kind != Token::Kind::Name)
                Fail(t.line, "expected a property, a component or '}', found " + Describe(t));
            const Token& ahead = Peek();
            if (ahead.kind == Token::Kind::Name) {
                node.children.push_back(ReadComponent(std::move(t), depth + 1, path));
                path_ = path;
                continue;
            }
            if (!node.children.empty())
                Fail(t.line, "property " + t.text + " after a child component: properties come first");
            TLayoutProperty prop = ReadProperty(std::move(t));
            if (!seen.insert(FoldName(prop.Name())).second)
                Fail(prop.line, "property " + prop.Name() + " given twice");
            node.properties.push_back(std::move(prop));
        }
        return node;
    }

    TLayoutProperty ReadProperty(Token first)
    {
        TLayoutProperty prop;
        prop.line = first.line;
        prop.path.push_back(std::move(first.text));
        while (IsSymbol(Peek(), '.')) {
            Next();
            Token part = Next();
            if (part.kind != Token::Kind::Name)
                Fail(part.line, "expected a property name after '.', found " + Describe(part));
            if (prop.path.size() == kMaxPropertyPath)
                Fail(part.line, "property name with more than " + std::to_string(kMaxPropertyPath) + " parts");
            prop.path.push_back(std::move(part.text));
        }
        ExpectSymbol('=', "after " + prop.Name());
        prop.value = ReadValue(prop.Name());
        return prop;
    }

    TLayoutValue ReadValue(const std::string& propName)
    {
        Token t = Next();
        TLayoutValue v;
        v.line = t.line;
        switch (t.kind) {
        case Token::Kind::Integer:
            v.kind = TLayoutValue::Kind::Integer;
            v.integer = t.integer;
            v.hexadecimal = t.hexadecimal;
            return v;
        case Token::Kind::Text:
            v.kind = TLayoutValue::Kind::Text;
            v.text = std::move(t.text);
            return v;
        case Token::Kind::Name:
            if (SameName(t.text, "true") || SameName(t.text, "false")) {
                v.kind = TLayoutValue::Kind::Boolean;
                v.boolean = SameName(t.text, "true");
            } else if (SameName(t.text, "image") && Peek().kind == Token::Kind::Text) {
                v.kind = TLayoutValue::Kind::Image;
                v.text = Next().text;
                if (v.text.empty())
                    Fail(v.line, "image without a resource name");
            } else {
                v.kind = TLayoutValue::Kind::Identifier;
                v.text = std::move(t.text);
            }
            return v;
        case Token::Kind::Symbol:
            if (t.symbol == '[') {
                v.kind = TLayoutValue::Kind::Set;
                ReadSetItems(v.items);
                return v;
            }
            break;
        case Token::Kind::End:
            break;
        }
        Fail(t.line, "expected a value for " + propName + ", found " + Describe(t));
    }

    // After '[': names separated by commas, up to ']'.
    void ReadSetItems(std::vector<std::string>& items)
    {
        if (IsSymbol(Peek(), ']')) {
            Next();
            return;
        }
        for (;;) {
            Token item = Next();
            if (item.kind != Token::Kind::Name)
                Fail(item.line, "expected a name in the set, found " + Describe(item));
            items.push_back(std::move(item.text));
            Token sep = Next();
            if (IsSymbol(sep, ']'))
                return;
            if (!IsSymbol(sep, ','))
                Fail(sep.line, "expected ',' or ']' in the set, found " + Describe(sep));
        }
    }

    static bool IsSymbol(const Token& t, char c) { return t.kind == Token::Kind::Symbol && t.symbol == c; }

    void ExpectSymbol(char c, const std::string& where)
    {
        Token t = Next();
        if (!IsSymbol(t, c))
            Fail(t.line, std::string("expected '") + c + "' " + where + ", found " + Describe(t));
    }

    const Token& Peek()
    {
        if (!peeked_) {
            peeked_ = Lex();
        }
        return *peeked_;
    }

    Token Next()
    {
        if (peeked_) {
            Token t = std::move(*peeked_);
            peeked_.reset();
            return t;
        }
        return Lex();
    }

    // ---- tokens ----

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Cur() const { return text_[pos_]; }

    void SkipBlanksAndComments()
    {
        while (!AtEnd()) {
            const char c = Cur();
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                while (!AtEnd() && Cur() != '\n')
                    ++pos_;
            } else {
                return;
            }
        }
    }

    Token Lex()
    {
        SkipBlanksAndComments();
        Token t;
        t.line = line_;
        if (AtEnd())
            return t;
        const char c = Cur();
        if (IsLetter(c)) {
            t.kind = Token::Kind::Name;
            const std::size_t start = pos_;
            while (!AtEnd() && (IsLetter(Cur()) || IsDigit(Cur())))
                ++pos_;
            if (pos_ - start > kMaxNameLength)
                Fail(line_, "name longer than " + std::to_string(kMaxNameLength) + " characters");
            t.text = std::string(text_.substr(start, pos_ - start));
        } else if (IsDigit(c) || c == '$' || c == '-') {
            LexInteger(t);
        } else if (c == '"') {
            t.kind = Token::Kind::Text;
            LexText(t.text);
        } else if (c == '{' || c == '}' || c == '=' || c == '.' || c == '[' || c == ']' || c == ',') {
            t.kind = Token::Kind::Symbol;
            t.symbol = c;
            ++pos_;
        } else {
            const auto code = static_cast<unsigned char>(c);
            static constexpr char kHex[] = "0123456789ABCDEF";
            Fail(line_, std::string("unexpected character (byte $") + kHex[code >> 4] + kHex[code & 15] + ")");
        }
        return t;
    }

    void LexInteger(Token& t)
    {
        t.kind = Token::Kind::Integer;
        const bool negative = Cur() == '-';
        if (negative)
            ++pos_;
        int base = 10;
        if (!AtEnd() && Cur() == '$') {
            base = 16;
            ++pos_;
            t.hexadecimal = true;
        }
        // The magnitude may reach 2^63 only for a negative number.
        const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1u : 0u);
        std::uint64_t magnitude = 0;
        std::size_t digits = 0;
        while (!AtEnd()) {
            const int d = base == 16 ? HexDigit(Cur()) : (IsDigit(Cur()) ? Cur() - '0' : -1);
            if (d < 0)
                break;
            if (magnitude > (limit - static_cast<std::uint64_t>(d)) / static_cast<std::uint64_t>(base))
                Fail(line_, "number out of range");
            magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
            ++digits;
            ++pos_;
        }
        if (digits == 0 || (!AtEnd() && (IsLetter(Cur()) || IsDigit(Cur()))))
            Fail(line_, "malformed number");
        if (!negative)
            t.integer = static_cast<std::int64_t>(magnitude);
        else if (magnitude == limit)
            t.integer = std::numeric_limits<std::int64_t>::min();
        else
            t.integer = -static_cast<std::int64_t>(magnitude);
    }

    // At the opening quote.
    void LexText(std::string& out)
    {
        const int startLine = line_;
        ++pos_;
        for (;;) {
            if (AtEnd() || Cur() == '\n')
                Fail(startLine, "text without its closing quote");
            const char c = Cur();
            const auto code = static_cast<unsigned char>(c);
            if (c == '"') {
                ++pos_;
                return;
            }
            if (c == '\\') {
                LexEscape(out);
            } else if (code < 0x20 || code == 0x7F) {
                Fail(line_, "control character in a text (write it as an escape)");
            } else if (code < 0x80) {
                out += c;
                ++pos_;
            } else {
                const std::size_t n = Utf8SequenceLength(text_.substr(pos_));
                if (n == 0)
                    Fail(line_, "text that is not valid UTF-8");
                out.append(text_.substr(pos_, n));
                pos_ += n;
            }
        }
    }

    // At the backslash.
    void LexEscape(std::string& out)
    {
        ++pos_;
        if (AtEnd())
            Fail(line_, "text without its closing quote");
        const char c = Cur();
        ++pos_;
        switch (c) {
        case '"':
        case '\\':
            out += c;
            return;
        case 'n':
            out += '\n';
            return;
        case 't':
            out += '\t';
            return;
        case 'u':
            break;
        default:
            Fail(line_, c > ' ' && c < 0x7F ? std::string("unknown escape \\") + c : std::string("unknown escape"));
        }
        if (AtEnd() || Cur() != '{')
            Fail(line_, "expected '{' after \\u");
        ++pos_;
        std::uint32_t cp = 0;
        int digits = 0;
        while (!AtEnd() && HexDigit(Cur()) >= 0) {
            if (++digits > 6)
                Fail(line_, "more than 6 hex digits in \\u{...}");
            cp = cp * 16 + static_cast<std::uint32_t>(HexDigit(Cur()));
            ++pos_;
        }
        if (digits == 0 || AtEnd() || Cur() != '}')
            Fail(line_, "malformed \\u{...} escape");
        ++pos_;
        if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            Fail(line_, "\\u{...} escape that is not a character");
        AppendUtf8(out, cp);
    }

    std::string_view text_;
    const std::string& source_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::optional<Token> peeked_;
    std::string path_;  // the block being read, for errors
};

std::string ComposeMessage(const std::string& source, int line, const std::string& path, const std::string& what)
{
    std::string m = line > 0 ? source + "(" + std::to_string(line) + "): " : source + ": ";
    if (!path.empty())
        m += path + ": ";
    return m + what;
}

}  // namespace

std::string TLayoutProperty::Name() const
{
    std::string joined;
    for (const std::string& part : path) {
        if (!joined.empty())
            joined += '.';
        joined += part;
    }
    return joined;
}

ELayoutError::ELayoutError(std::string source, int line, std::string path, std::string what)
    : Exception(ComposeMessage(source, line, path, what)),
      source_(std::move(source)),
      line_(line),
      path_(std::move(path)),
      what_(std::move(what))
{
}

TLayoutNode ReadLayout(std::string_view text, const std::string& sourceName)
{
    return Reader(text, sourceName).ReadRoot();
}
