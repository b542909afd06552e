/*
 * Decodes per-race result records (pSei) and body-weight records (pTkg) over pRaceHeader. Each
 * subclass constructor sets where the race-name and condition fields start. pSei stores its
 * edition, and every table base, count and field width comes from that edition's SeiLayout, so one
 * class reads both layouts; makePatSei returns pSei95 or pSei98 sliced to pSei. Slot offsets come
 * from slot, where 0 means the index is outside the table. Payout text goes through rawHaito to
 * "#,##0" form, and the *HaitoYen members strip the commas again to get numbers.
 */
#include "pat/files/PatResultFiles.h"

#include "core/Shared.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "pat/files/PatRecord.h"

namespace sv {

// ---- common header ----------------------------------------------------------

std::string pRaceHeader::Year() const {
  return field(record_, 0, 4);
}
std::string pRaceHeader::Month() const {
  return RightAlign(field(record_, 4, 2), 1, 2);
}
std::string pRaceHeader::Day() const {
  return RightAlign(field(record_, 6, 2), 1, 2);
}
std::string pRaceHeader::Baba() const {
  return SjisMidPair(field(record_, 8, 4), 1, 2);
}
std::string pRaceHeader::Kaiji() const {
  return patrec::lastChar(field(record_, 16, 2));
}
std::string pRaceHeader::Nichi() const {
  return patrec::lastChar(field(record_, 18, 2));
}
std::string pRaceHeader::Race() const {
  return field(record_, 20, 2);
}
std::string pRaceHeader::Racemei() const {
  return trim(field(record_, racemeiOffset_, 28));
}
std::string pRaceHeader::Joken() const {
  return trim(field(record_, jokenOffset_, 28));
}
std::string pRaceHeader::RaceCaption() const {
  return trim(Racemei() + " " + Joken());
}

// ---- pSei -----------------------------------------------------------------------

namespace {

// The fields in order: record length, finisher count, margin width, bases of the win, place and
// bracket tables, quinella count and base, pair and payout positions inside a quinella slot,
// payout width, and wide count and base.
struct SeiLayout {
  std::size_t length;
  int finishers;
  std::size_t chakusaWidth;
  std::size_t tan, fuk, wak;
  int umaRens;
  std::size_t uma, umaPair, umaHaito, umaHaitoWidth;
  int wides;
  std::size_t wide;
};

constexpr SeiLayout kSei98{714, 7, 6, 375, 405, 455, 3, 492, 0, 6, 7, 6, 534};
// The PAT95 wide count of 0 makes slot reject every wide index, so its wide base of 0 is never
// used as an offset.
constexpr SeiLayout kSei95{576, 5, 16, 374, 404, 454, 5, 490, 1, 6, 8, 0, 0};

const SeiLayout& layoutOf(PatEdition e) {
  // Any edition other than Pat95 uses the PAT98 layout.
  return e == PatEdition::Pat95 ? kSei95 : kSei98;
}

std::size_t slot(int i, int count, std::size_t base, std::size_t size) {
  // Offset 0 signals an out-of-range index. For example, finisher 3 gives 90 + 40 × 2 = 170.
  return i >= 1 && i <= count ? base + size * static_cast<std::size_t>(i - 1) : 0;
}

}  // namespace

std::size_t pSei::recordLength() const {
  return layoutOf(edition_).length;
}
int pSei::finisherCount() const {
  return layoutOf(edition_).finishers;
}
int pSei::umaRenCount() const {
  return layoutOf(edition_).umaRens;
}
int pSei::wideCount() const {
  return layoutOf(edition_).wides;
}

bool pSei::Pat_Sei(const std::filesystem::path& yomi) {
  return readFile(yomi, recordLength());
}
void pSei::readRecord(std::string_view bytes) {
  readBytes(bytes, recordLength());
}

std::string pSei::Tenki() const {
  return trim(field(record_, 22, 4));
}
std::string pSei::Babajoutai() const {
  return trim(field(record_, 26, 8));
}

std::size_t pSei::finisherOffset(int i) const {
  // Finisher entries are 40 bytes from 90. Seven of them fill 90..369 in PAT98, ahead of the win
  // table at 375.
  return slot(i, finisherCount(), 90, 40);
}
std::size_t pSei::umaRenOffset(int i) const {
  return slot(i, umaRenCount(), layoutOf(edition_).uma, 14);
}
std::size_t pSei::wideOffset(int i) const {
  return slot(i, wideCount(), layoutOf(edition_).wide, 14);
}

std::string pSei::Kakutei(int i) const {
  std::size_t o = finisherOffset(i);
  return o ? field(record_, o, 2) : std::string();
}
std::string pSei::Uma(int i) const {
  std::size_t o = finisherOffset(i);
  return o ? field(record_, o + 2, 2) : std::string();
}
std::string pSei::Bamei(int i) const {
  std::size_t o = finisherOffset(i);
  // A finisher entry holds position (2 bytes), horse (2), name (18 at +4) and margin (at +22, 6 or
  // 16 bytes by edition).
  return o ? trim(field(record_, o + 4, 18)) : std::string();
}
std::string pSei::Chakusa(int i) const {
  std::size_t o = finisherOffset(i);
  return o ? trim(field(record_, o + 22, layoutOf(edition_).chakusaWidth)) : std::string();
}

std::string pSei::rawHaito(std::size_t offset, std::size_t width) const {
  std::string text = trim(field(record_, offset, width));
  // A blank payout field stays empty instead of becoming "0".
  if (text.empty()) return {};
  // For example "   12340" parses to 12340 and is written "12,340".
  return patrec::thousands(patrec::fieldNumber(text));
}

std::string pSei::Tan(int i) const {
  // Win and place slots are 10 bytes: the horse number (2), then the payout (8).
  std::size_t o = slot(i, kTanCount, layoutOf(edition_).tan, 10);
  return o ? field(record_, o, 2) : std::string();
}
std::string pSei::TanHaito(int i) const {
  std::size_t o = slot(i, kTanCount, layoutOf(edition_).tan, 10);
  return o ? rawHaito(o + 2, 8) : std::string();
}
std::string pSei::Fuk(int i) const {
  std::size_t o = slot(i, kFukCount, layoutOf(edition_).fuk, 10);
  return o ? field(record_, o, 2) : std::string();
}
std::string pSei::FukHaito(int i) const {
  std::size_t o = slot(i, kFukCount, layoutOf(edition_).fuk, 10);
  return o ? rawHaito(o + 2, 8) : std::string();
}
std::string pSei::WakRen(int i) const {
  std::size_t o = slot(i, kWakRenCount, layoutOf(edition_).wak, 12);
  // In a 12-byte bracket slot, the pair text ("1-2") starts at +1 and the 8-byte payout at +4.
  return o ? field(record_, o + 1, 3) : std::string();
}
std::string pSei::WakHaito(int i) const {
  std::size_t o = slot(i, kWakRenCount, layoutOf(edition_).wak, 12);
  return o ? rawHaito(o + 4, 8) : std::string();
}
std::string pSei::UmaRen(int i) const {
  std::size_t o = umaRenOffset(i);
  // Quinella slots are 14 bytes in both editions. PAT98 puts the pair at +0 and a 7-byte payout at
  // +6; PAT95 puts the pair at +1 and an 8-byte payout at +6.
  return o ? field(record_, o + layoutOf(edition_).umaPair, 5) : std::string();
}
std::string pSei::UmaHaito(int i) const {
  std::size_t o = umaRenOffset(i);
  const SeiLayout& l = layoutOf(edition_);
  return o ? rawHaito(o + l.umaHaito, l.umaHaitoWidth) : std::string();
}
std::string pSei::WideRen(int i) const {
  std::size_t o = wideOffset(i);
  return o ? field(record_, o, 5) : std::string();
}
std::string pSei::WideHaito(int i) const {
  std::size_t o = wideOffset(i);
  // A 14-byte wide slot holds the 5-character pair at +0 and a 7-byte payout at +6.
  return o ? rawHaito(o + 6, 7) : std::string();
}

namespace {
long long haitoNumber(const std::string& formatted) {
  std::string digits;
  // The commas added by rawHaito are removed so fieldNumber sees one run of digits: "12,340" →
  // 12340, and an empty slot gives 0.
  for (char c : formatted)
    if (c != ',') digits += c;
  return patrec::fieldNumber(digits);
}
}  // namespace

long long pSei::tanHaitoYen(int i) const {
  return haitoNumber(TanHaito(i));
}
long long pSei::fukHaitoYen(int i) const {
  return haitoNumber(FukHaito(i));
}
long long pSei::wakHaitoYen(int i) const {
  return haitoNumber(WakHaito(i));
}
long long pSei::umaHaitoYen(int i) const {
  return haitoNumber(UmaHaito(i));
}
long long pSei::wideHaitoYen(int i) const {
  return haitoNumber(WideHaito(i));
}

pSei makePatSei(PatEdition edition) {
  // The subclass adds no data, so returning it as pSei keeps only the edition it set.
  if (edition == PatEdition::Pat95) return pSei95();
  return pSei98();
}
pSei makePatSei(int patType) {
  return makePatSei(patEditionOf(patType));
}

// ---- pTkg -----------------------------------------------------------------------

bool pTkg::Pat_Tkg(const std::filesystem::path& yomi) {
  return readFile(yomi, kRecordLength);
}
void pTkg::readRecord(std::string_view bytes) {
  readBytes(bytes, kRecordLength);
}

std::string pTkg::Tosu() const {
  // The field size sits at 86, just before the runner entries. Entries are 10 bytes from 88, and
  // runner 18 ends at 88 + 10 × 18 = 268 of 270.
  return field(record_, 86, 2);
}
std::string pTkg::Kyori() const {
  return field(record_, 26, 4);
}
std::string pTkg::StartTime() const {
  return field(record_, 22, 2) + ":" + field(record_, 24, 2);
}

std::size_t pTkg::runnerOffset(int i) const {
  return slot(i, kRunners, 88, 10);
}

std::string pTkg::Uma(int i) const {
  std::size_t o = runnerOffset(i);
  return o ? field(record_, o, 2) : std::string();
}
std::string pTkg::Batai(int i) const {
  std::size_t o = runnerOffset(i);
  // A runner entry holds horse (2 bytes at +0), weight (3 at +3), change (2 at +6) and a one-byte
  // sign code at +8.
  return o ? field(record_, o + 3, 3) : std::string();
}
std::string pTkg::Zogen(int i) const {
  std::size_t o = runnerOffset(i);
  return o ? trim(field(record_, o + 6, 2)) : std::string();
}
std::string pTkg::PlsMns(int i) const {
  std::size_t o = runnerOffset(i);
  if (!o) return {};
  // A blank or non-numeric code parses to 0 and falls to the empty default.
  switch (patrec::fieldNumber(trim(field(record_, o + 8, 1)))) {
    case 1:
      return "+";
    case 2:
      return "-";
    case 7:
      return "初";
    default:
      return {};
  }
}

}  // namespace sv
