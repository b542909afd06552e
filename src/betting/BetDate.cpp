/*
 * Formats BetDate values as compact or slashed digit strings and parses typed date text into a
 * BetDate. parseBetDate trims the text and converts its width, then splits it into digit runs
 * divided by known separators. It accepts either one eight-digit run or a four-digit year followed
 * by a one- or two-digit month and day. validDate then rejects days the calendar lacks.
 */
#include "betting/BetDate.h"

#include <cstdio>
#include <vector>

#include "core/text/Utf8.h"
#include "core/text/Width.h"

namespace sv {

namespace {

std::string twoDigits(int v) {
  char buf[8];
  // Only the last two digits are kept, so the year 2002 gives "02".
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}

bool validDate(int y, int m, int d) {
  if (y < 1900 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int limit = days[m - 1];
  // Gregorian leap rule: 2000-02-29 passes, but 1900-02-29 fails because 1900 divides by 100 and
  // not by 400.
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) limit = 29;
  return d <= limit;
}

}  // namespace

std::string BetDate::yymmdd() const {
  return twoDigits(year) + twoDigits(month) + twoDigits(day);
}

std::string BetDate::yyyymmdd() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", year, month, day);
  return buf;
}

std::string BetDate::yySlash() const {
  return twoDigits(year) + "/" + twoDigits(month) + "/" + twoDigits(day);
}

std::optional<BetDate> parseBetDate(std::string_view text) {
  std::string s = trim(toHalfWidth(trim(text)));
  // Split into runs of digits; anything between runs must be a known separator.
  std::vector<std::string> parts;
  std::string current;
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= '0' && c <= '9') {
      current += static_cast<char>(c);
      ++i;
      continue;
    }
    // Separators only close a run, and two in a row add no empty part, so "2002//3/2" still gives
    // three parts.
    if (!current.empty()) parts.push_back(current), current.clear();
    std::string_view rest(s.data() + i, s.size() - i);
    std::size_t len = 0;
    for (std::string_view sep : {"/", "-", "年", "月", "日", " "}) {
      if (rest.substr(0, sep.size()) == sep) {
        len = sep.size();
        break;
      }
    }
    // Any character that is neither a digit nor a listed separator rejects the whole text.
    if (len == 0) return std::nullopt;
    i += len;
  }
  if (!current.empty()) parts.push_back(current);

  int y = 0, m = 0, d = 0;
  // "20020302" gives 2002, 3, 2. A two-digit year such as "02/03/02" matches neither form and is
  // rejected.
  if (parts.size() == 1 && parts[0].size() == 8) {
    y = std::stoi(parts[0].substr(0, 4));
    m = std::stoi(parts[0].substr(4, 2));
    d = std::stoi(parts[0].substr(6, 2));
  } else if (parts.size() == 3 && parts[0].size() == 4 && parts[1].size() <= 2 && parts[2].size() <= 2 &&
             !parts[1].empty() && !parts[2].empty()) {
    y = std::stoi(parts[0]);
    m = std::stoi(parts[1]);
    d = std::stoi(parts[2]);
  } else {
    return std::nullopt;
  }
  if (!validDate(y, m, d)) return std::nullopt;
  return BetDate{y, m, d};
}

}  // namespace sv
