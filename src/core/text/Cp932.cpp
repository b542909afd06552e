/*
 * Converts between CP932 bytes and UTF-8 with iconv, keeping one converter per direction in each
 * thread. Every public conversion returns pure ASCII unchanged, since its bytes are the same in
 * both. Otherwise Converter::run feeds the input in pieces and lets a callback decide what stands
 * for a sequence it cannot convert. The field functions cut records by byte offset before any
 * decoding.
 */
#include "core/text/Cp932.h"

#include <cerrno>
#include <iconv.h>

#include <stdexcept>

namespace sv {
namespace {

// One converter per direction and thread: opening iconv is far dearer than a field.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert between CP932 and UTF-8");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts; on a byte sequence it cannot take, calls onBad(in, left) which
  // returns how many input bytes to skip and appends its replacement.
  template <typename OnBad>
  bool run(std::string_view input, std::string& out, OnBad onBad) {
    // Drops any shift state a previous call on this thread may have left.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    bool clean = true;
    char buffer[1024];
    while (inLeft > 0) {
      char* o = buffer;
      size_t oLeft = sizeof buffer;
      size_t r = iconv(cd_, &in, &inLeft, &o, &oLeft);
      out.append(buffer, static_cast<size_t>(o - buffer));
      if (r != static_cast<size_t>(-1)) continue;
      // E2BIG only means the buffer is full; what fitted was appended above, so the loop goes on
      // with the rest.
      if (errno == E2BIG) continue;
      clean = false;
      size_t skip = onBad(in, inLeft, out);
      in += skip;
      inLeft -= skip;
      // Each callback here returns at least 1 while input remains, so the loop always advances.
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return clean;
  }

 private:
  iconv_t cd_;
};

Converter& decoder() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}
Converter& encoder() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}

bool isAscii(std::string_view s) {
  for (unsigned char ch : s)
    if (ch >= 0x80) return false;
  return true;
}

size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::string cp932ToUtf8(std::string_view bytes) {
  if (isAscii(bytes)) return std::string(bytes);
  std::string out;
  // A double-byte CP932 character becomes at most three UTF-8 bytes, so half as much again is a
  // fair first size.
  out.reserve(bytes.size() * 3 / 2);
  decoder().run(bytes, out, [](const char*, size_t, std::string& o) {
    o += "\xEF\xBF\xBD";  // U+FFFD
    // Skips one byte only, so every bad byte costs one U+FFFD and the next byte is tried afresh.
    return size_t{1};
  });
  return out;
}

std::string utf8ToCp932(std::string_view utf8) {
  if (isAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  encoder().run(utf8, out, [](const char* in, size_t left, std::string& o) {
    o += '?';
    // Skips the whole UTF-8 sequence of the character, so it becomes a single '?'.
    return std::min(left, utf8SequenceLength(static_cast<unsigned char>(*in)));
  });
  return out;
}

std::optional<std::string> utf8ToCp932Strict(std::string_view utf8) {
  if (isAscii(utf8)) return std::string(utf8);
  std::string out;
  bool clean = encoder().run(utf8, out, [](const char* in, size_t left, std::string&) {
    return std::min(left, utf8SequenceLength(static_cast<unsigned char>(*in)));
  });
  if (!clean) return std::nullopt;
  return out;
}

std::string_view fieldBytes(std::string_view record, std::size_t offset, std::size_t width) {
  if (offset >= record.size()) return {};
  return record.substr(offset, width);
}

std::string field(std::string_view record, std::size_t offset, std::size_t width) {
  return cp932ToUtf8(fieldBytes(record, offset, width));
}

// A character CP932 cannot hold counts 1, as the '?' it becomes.
std::size_t sjisByteLength(std::string_view utf8) { return utf8ToCp932(utf8).size(); }

}  // namespace sv
