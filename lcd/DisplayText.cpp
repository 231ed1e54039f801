#include "lcd/DisplayText.h"

namespace {

bool IsDisplayable(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == ':' || c == '-' || c == '.' || c == ' ';
}

}  // namespace

std::string FilterValue(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    for (char c : result)
        if (!IsDisplayable(c))
            return {};
    if (!result.empty() && result.back() == '.')
        result.pop_back();
    return result;
}

void SplitDots(std::string_view Text, std::string& Chars, std::string& Marks)
{
    Chars.clear();
    Marks.clear();
    bool pointPending = false;
    for (char c : Text) {
        if (c != '.') {
            Chars += c;
            Marks += pointPending ? '.' : ' ';
            pointPending = false;
        } else {
            if (pointPending) {
                Chars += ' ';
                Marks += '.';
            }
            pointPending = true;
        }
    }
}
