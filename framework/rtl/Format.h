// Formatting of the run-time library: what the program uses of it.
//
//   Format(format, {args...})
//
// Specifiers: "%%", and "%[-][width][.precision]d" for an integer (precision:
// at least that many digits, zero-padded on the left, so "%.2d" of 7 is
// "07") and "%[-][width]s" for a text; width pads with blanks, on the left
// or, with "-", on the right. A specifier that is malformed, lacks its
// argument or meets an argument of the other kind raises EConvertError;
// arguments left over are ignored.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

class TFormatArg {
public:
    template <class T>
        requires std::is_integral_v<T>
    TFormatArg(T value) : isText_(false), number_(static_cast<std::int64_t>(value))
    {
    }
    TFormatArg(std::string_view text) : isText_(true), text_(text) {}
    TFormatArg(const char* text) : isText_(true), text_(text) {}
    TFormatArg(const std::string& text) : isText_(true), text_(text) {}

    bool IsText() const { return isText_; }
    std::int64_t Number() const { return number_; }
    std::string_view Text() const { return text_; }

private:
    bool isText_;
    std::int64_t number_ = 0;
    std::string_view text_;
};

std::string Format(std::string_view format, std::initializer_list<TFormatArg> args);
