/*
 * Finds the address of a help-menu page, where a configured entry overrides the built-in one, and
 * hands only openable addresses to the opener.
 */
#include "betting/Links.h"

namespace sv {

std::string linkAddress(int index, const LinkAddresses& configured) {
  // An index out of range yields an empty address, so linkAvailable and OpenLink turn it down.
  if (index < 0 || index >= static_cast<int>(kOutsideLinkCount)) return {};
  const auto i = static_cast<std::size_t>(index);
  if (!configured[i].empty()) return configured[i];
  return std::string(kOutsideLinks[i].address);
}

bool linkAvailable(int index, const LinkAddresses& configured) {
  const std::string address = linkAddress(index, configured);
  return !address.empty() && isOpenableAddress(address);
}

bool OpenLink(int index, UrlOpener& opener, const LinkAddresses& configured) {
  if (!linkAvailable(index, configured)) return false;
  return opener.openUrl(linkAddress(index, configured));
}

}  // namespace sv
