/*
 * Builds the names of PAT's files from racecourse, day, meeting and race numbers. Each builder
 * returns an empty string when any input is out of range, and prefixed passes that empty string
 * through instead of producing a bare prefix.
 */
#include "pat/files/PatFileNames.h"

#include <cstdio>

namespace sv {

std::string patVenueDigit(int venue) {
  if (venue < 1 || venue > 10) return {};
  // Venue 10 is the only two-digit value, so it becomes "A" to keep the name one character long.
  return venue == 10 ? "A" : std::to_string(venue);
}

std::string patRaceHex(int race) {
  if (race < 1 || race > 15) return {};
  char buf[4];
  // For example race 11 gives "B" and race 15 gives "F".
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(race));
  return buf;
}

std::string patRaceTail(int venue, int day, int race) {
  std::string v = patVenueDigit(venue), r = patRaceHex(race);
  if (v.empty() || r.empty() || day < 0 || day > 9) return {};
  // Venue 5, day 2, race 11 give "52B.jra".
  return v + std::to_string(day) + r + ".jra";
}

namespace {
std::string prefixed(std::string_view prefix, std::string tail) {
  return tail.empty() ? tail : std::string(prefix) + tail;
}
}  // namespace

std::string patWakFileName(int venue, int day, int race) {
  return prefixed("Zo-", patRaceTail(venue, day, race));
}
std::string patUmaFileName(int venue, int day, int race) {
  return prefixed("Uo-", patRaceTail(venue, day, race));
}
std::string patTkgFileName(int venue, int day, int race) {
  return prefixed("Ut-", patRaceTail(venue, day, race));
}
std::string patDenFileName(int venue, int day, int race) {
  return prefixed("De-", patRaceTail(venue, day, race));
}

std::string patSeiStem(int venue, int year, int kaiji, int day, int race) {
  std::string v = patVenueDigit(venue), r = patRaceHex(race);
  if (v.empty() || r.empty() || year < 0 || kaiji < 0 || kaiji > 9 || day < 0 || day > 9) return {};
  // Only the last digit of the year is used. Venue 5, year 2002, meeting 2, day 3, race 11 give
  // "5223B".
  return v + std::to_string(year % 10) + std::to_string(kaiji) + std::to_string(day) + r;
}

std::string patSeiFileName(int venue, int year, int kaiji, int day, int race) {
  std::string stem = patSeiStem(venue, year, kaiji, day, race);
  return stem.empty() ? stem : "Ks-" + stem + ".jra";
}

std::string patLogFileName(int n) {
  if (n < 0 || n > 99) return {};
  char buf[16];
  // %02d pads the slot number, so 7 gives "Lg-07.jra".
  std::snprintf(buf, sizeof buf, "Lg-%02d.jra", n);
  return buf;
}

std::string patAccountFileName(char letter) {
  if (letter < 'a' || letter > 'h') return {};
  return std::string("Uy-") + letter + ".jra";
}

}  // namespace sv
