#pragma once
// Fixed-length record files and the small text shapes their members share.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sv {

// Record index (from 1) of a file of fixed-length records. nullopt when the
// file is missing or unreadable, or when the record starts at or past the
// end of the file. A last record cut short is returned as far as it goes.
std::optional<std::string> readFixedRecord(const std::string& path, std::size_t recordLength,
                                           long long index);

// Number of records: the file length divided by the record length, rounded
// to the nearest whole number; 0 for a missing file.
long long fixedRecordCount(const std::string& path, std::size_t recordLength);

namespace rec {

// The last character of a text (in characters).
std::string lastChar(std::string_view text);
// The leading number of a text in plain decimal ("01" gives "1", blank gives "0").
std::string plainNum(std::string_view text);
// Upper-case hexadecimal of the leading number, without leading zeros.
std::string hexOf(std::string_view text);
// A whole number written "#,##0".
std::string thousands(long long value);
// "yyyy" "/" "mm" "/" "dd" from an eight-character date text.
std::string slashedDate(std::string_view yyyymmdd);
// Weight carried "550" as "55.0": the first two characters, ".", the third.
std::string dottedThird(std::string_view text);
// Weight carried "550" as "55" and "555" as "55.5".
std::string kinryoText(std::string_view text);

// A 53-byte record block (course, distance or race record) at `offset` of a
// race card or result header: the members both headers share.
struct RecordBlock {
  std::string_view record;
  std::size_t offset;

  std::string Date() const;    // yyyy/mm/dd
  std::string Time() const;    // as stored
  std::string Bamei() const;   // horse name, first 30 characters
  std::string Kinryo() const;  // "550" as "55.0"
  std::string Kisi() const;    // jockey, first 4 characters
};

}  // namespace rec
}  // namespace sv
