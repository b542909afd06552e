#pragma once
// Builds fixed-length records byte by byte: a record of blanks with fields
// written at their offsets in CP932.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/text/Cp932.h"

namespace sv::test {

class RecordBuilder {
 public:
  explicit RecordBuilder(std::size_t length, char fill = ' ') : bytes_(length, fill) {}
  // Writes the CP932 form of a UTF-8 text at a byte offset.
  RecordBuilder& put(std::size_t offset, std::string_view utf8) {
    std::string raw = utf8ToCp932(utf8);
    bytes_.replace(offset, raw.size(), raw);
    return *this;
  }
  const std::string& bytes() const { return bytes_; }
  // The record followed by CR LF, as the files hold it.
  std::string line() const { return bytes_ + "\r\n"; }

 private:
  std::string bytes_;
};

}  // namespace sv::test
