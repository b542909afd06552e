/*
 * Derives display texts for a horse from a tavUma record: placing records summed from the counter
 * block, a running-style code, prize per start, and formatted past-run lines. Each counter group
 * holds four counters side by side at a fixed offset. record() reads counter k of every listed
 * group, sums them, right-aligns each sum to a per-position width and joins the four with '-'.
 * Lenient reads take a field's leading number, while Strict reads go through toInt16. Past-run
 * dates become day serials through daySerial, and rotationText turns the gap between two serials
 * into a week or month text.
 */
#include "results/summary/UmaSummary.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Shared.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "results/records/RecordText.h"
#include "tavdata/codes/CodeTables.h"
#include "tavdata/records/RecordFile.h"

namespace sv {

namespace {

// Counter groups of the horse record: offset and the width of each of the four counters.
struct Group {
  std::size_t offset;
  std::size_t width;
};
// Each group spans 4 × width bytes, so kAll (4 × 3 = 12) is followed by kLocal at 644, and kLocal
// by kExchange at 656. kExchange (4 × 2 = 8) is followed by kStyle at 664, and each later group is
// 8 bytes on.
constexpr Group kAll{632, 3}, kLocal{644, 3}, kExchange{656, 2}, kStyle{664, 2};
constexpr Group kSibaRight{672, 2}, kSibaLeft{680, 2}, kDirtRight{688, 2}, kDirtLeft{696, 2};
constexpr Group kStraight{704, 2}, kJump{712, 2};
// Goings 1..4 sit at 720..744, directly before dirtGoing at 752, which is in turn followed by
// jumpGoing at 784. g is not range-checked here.
constexpr Group sibaGoing(int g) {
  return {720 + 8 * static_cast<std::size_t>(g - 1), 2};
}
constexpr Group dirtGoing(int g) {
  return {752 + 8 * static_cast<std::size_t>(g - 1), 2};
}
constexpr Group jumpGoing(int g) {
  return {784 + 8 * static_cast<std::size_t>(g - 1), 2};
}
// Eight distance bands: sibaBand spans 816..879 and dirtBand 880..943.
constexpr Group sibaBand(int b) {
  return {816 + 8 * static_cast<std::size_t>(b - 1), 2};
}
constexpr Group dirtBand(int b) {
  return {880 + 8 * static_cast<std::size_t>(b - 1), 2};
}

enum class Read { Lenient, Strict };

struct Widths {
  int w[4];
};
// Field widths of the four sums in order; k2223 widens only the last one.
constexpr Widths k3333{{3, 3, 3, 3}}, k2223{{2, 2, 2, 3}}, k2222{{2, 2, 2, 2}};

// Counter k (1..4) lies at offset + width * (k - 1), e.g. kAll with k = 3 is the 3 bytes at 638.
std::string counter(const tavUma& uma, Group g, int k) {
  return uma.raw(g.offset + g.width * static_cast<std::size_t>(k - 1), g.width);
}

long counterValue(const tavUma& uma, Group g, int k, Read read) {
  std::string text = counter(uma, g, k);
  return read == Read::Strict ? toInt16(text) : static_cast<long>(leadingNumber(text));
}

// Sums counter k across all groups before formatting. For example, counters (1,0,2,5) and
// (0,1,0,3) give the sums 1, 1, 2, 8, each right-aligned to its width and joined with '-'.
std::string record(const tavUma& uma, std::initializer_list<Group> groups, Widths widths, Read read) {
  std::string out;
  for (int k = 1; k <= 4; ++k) {
    long sum = 0;
    for (const Group& g : groups) sum += counterValue(uma, g, k, read);
    if (k > 1) out += "-";
    out += RightAlign(std::to_string(sum), 1, widths.w[k - 1]);
  }
  return out;
}

bool validGoing(int g) {
  return g >= 1 && g <= 4;
}

std::string fullWidthNumber(long n) {
  return toFullWidth(std::to_string(n));
}

bool isBlank(const std::string& s) {
  return trim(s).empty();
}

// Date of past run i as a day number; 0 when the slot has no run.
long runDay(const tavUma& uma, int i) {
  if (i < 1 || i > tavUma::kRuns || isBlank(uma.SeiYear(i))) return 0;
  return daySerial(uma.SeiYear(i), uma.SeiMonth(i), uma.SeiDay(i));
}

// Commas are dropped before parsing, so "1,234" gives 1234.
long prizeValue(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c != ',') digits += c;
  return static_cast<long>(leadingNumber(digits));
}

// A zero prize gives "0" before starts is checked, so a horse with no prize and no starts still
// shows "0".
std::string perStart(const std::string& prize, long starts) {
  long p = prizeValue(prize);
  if (p == 0) return "0";
  if (starts == 0) return {};  // a prize with no start on record: nothing to average over
  return thousandsRounded(static_cast<double>(p) / static_cast<double>(starts));
}

}  // namespace

// Rejects years outside 100..9999 and impossible days, including 29 February of a non-leap year,
// with a RecordError. The count is days since 1970-01-01 plus 25569: 1970-01-01 gives 0 + 25569,
// and 2000-01-01 gives 10957 + 25569 = 36526.
long daySerial(int year, int month, int day) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > kDays[month - 1] + ((month == 2 && leap) ? 1 : 0))
    throw RecordError(ErrTypeMismatch, "");
  // Days from civil (proleptic Gregorian), then shifted so that 1899-12-30 is 0.
  int y = year - (month <= 2 ? 1 : 0);
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  // Months are counted from March (March → 0, February → 11), so a leap day falls at the end of
  // the shifted year and needs no special case.
  long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  long unixDays = era * 146097 + doe - 719468;
  return unixDays + 25569;
}

long daySerial(const std::string& year, const std::string& month, const std::string& day) {
  return daySerial(toInt16(year), toInt16(month), toInt16(day));
}

// Weeks are floored, e.g. 10 days is week 1 and gives the back-to-back text. 21 days gives a
// rounded 3 weeks, and 30 days still lies in the week range (floor 4, rounded 4). 35 days is 5
// weeks and becomes lrint(35 / 30) = 1 month. Without monthsFromFive, more than 999 weeks gives
// the same text as a gap of under one week.
std::string rotationText(long days, bool monthsFromFive) {
  if (days == 0) return {};
  long weeks = static_cast<long>(std::floor(static_cast<double>(days) / 7.0));
  if (weeks <= 0) return "初出走";
  if (weeks == 1) return "連闘";
  if (weeks <= 4) return "中" + fullWidthNumber(std::lrint(static_cast<double>(days) / 7.0)) + "週";
  if (weeks <= 999 || monthsFromFive)
    return fullWidthNumber(std::lrint(static_cast<double>(days) / 30.0)) + "ヶ月";
  return "初出走";
}

// ---- records ----

std::string UmaSummary::Total() const {
  // Total and TotalNews read the same counters and differ only in the widths of the four sums.
  return record(uma_, {kAll}, k3333, Read::Lenient);
}
std::string UmaSummary::TotalNews() const {
  return record(uma_, {kAll}, k2223, Read::Lenient);
}
std::string UmaSummary::Chifou() const {
  return record(uma_, {kLocal}, k3333, Read::Lenient);
}
std::string UmaSummary::Koryu() const {
  return record(uma_, {kExchange}, k2222, Read::Lenient);
}
std::string UmaSummary::KyakusituText() const {
  return record(uma_, {kStyle}, k2222, Read::Lenient);
}
std::string UmaSummary::SibaRight() const {
  return record(uma_, {kSibaRight}, k2222, Read::Lenient);
}
std::string UmaSummary::SibaLeft() const {
  return record(uma_, {kSibaLeft}, k2222, Read::Lenient);
}
std::string UmaSummary::DirtRight() const {
  return record(uma_, {kDirtRight}, k2222, Read::Lenient);
}
std::string UmaSummary::DirtLeft() const {
  return record(uma_, {kDirtLeft}, k2222, Read::Lenient);
}
std::string UmaSummary::TotalChokusen() const {
  return record(uma_, {kStraight}, k2222, Read::Lenient);
}
std::string UmaSummary::TotalJump() const {
  return record(uma_, {kJump}, k2222, Read::Lenient);
}

// Combined records read Strict; the single-group records above read Lenient.
std::string UmaSummary::Siba() const {
  return record(uma_, {kSibaRight, kSibaLeft}, k2223, Read::Strict);
}
std::string UmaSummary::Dirt() const {
  return record(uma_, {kDirtRight, kDirtLeft}, k2222, Read::Strict);
}
std::string UmaSummary::SibaDirtRight() const {
  return record(uma_, {kSibaRight, kDirtRight}, k2223, Read::Strict);
}
std::string UmaSummary::SibaDirtLeft() const {
  return record(uma_, {kSibaLeft, kDirtLeft}, k2223, Read::Strict);
}
// A going outside 1..4 gives an empty text instead of reading outside the going groups.
std::string UmaSummary::SibaJotai(int g) const {
  return validGoing(g) ? record(uma_, {sibaGoing(g)}, k2222, Read::Strict) : "";
}
std::string UmaSummary::DirtJotai(int g) const {
  return validGoing(g) ? record(uma_, {dirtGoing(g)}, k2222, Read::Strict) : "";
}
std::string UmaSummary::JumpJotai(int g) const {
  return validGoing(g) ? record(uma_, {jumpGoing(g)}, k2222, Read::Strict) : "";
}
// Each Ryo text sums goings 1 and 2, and each Omo text sums goings 3 and 4.
std::string UmaSummary::RaceSibaRyo() const {
  return record(uma_, {sibaGoing(1), sibaGoing(2)}, k2223, Read::Strict);
}
std::string UmaSummary::RaceSibaOmo() const {
  return record(uma_, {sibaGoing(3), sibaGoing(4)}, k2223, Read::Strict);
}
std::string UmaSummary::RaceDirtRyo() const {
  return record(uma_, {dirtGoing(1), dirtGoing(2)}, k2223, Read::Strict);
}
std::string UmaSummary::RaceDirtOmo() const {
  return record(uma_, {dirtGoing(3), dirtGoing(4)}, k2223, Read::Strict);
}
std::string UmaSummary::RaceJumpRyo() const {
  return record(uma_, {jumpGoing(1), jumpGoing(2)}, k2223, Read::Strict);
}
std::string UmaSummary::RaceJumpOmo() const {
  return record(uma_, {jumpGoing(3), jumpGoing(4)}, k2223, Read::Strict);
}

// Each band member sums the same band over both surfaces, e.g. M1600 adds sibaBand(4) and
// dirtBand(4).
#define SV_BAND_MEMBER(name, b)                                           \
  std::string UmaSummary::name() const {                                  \
    return record(uma_, {sibaBand(b), dirtBand(b)}, k2223, Read::Strict); \
  }
SV_BAND_MEMBER(M1000, 1)
SV_BAND_MEMBER(M1200, 2)
SV_BAND_MEMBER(M1400, 3)
SV_BAND_MEMBER(M1600, 4)
SV_BAND_MEMBER(M1800, 5)
SV_BAND_MEMBER(M2000, 6)
SV_BAND_MEMBER(M2200, 7)
SV_BAND_MEMBER(M2400, 8)
#undef SV_BAND_MEMBER

std::string UmaSummary::KyoriSibaSprint() const {
  // The ranges share their edge bands: Sprint 1..3, Mile 3..5, Middle 5..7, Long 7..8. Runs in
  // bands 3, 5 and 7 therefore count in two categories.
  return record(uma_, {sibaBand(1), sibaBand(2), sibaBand(3)}, k2223, Read::Strict);
}
std::string UmaSummary::KyoriSibaMile() const {
  return record(uma_, {sibaBand(3), sibaBand(4), sibaBand(5)}, k2223, Read::Strict);
}
std::string UmaSummary::KyoriSibaMiddle() const {
  return record(uma_, {sibaBand(5), sibaBand(6), sibaBand(7)}, k2223, Read::Strict);
}
std::string UmaSummary::KyoriSibaLong() const {
  return record(uma_, {sibaBand(7), sibaBand(8)}, k2223, Read::Strict);
}
std::string UmaSummary::KyoriDirtSprint() const {
  return record(uma_, {dirtBand(1), dirtBand(2), dirtBand(3)}, k2223, Read::Strict);
}
std::string UmaSummary::KyoriDirtMile() const {
  return record(uma_, {dirtBand(3), dirtBand(4), dirtBand(5)}, k2223, Read::Strict);
}
std::string UmaSummary::KyoriDirtMiddle() const {
  return record(uma_, {dirtBand(5), dirtBand(6), dirtBand(7)}, k2223, Read::Strict);
}
std::string UmaSummary::KyoriDirtLong() const {
  return record(uma_, {dirtBand(7), dirtBand(8)}, k2223, Read::Strict);
}
std::string UmaSummary::KyoriSprint() const {
  return record(uma_, {sibaBand(1), sibaBand(2), sibaBand(3), dirtBand(1), dirtBand(2), dirtBand(3)}, k2223,
                Read::Strict);
}
std::string UmaSummary::KyoriMile() const {
  return record(uma_, {sibaBand(3), sibaBand(4), sibaBand(5), dirtBand(3), dirtBand(4), dirtBand(5)}, k2223,
                Read::Strict);
}
std::string UmaSummary::KyoriMiddle() const {
  return record(uma_, {sibaBand(5), sibaBand(6), sibaBand(7), dirtBand(5), dirtBand(6), dirtBand(7)}, k2223,
                Read::Strict);
}
std::string UmaSummary::KyoriLong() const {
  return record(uma_, {sibaBand(7), sibaBand(8), dirtBand(7), dirtBand(8)}, k2223, Read::Strict);
}

std::string UmaSummary::RaceKyori(int distance) const {
  // 1400 or less is sprint, 1401..1800 mile and 1801..2200 middle, e.g. 2000 gives middle and 2400
  // long.
  if (distance <= 1400) return KyoriSprint();
  if (distance <= 1800) return KyoriMile();
  if (distance <= 2200) return KyoriMiddle();
  return KyoriLong();
}
std::string UmaSummary::RaceKyoriSiba(int distance) const {
  if (distance <= 1400) return KyoriSibaSprint();
  if (distance <= 1800) return KyoriSibaMile();
  if (distance <= 2200) return KyoriSibaMiddle();
  return KyoriSibaLong();
}
std::string UmaSummary::RaceKyoriDirt(int distance) const {
  if (distance <= 1400) return KyoriDirtSprint();
  if (distance <= 1800) return KyoriDirtMile();
  if (distance <= 2200) return KyoriDirtMiddle();
  return KyoriDirtLong();
}

// ---- running style ----

int UmaSummary::Kyakusitu(int k) const {
  // Out-of-range k gives 0; otherwise style counter k is read with toInt16.
  if (k < 1 || k > 4) return 0;
  return toInt16(counter(uma_, kStyle, k));
}

int UmaSummary::KyakusituCode() const {
  int c1 = Kyakusitu(1), c2 = Kyakusitu(2), c3 = Kyakusitu(3), c4 = Kyakusitu(4);
  // The checks return the 1-based position of the first largest counter, so ties go to the lower
  // k: (3,5,5,1) gives 2. All zeros give 0.
  if (c1 == 0 && c2 == 0 && c3 == 0 && c4 == 0) return 0;
  if (c1 >= c2 && c1 >= c3 && c1 >= c4) return 1;
  if (c1 < c2 && c2 >= c3 && c2 >= c4) return 2;
  if (c1 < c3 && c2 < c3 && c3 >= c4) return 3;
  if (c1 < c4 && c2 < c4 && c3 < c4) return 4;
  return 0;
}

std::string UmaSummary::KyakusituType() const {
  static const char* const kTypes[] = {"", "逃", "先", "差", "追"};
  // The code is 0..4, so it always indexes within the five entries.
  return kTypes[KyakusituCode()];
}

// ---- prize and placings ----

std::string UmaSummary::RaceSyokin() const {
  long starts = 0;
  // Starts are the sum of the four counters of the first group; perStart divides the total prize
  // by them.
  for (int k = 1; k <= 4; ++k) starts += counterValue(uma_, kAll, k, Read::Lenient);
  return perStart(uma_.SyokinTotal(), starts);
}

std::string UmaSummary::RaceSyokinJump() const {
  long starts = 0;
  for (int k = 1; k <= 4; ++k) starts += counterValue(uma_, kJump, k, Read::Lenient);
  return perStart(uma_.SyokinTotalJump(), starts);
}

std::string UmaSummary::RaceSeiKakutei() const {
  std::string out;
  for (int i = 1; i <= tavUma::kRuns; ++i) {
    if (i > 1) out += "-";
    // Joins the five past placings, each right-aligned to width 2, with '-'.
    out += RightAlign(uma_.SeiKakutei(i), 1, 2);
  }
  return out;
}

// ---- past runs ----

std::string UmaSummary::SeiDate(int i) const {
  std::string year = uma_.SeiYear(i);
  if (isBlank(year)) return {};
  // Keeps the last two characters of the year, e.g. "2023" becomes "23".
  return charRight(year, 2) + "/" + uma_.SeiMonth(i) + "/" + uma_.SeiDay(i);
}

std::string UmaSummary::SeiTrack(int i) const {
  std::string hj = uma_.SeiHeichiJump(i);
  if (hj == "0") return uma_.SeiSibaDirt(i);
  if (hj == "1") return "障";
  return {};
}

std::string UmaSummary::SeiClassNews(int i) const {
  std::string grade = trim(uma_.SeiGrade(i));
  // With no grade, the class is right-aligned to 6 bytes; a grade gets four spaces in front.
  if (grade.empty()) return RightAlignBytes(uma_.SeiClass(i), 6);
  return "    " + grade;
}

std::string UmaSummary::SeiKakuteiFuri(int i) const {
  // A normal run (code "0") shows nothing; any other run shows its additional placing text.
  if (uma_.SeiIjoCode(i) == "0") return {};
  return uma_.SeiFuka(i);
}

std::string UmaSummary::SeiTuka(int i) const {
  if (i < 1 || i > tavUma::kRuns) return {};
  std::string out;
  // Three 2-byte corner fields of the past-run slot, read through runRaw at offsets 392, 394 and
  // 396.
  for (std::size_t at : {392u, 394u, 396u}) {
    std::string code = uma_.runRaw(i, at, 2);
    // A corner the horse did not pass (no code) is shown as stored, not as a placing word.
    std::string text = (isBlank(code) || leadingNumber(code) == 0) ? code : CnvChakujun(code);
    if (!out.empty()) out += "-";
    out += text;
  }
  return out;
}

std::string UmaSummary::Rotesion(int i) const {
  // Slot 5 has no earlier run to compare with, so only 1..4 give a text. If run i + 1 is blank,
  // its day is 0, the gap becomes the whole serial of run i, more than 999 weeks, and the
  // first-start text results.
  if (i < 1 || i >= tavUma::kRuns) return {};
  if (leadingNumber(uma_.SeiYear(i)) == 0) return {};
  return rotationText(runDay(uma_, i) - runDay(uma_, i + 1), false);
}

std::string UmaSummary::RotesionDay(long day) const {
  // monthsFromFive makes any gap of five or more weeks a month count, however long it is.
  if (leadingNumber(uma_.SeiYear(1)) == 0) return {};
  return rotationText(day - runDay(uma_, 1), true);
}

std::string UmaSummary::Sei_Info(int i, int mode) const {
  if (mode != 0 && mode != 1) return {};
  if (i < 1 || i > tavUma::kRuns || isBlank(uma_.SeiMonth(i))) return {};
  // Mode 0 joins the four lines with CR LF and mode 1 with LF; any other mode gives an empty text.
  const std::string eol = mode == 0 ? "\r\n" : "\n";

  std::string kakutei = uma_.SeiKakutei(i);
  double placing = leadingNumber(kakutei);
  // Placings 1..9 are shown as a full-width digit; anything else keeps the stored text.
  std::string p = (placing >= 1 && placing <= 9) ? fullWidthNumber(static_cast<long>(placing)) : kakutei;

  std::string ijo = uma_.SeiIjo(i);
  std::string hj = uma_.SeiHeichiJump(i);
  std::string run;
  // For an abnormal run, the corners are followed by the abnormality text, and a stored placing of
  // "00" is dropped from the first line.
  if (!ijo.empty()) {
    run = " " + SeiTuka(i) + " " + ijo;
    if (p == "00") p.clear();
  } else if (hj == "0") {
    run = " 3F" + uma_.SeiAgariKou(i) + " " + SeiTuka(i);
  } else if (hj == "1") {
    run = " 1F" + uma_.SeiAgariKou(i) + " " + SeiTuka(i);
  }

  std::string line1 = uma_.SeiBaba(i) + uma_.SeiMonth(i) + "/" + uma_.SeiDay(i) +
                      charLeft(uma_.SeiRaceName(i), 3) + " " + trim(SeiClassNews(i)) + " " + uma_.SeiTosu(i) +
                      "ﾄ" + p;
  std::string line2 = uma_.SeiKyori(i) + SeiTrack(i) + uma_.SeiTime(i) + " " + uma_.SeiPace(i) + " " +
                      trim(charLeft(uma_.SeiKisi(i), 3)) + trim(uma_.SeiKinryo(i)) + " " +
                      RightAlign(uma_.SeiNinki(i), 1, 2) + "人";
  std::string top = charLeft(uma_.SeiTopUma(i), 10);
  // For a placing of 1, the time difference comes first with a leading '-', before the top horse's
  // name; for other placings it follows the name.
  std::string line3 = (placing == 1 ? "-" + trim(uma_.SeiTimesa(i)) + top : top + uma_.SeiTimesa(i)) + " " +
                      uma_.SeiBatai(i) + "kg(" + uma_.SeiZogen(i) + ")";
  std::string line4 = uma_.SeiTenki(i) + uma_.SeiBaJotai(i) + run + " SP" + uma_.SeiSpeed(i);
  return line1 + eol + line2 + eol + line3 + eol + line4;
}

}  // namespace sv
