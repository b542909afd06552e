/*
 * Reads single records out of files of fixed-length records, counts those records, and provides
 * the small text helpers that the race card and odds record classes use for their fields. Each
 * call to readFixedRecord opens its own FixedRecordFile, so no state is kept between calls.
 * RecordBlock reads one 53-byte block at fixed inner offsets: date 0–7, time 8–11, horse name
 * 12–41, weight 42–44 and jockey 45–52.
 */
#include "tavdata/records/RecordFile.h"

#include <cmath>
#include <cstdio>

#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "platform/Files.h"

namespace sv {

std::optional<std::string> readFixedRecord(const std::string& path, std::size_t recordLength,
                                           long long index) {
  return FixedRecordFile(path, recordLength).read(index);
}

long long fixedRecordCount(const std::string& path, std::size_t recordLength) {
  FixedRecordFile file(path, recordLength);
  const long long size = file.size();
  // A zero record length returns 0 before the division. A file that is unopened or empty also
  // returns 0.
  if (!file.isOpen() || recordLength == 0 || size <= 0) return 0;
  const long long len = static_cast<long long>(recordLength);
  // Rounded to the nearest whole number, halves to even as the classic division did.
  long long whole = size / len, rest = size % len;
  // With len 10, size 25 gives whole 2 and rest 5. That is an exact half on an even count, so the
  // result stays 2. Size 35 gives 3 and rest 5, which rounds up to 4.
  if (rest * 2 > len || (rest * 2 == len && whole % 2 == 1)) ++whole;
  return whole;
}

namespace rec {

std::string lastChar(std::string_view text) {
  return charRight(text, 1);
}

std::string plainNum(std::string_view text) {
  return plainNumber(leadingNumber(text));
}

std::string hexOf(std::string_view text) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%llX",
                static_cast<unsigned long long>(std::llabs(leadingInteger(text))));  // never LLONG_MIN
  return buf;
}

std::string thousands(long long value) {
  // Negated as unsigned: -LLONG_MIN does not fit a long long.
  std::string digits = std::to_string(value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                : static_cast<unsigned long long>(value));
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma is written before each digit that has a multiple of three digits left. For "1234567"
    // that happens at i=1 (6 left) and i=4 (3 left), giving "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

std::string slashedDate(std::string_view d) {
  // "20020105" gives "2002/01/05".
  return charMid(d, 0, 4) + "/" + charMid(d, 4, 2) + "/" + charMid(d, 6, 2);
}

std::string dottedThird(std::string_view text) {
  return charLeft(text, 2) + "." + charMid(text, 2, 1);
}

std::string RecordBlock::Date() const {
  return slashedDate(field(record, offset, 8));
}
std::string RecordBlock::Time() const {
  return field(record, offset + 8, 4);
}
std::string RecordBlock::Bamei() const {
  // The 30-byte field is cut to 30 characters, not bytes.
  return charLeft(field(record, offset + 12, 30), 30);
}
std::string RecordBlock::Kinryo() const {
  return dottedThird(field(record, offset + 42, 3));
}
std::string RecordBlock::Kisi() const {
  // The 8-byte jockey field is cut to its first four characters.
  return charLeft(field(record, offset + 45, 8), 4);
}

std::string kinryoText(std::string_view text) {
  // Only a third character of "0" drops the decimal part. Any other digit keeps the dotted form
  // from dottedThird.
  if (charMid(text, 2, 1) == "0") return charLeft(text, 2);
  return dottedThird(text);
}

}  // namespace rec
}  // namespace sv
