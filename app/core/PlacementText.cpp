#include "app/core/PlacementText.h"

#include "framework/rtl/NumberText.h"

namespace {

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `count` characters of a UTF-8 text. A character is a lead byte
// and up to three continuation bytes; any other byte counts on its own, so the
// result never holds more than four bytes a character.
std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    std::size_t seen = 0;
    int tail = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 0 || !IsContinuationByte(text[i]) || tail == 3) {
            if (seen == count)
                return text.substr(0, i);
            ++seen;
            tail = 0;
        } else {
            ++tail;
        }
    }
    return text;
}

}  // namespace

std::int32_t ReadNextNumber(std::string& Text, std::int32_t Default, std::string_view Delimiter)
{
    const std::size_t at = Delimiter.empty() ? std::string::npos : Text.find(Delimiter);
    if (at == std::string::npos)
        return StrToIntDef(Text, Default);
    const std::int32_t number = StrToIntDef(std::string_view(Text).substr(0, at), Default);
    Text = std::string(FirstCharacters(std::string_view(Text).substr(at + Delimiter.size()), kPlacementTextKeep));
    return number;
}

std::string AddPlacementNumber(const std::string& Text, std::int32_t Number, std::string_view Delimiter)
{
    std::string result = Text;
    result += IntToStr(Number);
    result += Delimiter;
    return result;
}
