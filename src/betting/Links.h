#pragma once
// The outside pages of the help menu, in one place.
#include <array>
#include <string_view>

#include "platform/UrlOpener.h"

namespace sv {

struct OutsideLink {
  std::string_view menuCaption;
  std::string_view address;
};

// 0 the JRA site, 1 the TAV site, 2 the TAV forum, 3 the product's home page,
// 4 a new mail to the product's address.
inline constexpr std::array<OutsideLink, 5> kOutsideLinks = {{
    {"JRA", "https://www.jra.go.jp/"},
    {"TAV", "https://tav.example.jp/"},
    {"TAV Nifty", "https://tav.example.jp/forum/"},
    {"HomePage", "https://sorvanta.example.jp/"},
    {"E-Mail", "mailto:support@sorvanta.example.jp"},
}};

// OpenLink: hands the address of page `index` to the opener; any other index
// opens nothing. False when nothing was opened.
bool OpenLink(int index, UrlOpener& opener);

}  // namespace sv
