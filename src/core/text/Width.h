#pragma once
// Half-width / full-width conversion: ASCII, digits, katakana with the voiced
// (゛) and semi-voiced (゜) marks. One table-driven routine shared by everything.
#include <string>
#include <string_view>

namespace sv {

// Full-width ASCII (U+FF01..FF5E), the ideographic space and katakana
// (with voiced marks split into two half-width characters) to half-width.
std::string toHalfWidth(std::string_view utf8);
// Half-width ASCII and half-width katakana (joining a following voiced or
// semi-voiced mark) to full-width.
std::string toFullWidth(std::string_view utf8);

}  // namespace sv
