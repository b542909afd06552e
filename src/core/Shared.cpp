/*
 * Computes substrings and lengths counted in Shift-JIS bytes, pair-table positions, bracket
 * numbers and their colours, right-aligned columns, pair labels and a hexadecimal conversion. The
 * Shift-JIS helpers convert through the CP932 functions and back. The horse colour functions first
 * map a horse to its bracket with UmaToWak. The labels build on leadingNumber and RightAlign, and
 * no function keeps state.
 */
#include "core/Shared.h"

#include <algorithm>
#include <cmath>

#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"

namespace sv {

// Cuts whole bytes, so a cut through a double-byte character leaves a lone byte that cp932ToUtf8
// turns into U+FFFD; substr clips a length past the end.
std::string SjisMid(std::string_view text, int start, int length) {
  if (start < 1 || length <= 0) return {};
  std::string bytes = utf8ToCp932(text);
  std::size_t from = static_cast<std::size_t>(start - 1);
  if (from >= bytes.size()) return {};
  return cp932ToUtf8(std::string_view(bytes).substr(from, static_cast<std::size_t>(length)));
}

std::string SjisMidPair(std::string_view text, int start, int length) {
  return SjisMid(text, 2 * start - 1, 2 * length);
}

int SjisLen(std::string_view text) {
  return static_cast<int>(sjisByteLength(text));
}

// Row lo holds the pairs (lo, lo..8), so rows hold 8, 7, ... entries: (1,1) gives 1, (2,2) gives 9
// and (8,8) gives 36, in either argument order.
int WakPairIndex(int comboI, int comboJ) {
  int lo = std::min(comboI, comboJ), hi = std::max(comboI, comboJ);
  int c = lo - 1;
  return (c * c - c) / 2 + (8 - c) * c + hi;
}

// Rows hold fieldSize-1, fieldSize-2, ... pairs; with 18 runners (1,2) gives 1, (2,3) gives 18 and
// (17,18) gives 153.
int UmaPairIndex(int comboI, int comboJ, int fieldSize) {
  if (comboI == comboJ) return 0;
  int lo = std::min(comboI, comboJ), hi = std::max(comboI, comboJ);
  int c = lo - 1;
  return (c * c - c) / 2 + (fieldSize - c) * c + hi - lo;
}

int UmaPairIndex18(int comboI, int comboJ) {
  return UmaPairIndex(comboI, comboJ, 18);
}

namespace {
// Rounds toward negative infinity where C++ division truncates: floorDiv(-1, 2) is -1, not 0.
int floorDiv(int a, int b) {
  int q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
}  // namespace

// The first small brackets take a horses each and the rest a+1, counted back from the last horse.
// With 10 runners a is 1 and small 6: horses 1 to 6 keep their number, 7 and 8 go to bracket 7,
// and 9 and 10 go to bracket 8.
int UmaToWak(int horse, int fieldSize) {
  if (fieldSize <= 8) return horse;
  int a = fieldSize / 8;
  int small = 8 - fieldSize % 8;
  if (small * a < horse) return 8 - floorDiv(fieldSize - horse, a + 1);
  return floorDiv(horse - 1, a) + 1;
}

namespace {
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kNoBracket{0xFF, 0xC0, 0xC0};

Rgb bracketColor(int bracket, bool byHorse) {
  switch (bracket) {
    case 1:
      return kWhite;
    case 2:
      return {0x40, 0x40, 0x40};
    case 3:
      return {0xFF, 0, 0};
    case 4:
      return {0, 0, 0xFF};
    case 5:
      return {0xFF, 0xFF, 0};
    case 6:
      return {0, 0xFF, 0};
    case 7:
      return {0xFF, 0x80, 0};
    case 8:
      return byHorse ? kNoBracket : Rgb{0xFF, 0x80, 0xFF};
    default:
      return kNoBracket;
  }
}
}  // namespace

Rgb WakBackColor(int bracket) {
  return bracketColor(bracket, false);
}

Rgb WakForeColor(int bracket) {
  // White text on the dark backgrounds of brackets 2 to 4, black on all others.
  return (bracket >= 2 && bracket <= 4) ? kWhite : kBlack;
}

Rgb UmaWakBackColor(int horse, int fieldSize) {
  return bracketColor(UmaToWak(horse, fieldSize), true);
}

Rgb UmaWakForeColor(int horse, int fieldSize) {
  return WakForeColor(UmaToWak(horse, fieldSize));
}

namespace {
std::string padLeft(std::string text, int used, int width) {
  if (text.empty()) return text;
  if (used >= width) return text;
  return std::string(static_cast<std::size_t>(width - used), ' ') + text;
}
}  // namespace

std::string RightAlign(std::string_view value, int mode, int width) {
  std::string text = trim(value);
  if (mode == 0) text = toHalfWidth(text);
  // In mode 1 an empty or non-numeric value becomes "0", so it is padded rather than left empty.
  if (mode == 1) text = plainNumber(leadingNumber(text));
  return padLeft(text, static_cast<int>(charLength(text)), width);
}

std::string RightAlign(double value, int mode, int width) {
  return RightAlign(plainNumber(value), mode, width);
}

std::string RightAlignBytes(std::string_view value, int width) {
  std::string text = trim(value);
  return padLeft(text, SjisLen(text), width);
}

// Ordered by leadingNumber, so "10" and "9" give "9-10"; the strings themselves go out as given.
std::string PairLabel(std::string_view a, std::string_view b) {
  double x = leadingNumber(a), y = leadingNumber(b);
  if (x == 0 || y == 0) return {};
  if (x > y) std::swap(a, b);
  return std::string(a) + "-" + std::string(b);
}

std::string PairLabel2(std::string_view a, std::string_view b) {
  double x = leadingNumber(a), y = leadingNumber(b);
  if (x == 0 || y == 0) return {};
  if (x > y) std::swap(a, b);
  return RightAlign(a, 1, 2) + "-" + RightAlign(b, 1, 2);
}

std::string PairLabel(int a, int b) {
  return PairLabel(std::to_string(a), std::to_string(b));
}

std::string PairLabel2(int a, int b) {
  return PairLabel2(std::to_string(a), std::to_string(b));
}

std::string HexToDec2(std::string_view hex) {
  std::string text = trim(hex);
  unsigned long long value = 0;
  int digits = 0;
  for (char ch : text) {
    int d;
    if (ch >= '0' && ch <= '9')
      d = ch - '0';
    else if (ch >= 'A' && ch <= 'F')
      d = ch - 'A' + 10;
    else if (ch >= 'a' && ch <= 'f')
      d = ch - 'a' + 10;
    else
      break;
    if (++digits > 15) break;  // beyond any code this is used for; keeps the value exact
    value = value * 16 + static_cast<unsigned>(d);
  }
  std::string out = std::to_string(value);
  // Pads only to two digits: "5" gives "05", "FF" gives "255", and no digits give "00".
  return out.size() < 2 ? "0" + out : out;
}

}  // namespace sv
