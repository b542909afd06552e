#pragma once
// Small helpers shared by the PAT file readers (not part of their interface).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sv::patrec {

// Reads the first `recordLength` bytes of a PAT file, the name looked up without
// regard to case in its folder. nullopt when the file is missing or unreadable.
std::optional<std::string> readRecordFile(const std::filesystem::path& yomi, std::size_t recordLength);

// The one fixed-length record a PAT file holds. A missing file leaves it
// unloaded and blank; the missing part of a short file reads as blanks.
class RecordBuffer {
 public:
  bool loaded() const { return loaded_; }
  const std::string& record() const { return record_; }

 protected:
  bool readFile(const std::filesystem::path& yomi, std::size_t recordLength);
  void readBytes(std::string_view bytes, std::size_t recordLength);

  std::string record_;
  bool loaded_ = false;
};

// Last character (code point) of a text; empty for an empty text.
std::string lastChar(std::string_view utf8);

// A whole number written "#,##0".
std::string thousands(long long value);

// The number in a field ("  1230" → 1230), 0 when the field holds no number.
long long fieldNumber(std::string_view utf8);

// A number written with at least two digits, as the classic Format(n, "00").
std::string twoDigits(long long value);

}  // namespace sv::patrec
