// Text crosses into Windows as UTF-16: the program keeps its texts as UTF-8
// std::string and converts at the API boundary.
#pragma once

#include <string>
#include <string_view>

std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);
