/*
 * Loads the one fixed-length record of a PAT file and provides the number and text helpers the
 * readers share. RecordBuffer::readFile first blanks the buffer to the record length, then finds
 * the file by a case-insensitive name match. It passes the first record to readBytes, which cuts
 * or pads the bytes to the length and marks the buffer loaded.
 */
#include "pat/files/PatRecord.h"

#include <cstdio>

#include "core/FileIo.h"
#include "core/text/Utf8.h"

namespace sv::patrec {

std::optional<std::string> readRecordFile(const std::filesystem::path& yomi, std::size_t recordLength) {
  if (yomi.empty() || !yomi.has_filename()) return std::nullopt;
  // A bare file name is looked up in the current folder.
  std::filesystem::path folder = yomi.has_parent_path() ? yomi.parent_path() : std::filesystem::path(".");
  auto found = findFileNoCase(folder, yomi.filename().string());
  if (!found) return std::nullopt;
  // Only the first record is read, however long the file is.
  FixedRecordFile file(*found, recordLength);
  if (!file.isOpen()) return std::nullopt;
  // An empty file yields an empty string, which readBytes pads to all blanks; the buffer still
  // counts as loaded.
  if (file.size() == 0) return std::string();
  return file.read(1);
}

std::string lastChar(std::string_view utf8) {
  return charRight(utf8, 1);
}

std::string thousands(long long value) {
  bool negative = value < 0;
  // The value is negated in unsigned arithmetic, so the most negative long long does not overflow.
  unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
  std::string digits = std::to_string(v);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each group of three digits counted from the right, so "1234567" becomes
    // "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

long long fieldNumber(std::string_view utf8) {
  return leadingInteger(utf8);
}

std::string twoDigits(long long value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", value);
  return buf;
}

bool RecordBuffer::readFile(const std::filesystem::path& yomi, std::size_t recordLength) {
  loaded_ = false;
  // Blanking first means a failed read leaves no bytes of the previously loaded file behind.
  record_.assign(recordLength, ' ');
  auto bytes = readRecordFile(yomi, recordLength);
  if (!bytes) return false;
  readBytes(*bytes, recordLength);
  return true;
}

void RecordBuffer::readBytes(std::string_view bytes, std::size_t recordLength) {
  record_.assign(bytes.substr(0, recordLength));
  if (record_.size() < recordLength) record_.resize(recordLength, ' ');
  loaded_ = true;
}

}  // namespace sv::patrec
