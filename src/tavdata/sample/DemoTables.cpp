/*
 * Lookups and text helpers over the demo tables: courses by code, horse names built from two
 * parts, and zero-padded numbers.
 */
#include "tavdata/sample/DemoTables.h"

#include <cstdio>
#include <iterator>

namespace sv::demo::detail {

const Course& courseByCode(const std::string& code) {
  for (const auto& c : kCourses)
    if (code == c.code) return c;
  // An unknown code falls back to the first course.
  return kCourses[0];
}

std::string horseName(DemoRng& rng) {
  std::string name = kNamePrefixes[rng.range(0, std::size(kNamePrefixes) - 1)];
  name += kNameSuffixes[rng.range(0, std::size(kNameSuffixes) - 1)];
  // Nine characters at most (each katakana here is three UTF-8 bytes).
  if (name.size() > 27) name.resize(27);
  return name;
}

std::string digits(long long value, int width) {
  char buf[32];
  // digits(7, 3) gives 007.
  std::snprintf(buf, sizeof buf, "%0*lld", width, value);
  return buf;
}

}  // namespace sv::demo::detail
