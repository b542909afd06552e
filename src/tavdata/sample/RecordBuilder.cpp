/*
 * Writes fields into a fixed-length record of CP932 bytes. Text is converted from UTF-8 and cut on
 * a character boundary, numbers are zero-padded, and every writer ends in raw. raw never grows the
 * record and drops a field that starts past its end.
 */
#include "tavdata/sample/RecordBuilder.h"

#include <algorithm>
#include <cstdio>

#include "core/text/Cp932.h"

namespace sv::demo {

namespace {
// Length of the CP932 character starting with byte b.
std::size_t charBytes(unsigned char b) {
  // Lead bytes 0x81–0x9F and 0xE0–0xFC start two-byte characters; every other byte, half-width
  // katakana included, stands alone.
  return ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
}
}  // namespace

std::string cp932Cut(std::string_view utf8, std::size_t width) {
  const std::string bytes = utf8ToCp932(utf8);
  std::size_t used = 0;
  while (used < bytes.size()) {
    const std::size_t n = charBytes(static_cast<unsigned char>(bytes[used]));
    // The loop stops before a character that would cross width. Example: width 5 over three
    // double-byte characters keeps 4 bytes.
    if (used + n > width) break;
    used += n;
  }
  return bytes.substr(0, used);
}

RecordBuilder& RecordBuilder::raw(std::size_t offset, std::string_view bytes, std::size_t width) {
  if (offset >= bytes_.size()) return *this;
  // The write is clipped to the shortest of the given bytes, the width and the rest of the record.
  const std::size_t n = std::min({bytes.size(), width, bytes_.size() - offset});
  bytes_.replace(offset, n, bytes.substr(0, n));
  return *this;
}

RecordBuilder& RecordBuilder::text(std::size_t offset, std::size_t width, std::string_view utf8) {
  std::string b = cp932Cut(utf8, width);
  b.resize(width, ' ');
  return raw(offset, b, width);
}

RecordBuilder& RecordBuilder::right(std::size_t offset, std::size_t width, std::string_view utf8) {
  std::string b = cp932Cut(utf8, width);
  // cp932Cut never returns more than width bytes, so the pad count cannot underflow.
  b.insert(0, width - b.size(), ' ');
  return raw(offset, b, width);
}

RecordBuilder& RecordBuilder::number(std::size_t offset, std::size_t width, long long value) {
  char buf[32];
  // A negative value takes one place for the sign, e.g. width 3 and -5 give "-05". An overlong
  // result keeps its last width characters, e.g. 123 in width 2 gives "23".
  if (value < 0)
    std::snprintf(buf, sizeof buf, "-%0*lld", static_cast<int>(width > 1 ? width - 1 : 0), -value);
  else
    std::snprintf(buf, sizeof buf, "%0*lld", static_cast<int>(width), value);
  std::string s = buf;
  if (s.size() > width) s = s.substr(s.size() - width);
  return raw(offset, s, width);
}

RecordBuilder& RecordBuilder::signedChange(std::size_t offset, long long value) {
  if (value == 0) return raw(offset, "000", 3);
  char buf[8];
  // The magnitude is capped at 99, so -150 is written "-99".
  const long long mag = std::min(99LL, value < 0 ? -value : value);
  std::snprintf(buf, sizeof buf, "%c%02lld", value < 0 ? '-' : '+', mag);
  return raw(offset, buf, 3);
}

}  // namespace sv::demo
