#pragma once
// Small routines shared by every subsystem: substrings counted on the
// Shift-JIS form, pair indexes, brackets and their colours, right-aligned
// columns, pair labels and a hexadecimal conversion.
#include <cstdint>
#include <string>
#include <string_view>

namespace sv {

// A JRA field holds at most 18 runners; every runner table has this many slots.
inline constexpr int kMaxRunners = 18;

// Bytes start .. start+length-1 (start from 1) of the Shift-JIS form, as text.
std::string SjisMid(std::string_view text, int start, int length);
// The same counted in 2-byte units: bytes 2*start-1 .. 2*(start+length-1).
std::string SjisMidPair(std::string_view text, int start, int length);
// Bytes of the Shift-JIS form (a double-byte character counts 2).
int SjisLen(std::string_view text);

// Position 1..36 of a bracket pair (equal brackets allowed) in the bracket-quinella table.
int WakPairIndex(int comboI, int comboJ);
// Position of a horse pair in the pair table of a field of fieldSize horses; 0 when equal.
int UmaPairIndex(int comboI, int comboJ, int fieldSize);
// Position 1..153 in the 18-horse pair table; 0 when equal.
int UmaPairIndex18(int comboI, int comboJ);
// JRA bracket 1..8 of a horse in a field of fieldSize runners.
int UmaToWak(int horse, int fieldSize);

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

Rgb WakBackColor(int bracket);
Rgb WakForeColor(int bracket);
Rgb UmaWakBackColor(int horse, int fieldSize);
Rgb UmaWakForeColor(int horse, int fieldSize);

// Trimmed value preceded by blanks to width characters. Mode 0 converts
// full-width characters to half-width, mode 1 writes the leading number in
// plain decimal. Empty stays empty; a longer value is returned unpadded.
std::string RightAlign(std::string_view value, int mode, int width);
std::string RightAlign(double value, int mode, int width);
// Trimmed value preceded by blanks to width Shift-JIS bytes; empty stays empty.
std::string RightAlignBytes(std::string_view value, int width);

// "smaller-larger" (by number, each value unchanged); empty when either number is 0.
std::string PairLabel(std::string_view a, std::string_view b);
// Like PairLabel with each number right-aligned to two characters (" 3-12").
std::string PairLabel2(std::string_view a, std::string_view b);
std::string PairLabel(int a, int b);
std::string PairLabel2(int a, int b);

// Leading hexadecimal digits (after trimming) in decimal, at least two digits; "00" without digits.
std::string HexToDec2(std::string_view hex);

}  // namespace sv
