/*
 * Fills the batch window's grid from a batch record and scores each race's predictions against its
 * published results. ScoreBatch first writes the fixed columns of every row. For a race with an
 * odds file it then hands the row to scoreByHorses or scoreByBrackets. Those two copy the result
 * and payout slots into columns 12..29, colour the hits and add to one shared BatchCounters. Only
 * after all rows, and only when there was at least one bet and one hit, batchSummaryTexts replaces
 * the panel captions.
 */
#include "prediction/scoring/ScoreBatch.h"

#include <cstdio>

#include "core/Shared.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"

namespace sv {

namespace {

constexpr Rgb kHitPair = kLightPink;
constexpr Rgb kHitResult = kLightYellow;

// A result slot that holds a combination: a result file whose results are
// not yet published has blank slots.
bool published(const std::string& combination) {
  return !trim(combination).empty();
}

// A payout text "1,230" as a number of yen.
long long payoutYen(const std::string& text) {
  // Digits add up, commas are skipped, a blank before the first digit is skipped and a blank after
  // one ends the number. Any other character also ends it. "1,230 円" gives 1230, and "" gives 0.
  long long v = 0;
  bool digits = false;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      v = v * 10 + (ch - '0');
      digits = true;
    } else if (ch == ',' || ch == ' ') {
      if (digits && ch == ' ') break;
    } else {
      break;
    }
  }
  return v;
}

// "#,##0" of a whole number (a negative value keeps its minus sign).
std::string grouped(long long v) {
  const bool negative = v < 0;
  std::string digits = std::to_string(negative ? -v : v);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Puts a comma before each digit whose count of remaining digits is a multiple of three:
    // "1234567" becomes "1,234,567".
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string oneDecimal(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

std::string groupedRounded(double v) {
  // Moves the value half a unit away from zero before clampedWhole, so 82.5 becomes 83.
  return grouped(clampedWhole(v < 0 ? v - 0.5 : v + 0.5));
}

void scoreByHorses(const BatchRace& race, int row, CellGrid& g, BatchCounters& c) {
  // Slot 1 alone decides whether the race has quinella results, and wide slot 1 whether it has
  // wide results.
  const bool hasResult = published(race.UmaSei[1]);
  const bool hasWide = published(race.WideSei[1]);
  if (hasResult) {
    // The axis is right-aligned to two characters to match either half of a combination. Each
    // result slot holding it adds one to axisHits, so one race can add more than one.
    const std::string x = RightAlign(race.Uma1, 1, 2);
    for (int i = 1; i <= kBatchPairResults; ++i) {
      if (charLeft(race.UmaSei[i], 2) == x || charRight(race.UmaSei[i], 2) == x) {
        g.setBack(row, 2, kHitResult);
        ++c.axisHits;
      }
    }
  }
  for (int i = 1; i <= kBatchPairResults; ++i) {
    // Quinella result i goes to column 2i+10 and its payout to 2i+11: i=1 gives 12 and 13, i=3
    // gives 16 and 17.
    g.setText(row, 2 * i + 10, race.UmaSei[i]);
    g.setText(row, 2 * i + 11, race.UmaHaito[i]);
  }
  for (int i = 1; i <= kBatchWideResults; ++i) {
    // Wide result i goes to 2i+16 and its payout to 2i+17: i=1 gives 18 and 19, i=6 gives 28 and
    // 29.
    g.setText(row, 2 * i + 16, race.WideSei[i]);
    g.setText(row, 2 * i + 17, race.WideHaito[i]);
  }
  for (int j = 1; j <= kBatchPairs; ++j) {
    const std::string& pair = race.UmaRen[j];
    g.setText(row, j + 2, pair);
    // The pair is shown anyway, but an empty pair or a race without results counts no bet.
    if (!hasResult || pair.empty()) continue;
    for (int i = 1; i <= kBatchPairResults; ++i) {
      if (pair != race.UmaSei[i]) continue;
      g.setBack(row, j + 2, kHitPair);
      g.setBack(row, 2 * i + 10, kHitResult);
      g.setFore(row, 2 * i + 11, kRed);
      // Adds the payout per 100-yen bet for each matching slot, so a pair found in two slots is
      // paid twice.
      c.quinellaPaid += payoutYen(race.UmaHaito[i]);
      ++c.quinellaHits;
    }
    for (int i = 1; i <= kBatchWideResults; ++i) {
      if (pair != race.WideSei[i]) continue;
      g.setBack(row, 2 * i + 16, kHitResult);
      g.setFore(row, 2 * i + 17, kBlue);
      c.widePaid += payoutYen(race.WideHaito[i]);
    }
    // One quinella bet per non-empty predicted pair of a race with results, whether it hit or not.
    ++c.quinellaBets;
    // Wide bets only where wide results exist (the PAT95 edition has none).
    if (hasWide) ++c.wideBets;
  }
}

void scoreByBrackets(const BatchRace& race, int row, CellGrid& g, BatchCounters& c) {
  // Hits are matched on the bracket pair WakRen, while the grid still shows the horse pair UmaRen.
  // The axis is compared unpadded with the one-character bracket halves.
  const bool hasResult = published(race.WakSei[1]);
  if (hasResult) {
    const std::string& x = race.Uma1;
    for (int i = 1; i <= kBatchPairResults; ++i) {
      if (charLeft(race.WakSei[i], 1) == x || charRight(race.WakSei[i], 1) == x) {
        g.setBack(row, 2, kHitResult);
        ++c.axisHits;
      }
    }
  }
  for (int i = 1; i <= kBatchPairResults; ++i) {
    g.setText(row, 2 * i + 10, race.WakSei[i]);
    g.setText(row, 2 * i + 11, race.WakHaito[i]);
  }
  for (int j = 1; j <= kBatchPairs; ++j) {
    g.setText(row, j + 2, race.UmaRen[j]);
    const std::string& wak = race.WakRen[j];
    if (!hasResult || wak.empty()) continue;
    for (int i = 1; i <= kBatchPairResults; ++i) {
      if (wak != race.WakSei[i]) continue;
      g.setBack(row, j + 2, kHitPair);
      g.setBack(row, 2 * i + 10, kHitResult);
      g.setFore(row, 2 * i + 11, kRed);
      c.quinellaPaid += payoutYen(race.WakHaito[i]);
      ++c.quinellaHits;
    }
    // No wide bets or wide payouts are counted for bracket-scored races.
    ++c.quinellaBets;
  }
}

}  // namespace

std::vector<GridColumn> batchGridColumns() {
  std::vector<GridColumn> cols;
  cols.push_back({"馬場", 500, CellAlign::CenterBottom});
  cols.push_back({"発走", 500, CellAlign::CenterBottom});
  cols.push_back({"軸馬", 500, CellAlign::CenterBottom});
  static const char* kDigits[] = {"１", "２", "３", "４", "５", "６", "７", "８"};
  // The eight pair columns 3..10, followed by column 11 for the odds and evaluation text.
  for (const char* d : kDigits) cols.push_back({std::string(d) + "点", 800, CellAlign::CenterBottom});
  cols.push_back({"123人気ｵｯｽﾞ 評価", 1800, CellAlign::CenterBottom});
  // Columns 12..17 are three quinella result/payout pairs, 18..29 six wide pairs, and 30 the
  // meeting, for 31 in all.
  for (int i = 1; i <= 3; ++i) {
    cols.push_back({"馬連" + std::to_string(i), 800, CellAlign::CenterBottom});
    cols.push_back({"結果", 1000, CellAlign::RightBottom});
  }
  for (int i = 1; i <= 6; ++i) {
    cols.push_back({"ﾜｲﾄﾞ" + std::to_string(i), 800, CellAlign::CenterBottom});
    cols.push_back({"結果", 900, CellAlign::RightBottom});
  }
  cols.push_back({"開催", 3000, CellAlign::LeftBottom});
  return cols;
}

std::array<std::string, 7> batchSummaryTexts(const BatchCounters& c) {
  auto rate = [](long long num, long long den, bool decimal) -> std::string {
    if (den == 0) return "-";
    const double v = static_cast<double>(num) / static_cast<double>(den) * 100.0;
    return decimal ? oneDecimal(v) : groupedRounded(v);
  };
  // Every bet costs 100 yen: 24 quinella bets make 2,400.
  const long long q = c.quinellaBets * 100, w = c.wideBets * 100;
  std::array<std::string, 7> p{};
  p[1] = "的中 " + grouped(c.quinellaPaid) + " (" + grouped(c.widePaid) + ")";
  p[2] = "購入 " + grouped(q) + " (" + grouped(w) + ")";
  p[3] = "利益 " + grouped(c.quinellaPaid - q) + " (" + grouped(c.widePaid - w) + ")";
  // Hits per race with results: 3 hits over 12 races gives "25.0". The wide share and the axis
  // share are rounded to whole numbers instead.
  p[4] = "的中率 " + rate(c.quinellaHits, c.resultRaces, true) + "%";
  // Paying 4,560 on 2,400 spent gives "190.0".
  p[5] = "回収率 " + rate(c.quinellaPaid, q, true) + "%" + " (" + rate(c.widePaid, w, false) + "%)";
  p[6] = "軸馬率 " + rate(c.axisHits, c.resultRaces, false) + "%";
  return p;
}

BatchScore ScoreBatch(const BatchRec& rec, int n) {
  BatchScore s;
  // n is held to 0..rec.Count.
  if (n < 0) n = 0;
  if (n > rec.Count) n = rec.Count;
  // One header row plus one row per race.
  s.grid.resize(n + 1, kBatchGridColumns);
  s.grid.setColumns(batchGridColumns(), 10, CellAlign::CenterBottom);
  // Panels 1..6 start as the captions; element 0 stays empty.
  for (int i = 1; i <= 6; ++i) s.panels[i] = kBatchPanelCaptions[i - 1];

  BatchCounters& c = s.counters;
  for (int r = 1; r <= n; ++r) {
    const BatchRace& race = rec.race(r);
    CellGrid& g = s.grid;
    g.setFontSize(r, 0, 9);
    g.setFontSize(r, 11, 9);
    g.setFontSize(r, 30, 10);
    g.setText(r, 0, rec.Baba);
    g.setText(r, 1, race.RaceNo);
    g.setText(r, 2, race.Uma1);
    g.setText(r, 11, race.NinkiOdds + " " + race.Hyoka);
    g.setText(r, 30, race.RaceNo + "R " + race.RaceName);
    // A race without an odds file keeps its texts, but nothing is scored or counted for it.
    if (!race.OdzFile) continue;
    if (race.scoredByBrackets())
      scoreByBrackets(race, r, g, c);
    else
      scoreByHorses(race, r, g, c);
    // Races with results are counted by bracket result slot 1, for both scoring kinds.
    if (published(race.WakSei[1])) ++c.resultRaces;
  }

  // Without a bet and a hit the captions stay, panelTips stay empty and summarised stays false.
  if (c.quinellaBets > 0 && c.quinellaHits > 0) {
    s.panels = batchSummaryTexts(c);
    for (int i = 1; i <= 6; ++i) s.panelTips[i] = toFullWidth(s.panels[i]);
    s.summarised = true;
  }
  return s;
}

}  // namespace sv
