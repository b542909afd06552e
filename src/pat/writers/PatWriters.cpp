/*
 * Builds PAT's fixed-length records as CP932 bytes. PatRecordBuilder starts from a space-filled
 * buffer of the record length. Its put, putRight and putZero write left-aligned, right-aligned or
 * zero-padded fields at byte offsets, cut on character boundaries, and ignore fields that start
 * past the end. endLine turns the last two bytes into CR LF. Each writer lays out one file kind
 * from its values struct at fixed offsets, often different between the 95 and 98 editions, and
 * returns the bytes. writePatFile stores bytes through writeFileAtomic.
 */
#include "pat/writers/PatWriters.h"

#include <cmath>
#include <cstdio>

#include "core/FileIo.h"
#include "core/text/Cp932.h"
#include "pat/files/PatOddsFiles.h"
#include "pat/files/PatResultFiles.h"

namespace sv {
namespace {

// In CP932 a byte in 0x81–0x9F or 0xE0–0xFC starts a two-byte character.
bool isLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// CP932 bytes of a text cut to at most `width` bytes on a character boundary.
std::string cutCp932(std::string_view utf8, std::size_t width) {
  std::string bytes = utf8ToCp932(utf8);
  std::size_t end = 0;
  // Steps one or two bytes per character and stops before a character that would pass width: two
  // 2-byte characters in width 3 keep only 2 bytes.
  while (end < bytes.size()) {
    std::size_t step = isLeadByte(static_cast<unsigned char>(bytes[end])) ? 2 : 1;
    if (end + step > width) break;
    end += step;
  }
  // The min matters when a lead byte is the last byte: end can then step one past the data.
  bytes.resize(std::min(end, bytes.size()));
  return bytes;
}

std::string num(long long value) {
  return std::to_string(value);
}

// Horse numbers in PAT's race files: right-aligned in two characters.
std::string horse(int h) {
  return h > 0 ? num(h) : std::string();
}

// "1-2" for brackets, " 3-12" for horses.
std::string bracketPair(int a, int b) {
  return num(a) + "-" + num(b);
}
// Pads each number to two characters, so (3,12) gives " 3-12" and (1,2) gives " 1- 2".
std::string horsePair(int a, int b) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%2d-%2d", a, b);
  return buf;
}

// Header of the win and quinella files: date at 0, course at 28, meeting, day and race at 36–41,
// time at 44, name at 48, condition at 76 and field size right-aligned at 140.
void putOddsHeader(PatRecordBuilder& r, const PatOddsHeaderValues& h) {
  r.putZero(0, 4, h.year).putZero(4, 2, h.month).putZero(6, 2, h.day);
  r.put(28, 4, h.baba);
  r.putZero(36, 2, h.kaiji).putZero(38, 2, h.nichi).putZero(40, 2, h.race);
  r.putZero(44, 2, h.hour).putZero(46, 2, h.minute);
  r.put(48, 28, h.racemei).put(76, 64, h.joken);
  r.putRight(140, 2, num(h.tosu));
}

void putRaceHeader(PatRecordBuilder& r, const PatRaceHeaderValues& h) {
  r.putZero(0, 4, h.year).putZero(4, 2, h.month).putZero(6, 2, h.day);
  r.put(8, 4, h.baba);
  r.putZero(16, 2, h.kaiji).putZero(18, 2, h.nichi).putZero(20, 2, h.race);
}

}  // namespace

PatRecordBuilder::PatRecordBuilder(std::size_t length) : bytes_(length, ' ') {}

// A field that starts at or after the end is ignored, and the width is clipped to the bytes left.
// In a 10-byte record, offset 8 with width 4 writes 2 bytes, padded with spaces on the right.
PatRecordBuilder& PatRecordBuilder::put(std::size_t offset, std::size_t width, std::string_view utf8) {
  if (offset >= bytes_.size()) return *this;
  width = std::min(width, bytes_.size() - offset);
  std::string b = cutCp932(utf8, width);
  bytes_.replace(offset, width, b + std::string(width - b.size(), ' '));
  return *this;
}

// Same clipping as put, but the spaces go on the left.
PatRecordBuilder& PatRecordBuilder::putRight(std::size_t offset, std::size_t width, std::string_view utf8) {
  if (offset >= bytes_.size()) return *this;
  width = std::min(width, bytes_.size() - offset);
  std::string b = cutCp932(utf8, width);
  bytes_.replace(offset, width, std::string(width - b.size(), ' ') + b);
  return *this;
}

// Pads with zeros to width. A longer number is cut by putRight to its leading bytes, so 12345 in
// width 4 becomes "1234". -5 in width 3 becomes "-05".
PatRecordBuilder& PatRecordBuilder::putZero(std::size_t offset, std::size_t width, long long value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", static_cast<int>(width), value);
  return putRight(offset, width, buf);
}

// A record under 2 bytes is left as it is. Otherwise CR LF overwrites the last two bytes, so no
// field should use them.
PatRecordBuilder& PatRecordBuilder::endLine() {
  if (bytes_.size() >= 2) bytes_.replace(bytes_.size() - 2, 2, "\r\n");
  return *this;
}

// An empty value gives the scratched text. Otherwise the value gets one decimal; if that is too
// wide, the whole part is used, so 1234.5 in width 5 becomes "1234". The result is padded on the
// left, and text still wider than width is returned uncut for put to trim.
std::string patOddsText(std::optional<double> odds, std::size_t width) {
  if (!odds) return std::string(kPatScratched);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", *odds);
  if (std::string(buf).size() > width) std::snprintf(buf, sizeof buf, "%.0f", std::floor(*odds));
  std::string text = buf;
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Up to 18 runner slots of 18 bytes from offset 142. A runner with no win odds also gets the
// scratched text for both place odds. Then 36 bracket slots of 10 bytes from 466 in order a<=b:
// k=0 is 1-1, k=7 is 1-8, k=8 is 2-2. Odds are written only for slots with a value.
std::string writePatWak(const PatWakValues& v) {
  PatRecordBuilder r(pWak::kRecordLength);
  putOddsHeader(r, v.header);
  for (std::size_t k = 0; k < v.runners.size() && k < 18; ++k) {
    const std::size_t o = 142 + 18 * k;
    const PatWakRunner& run = v.runners[k];
    r.putRight(o + 1, 2, horse(static_cast<int>(k) + 1));
    r.put(o + 3, 5, patOddsText(run.tan, 5));
    r.put(o + 8, 5, run.tan ? patOddsText(run.fukL, 5) : std::string(kPatScratched));
    r.put(o + 13, 5, run.tan ? patOddsText(run.fukH, 5) : std::string(kPatScratched));
  }
  int k = 0;
  for (int a = 1; a <= 8; ++a)
    for (int b = a; b <= 8; ++b, ++k) {
      const std::size_t o = 466 + 10 * static_cast<std::size_t>(k);
      r.put(o + 2, 1, num(a)).put(o + 3, 1, "-").put(o + 4, 1, num(b));
      if (v.wakOdds[k]) r.put(o + 5, 5, patOddsText(v.wakOdds[k], 5));
    }
  return r.endLine().bytes();
}

// Pairs a<b of up to 18 horses give at most 18*17/2 = 153 slots. Pat95 slots take 12 bytes from
// 142 with quinella odds only; 98 slots take 25 bytes from 144 and add the wide low and high odds.
// Pair labels are written even when values has no pair.
std::string writePatUma(const PatUmaValues& v, PatEdition edition) {
  const bool is95 = edition == PatEdition::Pat95;
  PatRecordBuilder r(is95 ? pUma95::kRecordLength : pUma98::kRecordLength);
  putOddsHeader(r, v.header);
  const int n = std::min(v.header.tosu, 18);
  std::size_t k = 0;
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b, ++k) {
      if (k >= 153) break;
      const std::size_t o = is95 ? 142 + 12 * k : 144 + 25 * k;
      const std::size_t u1 = is95 ? 1 : 2, sep = is95 ? 3 : 4, u2 = is95 ? 4 : 5, odds = is95 ? 6 : 7;
      r.putRight(o + u1, 2, num(a)).put(o + sep, 1, "-").putRight(o + u2, 2, num(b));
      if (k >= v.pairs.size()) continue;
      const PatUmaPair& p = v.pairs[k];
      r.put(o + odds, 6, patOddsText(p.umaOdds, 6));
      if (!is95) r.put(o + 13, 6, patOddsText(p.wideL, 6)).put(o + 19, 6, patOddsText(p.wideH, 6));
    }
  return r.endLine().bytes();
}

// Up to 5 (Pat95) or 7 finishers in 40-byte slots from 90; the margin is 16 bytes wide in 95 and 6
// in 98. Win and place payouts use 10-byte slots, one byte earlier in 95. Payouts with no horse,
// or pairs with a zero horse, are skipped.
std::string writePatSei(const PatSeiValues& v, PatEdition edition) {
  const bool is95 = edition == PatEdition::Pat95;
  PatRecordBuilder r(is95 ? pSei95::kRecordLength : pSei98::kRecordLength);
  putRaceHeader(r, v.header);
  r.put(22, 4, v.tenki).put(26, 8, v.babajoutai).put(34, 28, v.racemei).put(62, 28, v.joken);
  const std::size_t finishers = is95 ? 5 : 7, chakusaWidth = is95 ? 16 : 6;
  for (std::size_t k = 0; k < v.finishers.size() && k < finishers; ++k) {
    const std::size_t o = 90 + 40 * k;
    const PatFinisherValues& f = v.finishers[k];
    r.putRight(o, 2, horse(f.kakutei)).putRight(o + 2, 2, horse(f.uma));
    r.put(o + 4, 18, f.bamei).put(o + 22, chakusaWidth, f.chakusa);
  }
  auto payouts = [&r](const std::vector<PatPayoutValues>& list, std::size_t base, std::size_t count) {
    for (std::size_t k = 0; k < list.size() && k < count; ++k)
      if (list[k].uma > 0)
        r.putRight(base + 10 * k, 2, horse(list[k].uma)).putRight(base + 10 * k + 2, 8, num(list[k].haito));
  };
  payouts(v.tan, is95 ? 374 : 375, 3);
  payouts(v.fuk, is95 ? 404 : 405, 5);
  const std::size_t wak = is95 ? 454 : 455;
  auto used = [](const PatPairPayoutValues& p) { return p.first > 0 && p.second > 0; };
  for (std::size_t k = 0; k < v.wakRen.size() && k < 3; ++k)
    if (used(v.wakRen[k]))
      r.put(wak + 12 * k + 1, 3, bracketPair(v.wakRen[k].first, v.wakRen[k].second))
          .putRight(wak + 12 * k + 4, 8, num(v.wakRen[k].haito));
  // Pat95 has five quinella slots and no wide payouts. Pat98 has three quinella and six wide slots
  // of 14 bytes, with a 7-digit payout.
  if (is95) {
    for (std::size_t k = 0; k < v.umaRen.size() && k < 5; ++k)
      if (used(v.umaRen[k]))
        r.put(490 + 14 * k + 1, 5, horsePair(v.umaRen[k].first, v.umaRen[k].second))
            .putRight(490 + 14 * k + 6, 8, num(v.umaRen[k].haito));
  } else {
    auto pairs = [&r, &used](const std::vector<PatPairPayoutValues>& list, std::size_t base,
                             std::size_t count) {
      for (std::size_t k = 0; k < list.size() && k < count; ++k)
        if (used(list[k]))
          r.put(base + 14 * k, 5, horsePair(list[k].first, list[k].second))
              .putRight(base + 14 * k + 6, 7, num(list[k].haito));
    };
    pairs(v.umaRen, 492, 3);
    pairs(v.wide, 534, 6);
  }
  return r.endLine().bytes();
}

// Start time, distance, name, condition and field size follow the header. Runner slots take 10
// bytes from 88; the weight is written only when positive, and the change only for sign codes 1
// and 2.
std::string writePatTkg(const PatTkgValues& v) {
  PatRecordBuilder r(pTkg::kRecordLength);
  putRaceHeader(r, v.header);
  r.putZero(22, 2, v.startHour).putZero(24, 2, v.startMinute).putRight(26, 4, num(v.kyori));
  r.put(30, 28, v.racemei).put(58, 28, v.joken).putRight(86, 2, num(v.tosu));
  for (std::size_t k = 0; k < v.runners.size() && k < 18; ++k) {
    const std::size_t o = 88 + 10 * k;
    const PatTkgRunner& t = v.runners[k];
    r.putRight(o, 2, horse(t.uma)).put(o + 2, 1, "0");
    if (t.batai > 0) r.putRight(o + 3, 3, num(t.batai));
    if (t.signCode == 1 || t.signCode == 2) r.putRight(o + 6, 2, num(t.zogen));
    r.put(o + 8, 1, num(t.signCode));
  }
  return r.endLine().bytes();
}

// The card record uses the body-weight file's length and header fields but holds no runner slots.
std::string writePatDen(const PatTkgValues& v) {
  PatRecordBuilder r(pTkg::kRecordLength);
  putRaceHeader(r, v.header);
  r.putZero(22, 2, v.startHour).putZero(24, 2, v.startMinute).putRight(26, 4, num(v.kyori));
  r.put(30, 28, v.racemei).put(58, 28, v.joken).putRight(86, 2, num(v.tosu));
  return r.endLine().bytes();
}

// Time stamp and vote number first, then 50 entry slots of 19 bytes from 22; unused slots still
// get "0000" and "00". Totals, bets left, balance and receipt follow at 972 for Pat95 and 978
// otherwise.
std::string writePatLog(const PatLogValues& v, PatEdition edition) {
  const bool is95 = edition == PatEdition::Pat95;
  PatRecordBuilder r(is95 ? pLog95::kRecordLength : pLog98::kRecordLength);
  r.putZero(0, 4, v.year)
      .putZero(4, 2, v.month)
      .putZero(6, 2, v.day)
      .putZero(8, 2, v.hour)
      .putZero(10, 2, v.minute);
  r.putZero(12, 4, v.num).put(16, 6, v.bet);
  for (std::size_t k = 0; k < 50; ++k) {
    const std::size_t o = 22 + 19 * k;
    if (k >= v.entries.size()) {
      r.put(o + 9, 4, "0000").put(o + 17, 2, "00");  // unused entry
      continue;
    }
    const PatLogEntryValues& e = v.entries[k];
    r.putZero(o, 3, static_cast<long long>(k) + 1).put(o + 3, 1, std::string(1, e.saleKind));
    r.putZero(o + 4, 2, e.baba).putZero(o + 6, 2, e.race).put(o + 8, 1, num(static_cast<int>(e.kind)));
    r.putZero(o + 9, 2, e.ren1)
        .putZero(o + 11, 2, e.ren2)
        .putZero(o + 13, 4, e.stakeHundreds)
        .put(o + 17, 2, e.state);
  }
  const std::size_t tail = is95 ? 972 : 978;
  r.putZero(tail, 6, v.betKeiHundreds).putZero(tail + 6, 3, v.betZan).putZero(tail + 9, 9, v.zanKinHundreds);
  r.put(tail + 18, 8, v.uketuke);
  return r.endLine().bytes();
}

// The first and last dates go at 0 and 8. Each date also fills its own 26-byte slot from 23, at
// offset +8, for up to 100 dates.
std::string writePatLogDirectory(const std::vector<std::string>& dates) {
  PatRecordBuilder r(PatLogDirectory::kRecordLength);
  if (!dates.empty()) r.put(0, 8, dates.front()).put(8, 8, dates.back());
  for (std::size_t k = 0; k < dates.size() && k < 100; ++k) r.put(23 + 26 * k + 8, 8, dates[k]);
  return r.endLine().bytes();
}

std::string writePatAccount(const PatAccountValues& v) {
  PatRecordBuilder r(PatAccountFile::kRecordLength);
  r.putZero(0, 4, v.year).putZero(4, 2, v.month).putZero(6, 2, v.day);
  r.putZero(15, 9, v.availableHundreds).putZero(24, 8, v.bankYen);
  r.putZero(58, 2, v.baba).putZero(64, 2, v.kaiji).putZero(66, 2, v.nichi).put(68, 1, num(v.weekday));
  return r.endLine().bytes();
}

// Returns whatever writeFileAtomic returns for the joined path.
std::string writePatFile(const std::filesystem::path& folder, std::string_view name, std::string_view bytes) {
  return writeFileAtomic(folder / std::string(name), bytes);
}

}  // namespace sv
