/*
 * Routes an archive to a settings folder slot by lower-casing its name and matching the pattern
 * built from its first character and last three characters, with a separate two-character prefix
 * test for jockey and trainer archives.
 */
#include "tavdata/unpack/ArchiveRouting.h"

#include <string>

namespace sv::unpack {
namespace {

// Only ASCII A to Z change, so other bytes pass through as they are.
char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower(c);
  return out;
}

}  // namespace

std::optional<int> archiveTargetDir(std::string_view fileName) {
  if (fileName.empty()) return std::nullopt;
  const std::string name = lowered(fileName);
  // first character + "*." + last three characters
  const std::string pattern = name.substr(0, 1) + "*." + name.substr(name.size() >= 3 ? name.size() - 3 : 0);
  // "H020105.LZH" lowers to "h020105.lzh", giving "h*.lzh".
  if (pattern == "h*.lzh" || pattern == "b*.lzh") return kDirRaceCards;
  if (pattern == "i*.lzh" || pattern == "a*.lzh" || pattern == "k*.lzh") return kDirResults;
  if (pattern == "j*.lzh") return kDirForecastOdds;
  // "lb020105.lzh" has the pattern "l*.lzh", which none of the tests above match, so only this
  // prefix test routes it.
  if ((name.rfind("lb", 0) == 0 || name.rfind("mb", 0) == 0) && name.size() >= 6 &&
      name.compare(name.size() - 4, 4, ".lzh") == 0)
    return kDirJockeysTrainers;
  if (pattern == "d*.lzh" || pattern == "e*.lzh") return kDirOther;
  return std::nullopt;
}

}  // namespace sv::unpack
