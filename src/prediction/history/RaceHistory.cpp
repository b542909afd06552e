/*
 * Parses race-history CSV text into HistoryRace records. ParseRaceHistory splits the text into
 * lines, tests the first one against kHistoryHeader and hands each later non-empty line to
 * ParseHistoryRow. That function checks the columns in order and returns the reason for the first
 * bad one, so a row is either fully read or left out. The number readers accept digits only, so
 * signs and blanks inside numbers are refused. Columns 12, 13 and 15 (win, bracket_quinella, wide)
 * count toward the column total but are not read.
 */
#include "prediction/history/RaceHistory.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "prediction/popularity/RaceOdds.h"

namespace sv {

namespace {

constexpr int kColumns = 16;

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A whole number of at most nine digits.
bool readInt(std::string_view s, int& value) {
  // The nine-digit limit keeps the value below 10^9, so it always fits in an int.
  if (!allDigits(s) || s.size() > 9) return false;
  std::from_chars(s.data(), s.data() + s.size(), value);
  return true;
}

// Splits on one character; empty pieces are kept.
template <std::size_t Max>
int split(std::string_view s, char sep, std::array<std::string_view, Max>& out) {
  int count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = s.find(sep, start);
    // Once Max pieces are stored and another separator follows, this returns Max + 1 without
    // writing past the array. For example, 17 fields into 16 slots return 17, which the caller
    // reports as a wrong count.
    if (count == static_cast<int>(Max)) return count + 1;  // too many
    out[count++] = s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (end == std::string_view::npos) return count;
    start = end + 1;
  }
}

// Blank-separated tokens (runs of blanks count once).
std::vector<std::string_view> tokens(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ') ++i;
    // Leading, trailing and repeated blanks yield no empty token, and a blank text yields none at
    // all.
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

bool isOddsText(std::string_view s) {
  const std::size_t dot = s.find('.');
  // "12.3" and "12" pass. "12.", ".5" and "1.2.3" fail because a side of the first dot is empty or
  // not all digits.
  if (dot == std::string_view::npos) return allDigits(s);
  return allDigits(s.substr(0, dot)) && allDigits(s.substr(dot + 1));
}

bool readHorse(std::string_view s, int runners, int& horse) {
  return readInt(s, horse) && horse >= 1 && horse <= runners;
}

std::string readPlacing(std::string_view field, int runners, std::vector<int>& horses, const char* name) {
  horses.clear();
  // An empty field means nobody was placed there and is not an error. An empty part such as "3/"
  // is an error.
  if (field.empty()) return {};
  std::size_t start = 0;
  while (true) {
    const std::size_t end = field.find('/', start);
    std::string_view part =
        field.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    int horse = 0;
    if (!readHorse(part, runners, horse))
      return std::string("bad ") + name + " placing \"" + std::string(field) + "\"";
    horses.push_back(horse);
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
}

std::string readQuinella(std::string_view field, int runners, std::vector<HistoryPayout>& out) {
  out.clear();
  for (std::string_view token : tokens(field)) {
    // Each token must read "a-b:yen" with two different horse numbers in range and a positive
    // payout.
    const std::size_t dash = token.find('-'), colon = token.find(':');
    HistoryPayout p;
    if (dash == std::string_view::npos || colon == std::string_view::npos || dash > colon ||
        !readHorse(token.substr(0, dash), runners, p.first) ||
        !readHorse(token.substr(dash + 1, colon - dash - 1), runners, p.second) || p.first == p.second ||
        !readInt(token.substr(colon + 1), p.yen) || p.yen <= 0)
      return "bad quinella payout \"" + std::string(token) + "\"";
    // The pair is stored smaller number first so that quinellaPaid can match it after sorting its
    // own arguments.
    if (p.first > p.second) std::swap(p.first, p.second);
    out.push_back(p);
  }
  // Unlike the placings, an empty quinella field is an error.
  if (out.empty()) return "no quinella payout";
  return {};
}

}  // namespace

int HistoryRace::year() const {
  int y = 0;
  // The date was checked by isHistoryDate before it was stored, so its first four characters are
  // digits. An unset date gives 0.
  if (date.size() >= 4) std::from_chars(date.data(), date.data() + 4, y);
  return y;
}

int HistoryRace::quinellaPaid(int a, int b) const {
  if (a > b) std::swap(a, b);
  int paid = 0;
  for (const HistoryPayout& p : quinella)
    if (p.first == a && p.second == b) paid += p.yen;
  return paid;
}

bool isHistoryDate(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
  if (!allDigits(t.substr(0, 4)) || !allDigits(t.substr(5, 2)) || !allDigits(t.substr(8, 2))) return false;
  const int month = (t[5] - '0') * 10 + (t[6] - '0'), day = (t[8] - '0') * 10 + (t[9] - '0');
  // Month and day are checked against 1..12 and 1..31 separately, without regard to the month's
  // length.
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string ParseHistoryRow(std::string_view row, HistoryRace& race) {
  // The CR is stripped here too, so a row can be passed in directly, not only from
  // ParseRaceHistory.
  if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
  std::array<std::string_view, kColumns> f;
  const int count = split(row, ',', f);
  if (count != kColumns) return std::to_string(count) + " columns instead of " + std::to_string(kColumns);
  if (!isHistoryDate(f[0])) return "bad date \"" + std::string(f[0]) + "\"";
  race.date = std::string(f[0]);
  if (!readInt(f[1], race.course) || !readInt(f[2], race.meeting) || !readInt(f[3], race.day) ||
      !readInt(f[4], race.race))
    return "bad race identity";
  race.surface = std::string(f[5]);
  if (!readInt(f[6], race.distance)) return "bad distance \"" + std::string(f[6]) + "\"";
  if (!readInt(f[7], race.runners) || race.runners < 1 || race.runners > kMaxRunners)
    return "bad field size \"" + std::string(f[7]) + "\"";

  const std::vector<std::string_view> odds = tokens(f[8]);
  // "-" is a token too, so a row needs exactly one token per numbered runner, scratched horses
  // included.
  if (static_cast<int>(odds.size()) != race.runners)
    return std::to_string(odds.size()) + " win odds for " + std::to_string(race.runners) + " runners";
  // Both arrays are reset so that a reused race keeps no odds from an earlier row.
  race.winText = {};
  race.winTenths = {};
  for (int h = 1; h <= race.runners; ++h) {
    const std::string_view t = odds[h - 1];
    if (t == "-") continue;
    // "12.3" gives 123. "0" and "0.0" give 0 and are refused. Text that fails isOddsText is
    // refused as well.
    const int tenths = isOddsText(t) ? oddsTenths(t) : 0;
    if (tenths <= 0) return "bad win odds \"" + std::string(t) + "\" of horse " + std::to_string(h);
    race.winText[h] = std::string(t);
    race.winTenths[h] = tenths;
  }
  if (auto e = readPlacing(f[9], race.runners, race.first, "first"); !e.empty()) return e;
  if (auto e = readPlacing(f[10], race.runners, race.second, "second"); !e.empty()) return e;
  if (auto e = readPlacing(f[11], race.runners, race.third, "third"); !e.empty()) return e;
  // Only the winner is required; second and third may be empty.
  if (race.first.empty()) return "no winner";
  return readQuinella(f[14], race.runners, race.quinella);
}

RaceHistory ParseRaceHistory(std::string_view text) {
  RaceHistory history;
  history.opened = true;
  // A leading UTF-8 byte order mark is skipped so that the header comparison still works.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int line = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(start, end - start);
    // A last line without '\n' is still read. A final '\n' makes start equal the size and ends the
    // loop with no extra row.
    start = end + 1;
    ++line;
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    if (line == 1) {
      history.headerOk = row == kHistoryHeader;
      if (!history.headerOk) history.problems.push_back({1, "not the header of a race history"});
      continue;
    }
    // Blank lines are skipped but still counted, so the line numbers keep matching the file.
    if (row.empty()) continue;
    HistoryRace race;
    race.line = line;
    std::string reason = ParseHistoryRow(row, race);
    if (reason.empty())
      history.races.push_back(std::move(race));
    else
      history.problems.push_back({line, std::move(reason)});
  }
  return history;
}

RaceHistory ReadRaceHistory(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened gives a default result with opened false. An empty file reaches
  // the parser and gets opened true.
  if (!file) return {};
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return {};
  return ParseRaceHistory(text.str());
}

}  // namespace sv
