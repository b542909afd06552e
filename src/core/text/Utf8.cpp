/*
 * Converts between UTF-8 and code points, cuts and measures texts by code point, trims ASCII
 * blanks, reads and writes numbers in the manner of a classic Val and splits on a separator.
 * Cutting finds byte offsets by skipping continuation bytes, so only toU32 decodes a whole text.
 * leadingInteger builds on leadingNumber and clampedWhole.
 */
#include "core/text/Utf8.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace sv {

std::u32string toU32(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    std::size_t n;
    if (c < 0x80) {
      cp = c, n = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F, n = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F, n = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07, n = 4;
    } else {
      // A byte that cannot start a sequence becomes U+FFFD, and only that byte is consumed.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text gives one U+FFFD and ends the decoding.
    if (i + n > s.size()) {
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (std::size_t k = 1; k < n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Advances one byte only, so the byte that broke the sequence is read again as a possible
      // lead byte.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Picks the form by range: 'A' takes one byte, U+00E9 two, U+3042 three and anything from U+10000
// four.
std::string toUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string toUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) out += toUtf8(c);
  return out;
}

namespace {
bool isContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Byte offset of code point number n (clipped to the end).
std::size_t byteOffsetOf(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  // Steps over one lead byte and its continuation bytes per code point; a text with fewer than n
  // code points gives its size.
  while (n > 0 && i < s.size()) {
    ++i;
    while (i < s.size() && isContinuation(static_cast<unsigned char>(s[i]))) ++i;
    --n;
  }
  return i;
}
}  // namespace

std::size_t charLength(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if (!isContinuation(c)) ++n;
  return n;
}

std::string charMid(std::string_view s, std::size_t start, std::size_t count) {
  std::size_t b = byteOffsetOf(s, start);
  std::string_view rest = s.substr(b);
  // npos keeps everything from start to the end.
  if (count == std::string::npos) return std::string(rest);
  return std::string(rest.substr(0, byteOffsetOf(rest, count)));
}

std::string charLeft(std::string_view s, std::size_t count) {
  return charMid(s, 0, count);
}

std::string charRight(std::string_view s, std::size_t count) {
  std::size_t len = charLength(s);
  if (count >= len) return std::string(s);
  // "abcde" with count 2 starts at code point 3 and gives "de".
  return charMid(s, len - count);
}

namespace {
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

std::string trimLeft(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && isBlank(t[i])) ++i;
  return std::string(t.substr(i));
}

std::string trimRight(std::string_view t) {
  std::size_t n = t.size();
  while (n > 0 && isBlank(t[n - 1])) --n;
  return std::string(t.substr(0, n));
}

std::string trim(std::string_view t) {
  return trimLeft(trimRight(t));
}

double leadingNumber(std::string_view t) {
  // Like the classic Val(): blanks anywhere are skipped, then sign, digits,
  // one decimal point and an optional exponent; the first other character ends it.
  std::string digits;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')) ++i;
  };
  skipBlanks();
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) digits += t[i++];
  bool seenDigit = false, seenPoint = false;
  for (;; ++i) {
    skipBlanks();
    if (i >= t.size()) break;
    char c = t[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      seenDigit = true;
    } else if (c == '.' && !seenPoint) {
      digits += c;
      seenPoint = true;
    } else {
      break;
    }
  }
  // A sign or point without digits, such as "-" or ".", gives 0.
  if (!seenDigit) return 0.0;
  const bool exponent = i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D');
  // The 15-character limit counts a sign, which the loop below skips while digits[0] supplies it.
  if (!seenPoint && !exponent && digits.size() <= 15) {
    // Whole numbers of up to 15 digits are exact in a double: no need for strtod.
    long long whole = 0;
    for (char c : digits)
      if (c >= '0' && c <= '9') whole = whole * 10 + (c - '0');
    return digits[0] == '-' ? -static_cast<double>(whole) : static_cast<double>(whole);
  }
  // D is taken as E, so "1.5D2" gives 150; an exponent letter without digits is dropped, so "1.5e"
  // reads as 1.5.
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    std::string exp = "e";
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) exp += t[j++];
    std::size_t expDigits = 0;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') exp += t[j++], ++expDigits;
    if (expDigits > 0) digits += exp;
  }
  return std::strtod(digits.c_str(), nullptr);
}

long long clampedWhole(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9223372036854775807.0;  // 2^63: the first double out of range
  if (value >= kLimit) return LLONG_MAX;
  if (value <= -kLimit) return -LLONG_MAX;
  return static_cast<long long>(value);
}

long long leadingInteger(std::string_view text) {
  // nearbyint rounds in the current mode; under the default one "2.5" gives 2 and "3.5" gives 4.
  return clampedWhole(std::nearbyint(leadingNumber(text)));
}

std::string plainNumber(double value) {
  if (value == 0) return "0";
  if (std::fabs(value) < 1e15 && value == std::trunc(value))
    return std::to_string(static_cast<long long>(value));
  char buf[64];
  // Fifteen significant digits hide binary noise: 0.1+0.2 prints "0.3", and 1e20 prints "1e+20".
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return buf;
}

std::vector<std::string> split(std::string_view text, std::string_view sep) {
  std::vector<std::string> out;
  // An empty separator cannot be searched for, so the whole text is the one piece.
  if (sep.empty()) {
    out.emplace_back(text);
    return out;
  }
  std::size_t start = 0;
  for (;;) {
    std::size_t p = text.find(sep, start);
    if (p == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, p - start));
    // A text ending in the separator ends with an empty piece, and "" gives one empty piece.
    start = p + sep.size();
  }
}

}  // namespace sv
