// How the framework compares the names of components, classes, properties,
// handlers and identifier values: ASCII letters without regard to case,
// every other byte as it is (names are UTF-8, and folding single bytes of a
// multibyte character would make different names equal).
//
//   FoldName   the name with 'A'..'Z' lowered: the key of a map by name
//   SameName   whether two texts name the same thing
#pragma once

#include <string>
#include <string_view>

std::string FoldName(std::string_view name);
bool SameName(std::string_view a, std::string_view b) noexcept;
