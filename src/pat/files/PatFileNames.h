#pragma once
// Names of the files the PAT application saves. PAT writes the two-letter
// prefix in either case; look files up with findFileNoCase.
#include <optional>
#include <string>
#include <string_view>

namespace sv {

// Hexadecimal digit of a PAT racecourse number 1..10 ("A" for 10), empty otherwise.
std::string patVenueDigit(int venue);
// Race number 1..15 in hexadecimal ("B" for 11), empty otherwise.
std::string patRaceHex(int race);

// Tail shared by the per-race odds, weight and card files: venue digit, day digit,
// race in hexadecimal, ".jra" (e.g. "52B.jra" for Tokyo, day 2, race 11).
std::string patRaceTail(int venue, int day, int race);
// "Zo-" / "Uo-" / "Ut-" / "De-" + tail.
std::string patWakFileName(int venue, int day, int race);
std::string patUmaFileName(int venue, int day, int race);
std::string patTkgFileName(int venue, int day, int race);
std::string patDenFileName(int venue, int day, int race);
// Stem of a result file: venue digit, last digit of the year, meeting digit,
// day digit, race in hexadecimal (e.g. "5223B"); the same text as pWak::SeiFile.
std::string patSeiStem(int venue, int year, int kaiji, int day, int race);
// "Ks-" + stem + ".jra".
std::string patSeiFileName(int venue, int year, int kaiji, int day, int race);

// Bet log of vote slot n (0..99): "Lg-" + two digits + ".jra"; empty outside 0..99.
std::string patLogFileName(int n);
// The bet-log date directory.
inline constexpr std::string_view kPatLogDirectoryName = "Lg-file.jra";
// Account file of letter a..h: "Uy-" + letter + ".jra"; empty for other letters.
std::string patAccountFileName(char letter);
inline constexpr std::string_view kPatAccountLetters = "abcdefgh";

}  // namespace sv
