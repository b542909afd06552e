#include "betting/Links.h"

#include <string>

namespace sv {

bool OpenLink(int index, UrlOpener& opener) {
  if (index < 0 || index >= static_cast<int>(kOutsideLinks.size())) return false;
  return opener.openUrl(std::string(kOutsideLinks[static_cast<std::size_t>(index)].address));
}

}  // namespace sv
