// The texts of the segment display: what the Value writer keeps of a written
// text, and how a text splits into cell characters and decimal marks.
#pragma once

#include <string>
#include <string_view>

// What the Value writer keeps of a text: 'a'..'z' raised to capitals; the empty
// text when any character is outside '0'..'9', 'A'..'Z', ':', '-', '.', ' ';
// one final '.' dropped.
std::string FilterValue(std::string_view text);

// One character per cell and one mark per cell ('.' when a point was written
// just before the cell's character, else ' '). Two points in a row put a
// blank cell between them; a point at the end marks no cell.
void SplitDots(std::string_view Text, std::string& Chars, std::string& Marks);
