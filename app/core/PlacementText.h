// The stored text of a window placement: numbers, each followed by a
// delimiter ("0 1 0 0 0 0 421 164 1112 716 " with a blank).
//
//   ReadNextNumber      takes the next number off the front of the text
//   AddPlacementNumber  appends one number and the delimiter
//
// No Windows header: the text rules are tested on their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The most characters that the text keeps after a number has been taken off.
inline constexpr std::size_t kPlacementTextKeep = 255;

// The token before the first Delimiter, converted as a whole (StrToIntDef);
// Default when it is empty or no number. Text becomes what follows that
// delimiter, cut to kPlacementTextKeep characters. Without a delimiter the
// token is the whole text and Text stays as it is, so that every later read
// gives the same number again. An empty Delimiter never occurs in a text.
std::int32_t ReadNextNumber(std::string& Text, std::int32_t Default, std::string_view Delimiter);

// Text followed by Number in signed decimal and then Delimiter.
std::string AddPlacementNumber(const std::string& Text, std::int32_t Number, std::string_view Delimiter);
