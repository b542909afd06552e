#pragma once
// Builds one fixed-width record line of CP932 bytes: every field is put at
// its byte offset, padded with blanks, and cut on a character boundary so
// that a double-byte character is never split. Used by the demo writers.
#include <string>
#include <string_view>

namespace sv::demo {

class RecordBuilder {
 public:
  explicit RecordBuilder(std::size_t length, char fill = ' ') : bytes_(length, fill) {}

  // UTF-8 text, left-aligned and blank-padded to width bytes.
  RecordBuilder& text(std::size_t offset, std::size_t width, std::string_view utf8);
  // UTF-8 text, right-aligned in width bytes.
  RecordBuilder& right(std::size_t offset, std::size_t width, std::string_view utf8);
  // A whole number zero-padded to width digits ("05"); negative values keep
  // their sign in front ("-05"). Values that do not fit keep their low digits.
  RecordBuilder& number(std::size_t offset, std::size_t width, long long value);
  // A signed body-weight change in three characters: "+04", "-12", "000".
  RecordBuilder& signedChange(std::size_t offset, long long value);
  // Raw CP932 bytes, cut to width.
  RecordBuilder& raw(std::size_t offset, std::string_view bytes, std::size_t width);

  const std::string& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::string bytes_;
};

// The CP932 form of a UTF-8 text cut to at most width bytes on a character boundary.
std::string cp932Cut(std::string_view utf8, std::size_t width);

}  // namespace sv::demo
