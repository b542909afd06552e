#pragma once
// The outside pages of the help menu, in one place.
#include <array>
#include <string>
#include <string_view>

#include "platform/UrlOpener.h"

namespace sv {

struct OutsideLink {
  std::string_view menuCaption;
  std::string_view address;  // empty: not known yet, to be configured
};

inline constexpr std::size_t kOutsideLinkCount = 5;
using LinkAddresses = std::array<std::string, kOutsideLinkCount>;

// 0 the JRA site, 1 the TAV site, 2 the TAV forum, 3 the product's home page,
// 4 a new mail to the product's address. Only the JRA address is known; the
// others come from the Linux options file (Link1= .. Link4=).
inline constexpr std::array<OutsideLink, kOutsideLinkCount> kOutsideLinks = {{
    {"JRA", "https://www.jra.go.jp/"},
    {"TAV", ""},
    {"TAV Nifty", ""},
    {"HomePage", ""},
    {"E-Mail", ""},
}};

// The address of page index: the configured one when given, else the
// built-in one; empty when there is none or the index is out of range.
std::string linkAddress(int index, const LinkAddresses& configured = {});

// Whether page index has an address that may be opened.
bool linkAvailable(int index, const LinkAddresses& configured = {});

// OpenLink: hands the address of page `index` to the opener; an index or a
// page without an address opens nothing. False when nothing was opened.
bool OpenLink(int index, UrlOpener& opener, const LinkAddresses& configured = {});

}  // namespace sv
