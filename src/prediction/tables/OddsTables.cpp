/*
 * Builds the odds tables of the popularity, matrix and prediction windows from one race's odds
 * sources, and turns marked cells of those tables back into bet requests. Each builder takes
 * values from a PAT file when its flag says it was read, falls back to the TAV odds record, and
 * leaves cells empty when neither was read. The popularity tables share the seven NinkiCol columns
 * filled by writePairOdds and writeWakOdds. popularTable sorts its rows through MarkedGrid. The
 * bet functions read labels and odds back out of the grid texts, so they depend on these same
 * column layouts.
 */
#include "prediction/tables/OddsTables.h"

#include <algorithm>
#include <functional>

#include "core/Shared.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "prediction/batch/RaceOddsOf.h"
#include "prediction/popularity/Popularity.h"
#include "prediction/tables/MarkedGrid.h"

namespace sv {

namespace {

constexpr CellAlign kCentre = CellAlign::CenterBottom;
constexpr CellAlign kRight = CellAlign::RightBottom;

// Odds columns of the popularity window's tables.
enum NinkiCol { nHead = 0, nWak, nUma, nWideL, nWideH, nUmaRen, nWakRen };

std::vector<GridColumn> ninkiColumns(const char* first) {
  return {{first, 600, kCentre},  {"枠連", 800, kRight}, {"馬連", 800, kRight}, {"ﾜｲﾄﾞL", 800, kRight},
          {"ﾜｲﾄﾞH", 800, kRight}, {"馬連", 800, kCentre}, {"枠連", 700, kCentre}};
}

CellGrid ninkiGrid(const char* first, int dataRows) {
  // One header row plus dataRows rows.
  CellGrid g(dataRows + 1, kNinkiColumns);
  g.setColumns(ninkiColumns(first));
  return g;
}

bool validHorse(int h, int n) {
  return h >= 1 && h <= n;
}

// Quinella and wide odds of the pair (a, b) into a row: the PAT pair file when
// it was read, else the TAV odds record when it was read; the pair's label
// either way.
void writePairOdds(CellGrid& g, int row, const RaceOddsSources& o, int a, int b) {
  const int n = o.tosu();
  // The computed label is written first so it remains when no odds source was read.
  g.setText(row, nUmaRen, PairLabel2(a, b));
  if (o.umaLoaded) {
    const int i = UmaPairIndex(a, b, n);
    // The PAT pair file's own label replaces the computed one unless it is empty.
    g.setText(row, nUmaRen, o.uma.UmaRen(i).empty() ? PairLabel2(a, b) : o.uma.UmaRen(i));
    g.setText(row, nUma, o.uma.UmaOdds(i));
    g.setText(row, nWideL, o.uma.WideL(i));
    g.setText(row, nWideH, o.uma.WideH(i));
  } else if (o.tavLoaded) {
    // TAV uses the 18-runner pair index whatever the field size, and fills no upper wide value, so
    // nWideH stays empty.
    const int i = UmaPairIndex18(a, b);
    g.setText(row, nUma, o.tav.UmaOdds(i));
    g.setText(row, nWideL, o.tav.WideL(i));
  }
}

// Bracket-quinella odds of the brackets of horses a and b: the PAT win file
// when it was read, else the TAV odds record when it was read.
void writeWakOdds(CellGrid& g, int row, const RaceOddsSources& o, int wa, int wb) {
  g.setText(row, nWakRen, PairLabel(wa, wb));
  // The label is replaced only by a source label that is non-empty (non-blank for TAV).
  const int i = WakPairIndex(wa, wb);
  if (o.wakLoaded) {
    g.setText(row, nWak, o.wak.WakOdds(i));
    if (!o.wak.WakRen(i).empty()) g.setText(row, nWakRen, o.wak.WakRen(i));
  } else if (o.tavLoaded) {
    g.setText(row, nWak, o.tav.WakOdds(i));
    if (!trim(o.tav.WakRen(i)).empty()) g.setText(row, nWakRen, o.tav.WakRen(i));
  }
}

std::array<std::string, 4> raceStatus(const RaceOddsSources& o) {
  return {o.venueRace(), o.startTime(), o.oddsTime(), o.race.header.ClassNews()};
}

// Ranks candidates 1..count by the sum of their pair odds with the others
// (a missing or zero value counts `missing`), smallest sum first.
std::vector<int> pairSumOrder(int count, int missing, const std::function<int(int, int)>& tenths) {
  // sums is indexed 1..count; slot 0 is unused.
  std::vector<int> sums(static_cast<std::size_t>(count) + 1, 0);
  for (int k = 1; k <= count; ++k)
    for (int m = 1; m <= count; ++m) {
      if (m == k) continue;
      const int v = tenths(k, m);
      // A zero (missing) value adds `missing`. With 99990, a horse with odds of 52 to one partner
      // and no odds to the other sums 100042, which sinks it toward the end.
      sums[static_cast<std::size_t>(k)] += v != 0 ? v : missing;
    }
  SortWork work;
  std::vector<int> order{0};
  // order[0] stays 0, so order[r] is the candidate placed r-th.
  for (const PairSum& p : rankPairSums(sums, work)) order.push_back(p.candidate);
  return order;
}

}  // namespace

// ---- RaceOddsSources ----

std::string RaceOddsSources::venueRace() const {
  return race.header.Baba() + trim(race.header.RaceNo()) + "R";
}

std::string RaceOddsSources::startTime() const {
  return "発走 " + race.header.StartTime();
}

std::string RaceOddsSources::oddsTime() const {
  // The PAT bracket file wins over TAV; empty when neither was read.
  if (wakLoaded) return "取得 " + wak.GetOddsTime();
  if (tavLoaded) return "TAVｵｯｽﾞ";
  return {};
}

std::string RaceOddsSources::winOdds(int h) const {
  if (wakLoaded) return wak.Tan(h);
  if (tavLoaded) return tav.Tan(h);
  return {};
}

std::string RaceOddsSources::placeOdds(int h) const {
  // A scratched horse shows the scratched marker instead of a "low-high" range.
  if (wakLoaded) return trim(wak.Tan(h)) == kPatScratched ? std::string(kPatScratched)
                                                          : wak.FukL(h) + "-" + wak.FukH(h);
  if (tavLoaded) return tav.FukL(h) + "-" + tav.Tan(h);
  return {};
}

// ---- Popularity window ----

NinkiTable axisTable(const RaceOddsSources& o, const std::vector<int>& cardHorses, int axis) {
  NinkiTable t;
  t.kind = NinkiKind::Axis;
  // The axis is at least 1.
  t.axis = std::max(axis, 1);
  const int n = o.tosu();
  const int a = t.axis;
  // One row per card horse, in card order.
  t.grid = ninkiGrid("軸馬", static_cast<int>(cardHorses.size()));
  t.caption = toFullWidth(std::to_string(UmaToWak(a, n)) + "枠 " + std::to_string(a) + "番");
  t.winPlaceChecks = true;
  CellGrid& g = t.grid;
  for (int row = 1; row <= static_cast<int>(cardHorses.size()); ++row) {
    const int h = cardHorses[static_cast<std::size_t>(row - 1)];
    // A horse number outside 1..kMaxRunners leaves its row empty; the check is against the runner
    // maximum, not the field size.
    if (!validHorse(h, kMaxRunners)) continue;
    g.setText(row, nHead, std::to_string(h));
    g.setBack(row, nHead, UmaWakBackColor(h, n));
    g.setFore(row, nHead, UmaWakForeColor(h, n));
    // The axis row gets only its coloured number.
    if (h == a) continue;  // the axis row stays empty
    writePairOdds(g, row, o, a, h);
    writeWakOdds(g, row, o, UmaToWak(a, n), UmaToWak(h, n));
  }
  return t;
}

NinkiTable boxTable(const RaceOddsSources& o, const std::vector<int>& box) {
  NinkiTable t;
  t.kind = NinkiKind::Box;
  const int n = o.tosu();
  const int k = static_cast<int>(box.size());
  // k(k-1)/2 rows: a box of 4 gives 6, and a box of 0 or 1 gives none.
  t.grid = ninkiGrid("ﾎﾞｯｸｽ", k > 1 ? k * (k - 1) / 2 : 0);
  t.caption = o.race.caption();
  t.panels = raceStatus(o);
  int q = 0;
  // Pairs follow box order, (box[0],box[1]), (box[0],box[2]) and so on; q numbers them from 1.
  for (int i = 0; i < k; ++i)
    for (int j = i + 1; j < k; ++j) {
      ++q;
      const int a = box[static_cast<std::size_t>(i)], b = box[static_cast<std::size_t>(j)];
      t.grid.setText(q, nHead, std::to_string(q));
      writePairOdds(t.grid, q, o, a, b);
      writeWakOdds(t.grid, q, o, UmaToWak(a, n), UmaToWak(b, n));
    }
  return t;
}

NinkiTable popularTable(const RaceOddsSources& o) {
  NinkiTable t;
  t.kind = NinkiKind::Popular;
  t.caption = o.race.caption();
  t.panels = raceStatus(o);
  // The runner count is held to 0..kMaxRunners.
  const int n = std::clamp(o.tosu(), 0, kMaxRunners);
  // Without odds the table is a header row only, but caption and panels are already set.
  if (!o.anyOdds()) {
    t.grid = ninkiGrid("人気", 0);
    return t;
  }
  int sortColumn = nUma;
  // Every pair of the field: 12 runners make 66 rows.
  if (n >= 9) {
    // Every pair of the field: the PAT pair file holds them in its own order.
    t.grid = ninkiGrid("人気", n * (n - 1) / 2);
    int q = 0;
    for (int a = 1; a < n; ++a)
      for (int b = a + 1; b <= n; ++b) {
        ++q;
        int x = a, y = b;
        if (o.umaLoaded) {
          // With the PAT pair file, pair q takes that file's own horse numbers. Invalid or
          // identical numbers fall back to (a, b).
          x = static_cast<int>(leadingNumber(o.uma.UmaBan1(q)));
          y = static_cast<int>(leadingNumber(o.uma.UmaBan2(q)));
          if (!validHorse(x, n) || !validHorse(y, n) || x == y) x = a, y = b;
        }
        writePairOdds(t.grid, q, o, x, y);
        writeWakOdds(t.grid, q, o, UmaToWak(x, n), UmaToWak(y, n));
      }
  } else {
    // Small fields: brackets are horses, the 36 bracket pairs.
    sortColumn = nWak;
    t.grid = ninkiGrid("人気", kWakPairCount);
    int q = 0;
    for (int a = 1; a <= 8; ++a)
      for (int b = a; b <= 8; ++b) writeWakOdds(t.grid, ++q, o, a, b);
  }
  MarkedGrid sorted;
  sorted.fill(std::move(t.grid));
  // Ascending: the lowest odds first, then texts, with empty cells last.
  sorted.sortBy(sortColumn, false);
  t.grid = sorted.orderedCells();
  // After sorting, the head column is renumbered 1, 2, ... as popularity ranks.
  for (int q = 1; q < t.grid.rows(); ++q) t.grid.setText(q, nHead, std::to_string(q));
  return t;
}

int stepAxis(int axis, AxisStep step, int runners) {
  // With no runners every step gives 1.
  if (runners < 1) return 1;
  switch (step) {
    case AxisStep::First:
      return 1;
    case AxisStep::Last:
      return runners;
    case AxisStep::Previous:
      // Previous from 1 wraps to the last runner, and an axis past the field comes down to the
      // last: with 10 runners, 14 gives 10 and 1 gives 10.
      return axis - 1 < 1 ? runners : std::min(axis - 1, runners);
    case AxisStep::Next:
      // Next from the last runner wraps to 1: with 10 runners, 10 gives 1.
      return axis + 1 > runners ? 1 : axis + 1;
  }
  // Reached only for a value outside the four steps.
  return 1;
}

// ---- Matrices ----

namespace {

std::array<std::string, 4> matrixStatus(const RaceOddsSources& o) {
  std::string time;
  // Odds time from the PAT bracket file, then the PAT pair file, then the TAV marker.
  if (o.wakLoaded)
    time = o.wak.GetOddsTime() + " 現在";
  else if (o.umaLoaded)
    time = o.uma.GetOddsTime() + " 現在";
  else if (o.tavLoaded)
    time = "TAVｵｯｽﾞ";
  return {o.race.header.Baba(), trim(o.race.header.RaceNo()) + "R", o.race.caption(), time};
}

// The race's odds as the popularity orders read them.
RaceOdds ordersOdds(const RaceOddsSources& o) {
  if (o.wakLoaded) return raceOddsFromPat(o.wak, o.uma, o.umaLoaded, o.tosu());
  if (o.tavLoaded) return raceOddsFromTav(o.tav, o.tosu());
  return {};
}

std::vector<int> numberOrder(int n) {
  std::vector<int> order(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) order[static_cast<std::size_t>(i)] = i;
  return order;
}

std::vector<int> winPopularityOrder(const RaceOddsSources& o, int n) {
  SortWork work;
  const WinPopularity p = SortTanNinki(ordersOdds(o), n, work);
  // If the popularity holds fewer than n horses, number order is used instead.
  if (p.size() < n) return numberOrder(n);
  std::vector<int> order{0};
  // order[r] is the horse at win popularity rank r; order[0] stays 0 for the header.
  for (int r = 1; r <= n; ++r) order.push_back(p.horseAt(r));
  return order;
}

void writeHeader(CellGrid& g, int row, int column, int horse, Rgb back, Rgb fore) {
  g.setText(row, column, std::to_string(horse));
  g.setBack(row, column, back);
  g.setFore(row, column, fore);
  if (GridCell* c = g.cell(row, column)) c->align = kCentre;
}

// A cell text that is only blanks and separators holds no odds.
std::string oddsOrEmpty(std::string text) {
  // A text of only blanks and '-' is empty: both wide values missing give " - ".
  return text.find_first_not_of(" -") == std::string::npos ? std::string() : text;
}

}  // namespace

MatrixTable pairMatrix(const RaceOddsSources& o, PairMatrixKind kind, int option) {
  MatrixTable t;
  const int n = std::clamp(o.tosu(), 0, kMaxRunners);
  t.panels = matrixStatus(o);
  // (n+1) by (n+1): row 0 and column 0 carry the horse numbers.
  t.grid.resize(n + 1, n + 1);
  std::vector<GridColumn> columns{{"", 600, kCentre}};
  // Wide cells are wider to fit the "low-high" text.
  for (int i = 1; i <= n; ++i) columns.push_back({"", kind == PairMatrixKind::Quinella ? 780 : 1400, kRight});
  t.grid.setColumns(columns);
  // Without pair data the grid stays blank, with not even its headers, and filled stays false.
  if (!o.umaLoaded && !o.tavLoaded) return t;
  t.filled = true;

  const bool wide = kind == PairMatrixKind::Wide;
  auto quinella = [&](int a, int b) -> std::string {
    // A horse with itself has no odds, so the diagonal stays empty.
    if (a == b) return {};
    if (o.umaLoaded) {
      const int i = UmaPairIndex(a, b, n);
      return wide ? oddsOrEmpty(o.uma.WideL(i) + "-" + o.uma.WideH(i)) : o.uma.UmaOdds(i);
    }
    const int i = UmaPairIndex18(a, b);
    return wide ? oddsOrEmpty(o.tav.WideL(i) + "-" + o.tav.UmaOdds(i)) : o.tav.UmaOdds(i);
  };
  // The pair-odds sum order: quinella odds, or the lower wide odds.
  auto sumOrder = [&] {
    return pairSumOrder(n, 99990, [&](int a, int b) {
      if (o.umaLoaded) {
        const int i = UmaPairIndex(a, b, n);
        return oddsTenths(wide ? o.uma.WideL(i) : o.uma.UmaOdds(i));
      }
      const int i = UmaPairIndex18(a, b);
      return oddsTenths(wide ? o.tav.WideL(i) : o.tav.UmaOdds(i));
    });
  };
  std::vector<int> cols = numberOrder(n), rows = numberOrder(n);
  // Options are held to 0..kPairMatrixOptions-1. 0 keeps number order. 1 orders columns by win
  // popularity and 2 by pair-odds sum. 3 uses win popularity for columns and the sum for rows. 4
  // uses win popularity for both.
  switch (std::clamp(option, 0, kPairMatrixOptions - 1)) {
    case 1:
      cols = winPopularityOrder(o, n);
      break;
    case 2:
      cols = sumOrder();
      break;
    case 3:
      cols = winPopularityOrder(o, n);
      rows = sumOrder();
      break;
    case 4:
      cols = winPopularityOrder(o, n);
      rows = cols;
      break;
    default:
      break;
  }
  for (int i = 1; i <= n; ++i) {
    const int c = cols[static_cast<std::size_t>(i)], r = rows[static_cast<std::size_t>(i)];
    // Each header is coloured by the bracket of the horse it names.
    writeHeader(t.grid, 0, i, c, UmaWakBackColor(c, n), UmaWakForeColor(c, n));
    writeHeader(t.grid, i, 0, r, UmaWakBackColor(r, n), UmaWakForeColor(r, n));
  }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      t.grid.setText(j, i, quinella(rows[static_cast<std::size_t>(j)], cols[static_cast<std::size_t>(i)]));
  return t;
}

MatrixTable wakMatrix(const RaceOddsSources& o, int option) {
  MatrixTable t;
  t.panels = matrixStatus(o);
  // Brackets 1..8 plus the header row and column.
  t.grid.resize(9, 9);
  std::vector<GridColumn> columns{{"", 800, kCentre}};
  for (int i = 1; i <= 8; ++i) columns.push_back({"", 800, kRight});
  t.grid.setColumns(columns);
  if (!o.wakLoaded && !o.tavLoaded) return t;
  t.filled = true;
  auto odds = [&](int a, int b) {
    const int i = WakPairIndex(a, b);
    return o.wakLoaded ? o.wak.WakOdds(i) : o.tav.WakOdds(i);
  };
  std::vector<int> cols = numberOrder(8);
  // Option 1 reorders only the columns by bracket pair-odds sum; rows stay 1..8, and any other
  // option keeps number order.
  if (option == 1) cols = pairSumOrder(8, 99990, [&](int a, int b) { return oddsTenths(odds(a, b)); });
  for (int i = 1; i <= 8; ++i) {
    const int c = cols[static_cast<std::size_t>(i)];
    writeHeader(t.grid, i, 0, i, WakBackColor(i), WakForeColor(i));
    writeHeader(t.grid, 0, i, c, WakBackColor(c), WakForeColor(c));
    // Same-bracket cells (j == c) get odds too, unlike the horse matrix.
    for (int j = 1; j <= 8; ++j) t.grid.setText(j, i, odds(j, c));
  }
  return t;
}

// ---- Prediction window ----

PredictionTable predictionTable(const RaceOddsSources& o, const PredictedPairs& p) {
  PredictionTable t;
  const int n = o.tosu();
  // Eight prediction rows plus the header, in six columns.
  t.grid.resize(9, 6);
  t.grid.setColumns({{"枠連", 700, kCentre},
                     {"配当", 900, kRight},
                     {"連勝", 700, kCentre},
                     {"馬連", 900, kRight},
                     {"ワＬ", 900, kRight},
                     {"ワＨ", 900, kRight}});
  CellGrid& g = t.grid;
  for (int r = 1; r <= 8; ++r) {
    const std::string& wak = p.wakRen[static_cast<std::size_t>(r)];
    if (!wak.empty()) {
      g.setText(r, 0, wak);
      // The first and last characters of the bracket label are taken as the two bracket numbers.
      const int i = WakPairIndex(static_cast<int>(leadingNumber(charLeft(wak, 1))),
                                 static_cast<int>(leadingNumber(charRight(wak, 1))));
      if (o.wakLoaded)
        g.setText(r, 1, o.wak.WakOdds(i));
      else if (o.tavLoaded)
        g.setText(r, 1, o.tav.WakOdds(i));
    }
    const std::string& uma = p.umaRen[static_cast<std::size_t>(r)];
    if (!uma.empty()) {
      g.setText(r, 2, uma);
      const int a = static_cast<int>(leadingNumber(charLeft(uma, 2)));
      const int b = static_cast<int>(leadingNumber(charRight(uma, 2)));
      // Horse pair odds need both PAT files; TAV is used only when the PAT bracket file is absent.
      // So a PAT bracket file without the pair file leaves these cells empty.
      if (o.wakLoaded && o.umaLoaded) {
        const int i = UmaPairIndex(a, b, n);
        g.setText(r, 3, o.uma.UmaOdds(i));
        g.setText(r, 4, o.uma.WideL(i));
        g.setText(r, 5, o.uma.WideH(i));
      } else if (o.tavLoaded && !o.wakLoaded) {
        const int i = UmaPairIndex18(a, b);
        g.setText(r, 3, o.tav.UmaOdds(i));
        g.setText(r, 4, o.tav.WideL(i));
      }
    }
  }
  // Without a result the panels stay empty and nothing is coloured.
  if (!o.seiLoaded) return t;

  // Hits of the race's result, every slot the edition has.
  t.panels = {"枠連外れ", "馬連外れ", "ワイド外れ"};
  // patType 1 clears the wide panel, and a field of 8 or fewer clears the quinella and wide
  // panels, leaving only the bracket panel.
  if (o.patType == 1) t.panels[2].clear();
  if (n <= 8) t.panels[1].clear(), t.panels[2].clear();
  const pSei& s = o.sei;
  for (int r = 1; r <= 8; ++r) {
    const std::string& wak = g.text(r, 0);
    const std::string& uma = g.text(r, 2);
    for (int i = 1; i <= pSei::kWakRenCount; ++i)
      if (!trim(wak).empty() && wak == trim(s.WakRen(i))) {
        g.setBack(r, 1, kMarkGreen);
        t.panels[0] = "枠連的中";
      }
    for (int i = 1; i <= s.umaRenCount(); ++i)
      if (!trim(s.UmaRen(i)).empty() && s.UmaRen(i) == uma) {
        g.setBack(r, 3, Rgb{0xC0, 0xFF, 0xFF});
        t.panels[1] = "馬連的中";
      }
    for (int i = 1; i <= s.wideCount(); ++i)
      if (!trim(s.WideRen(i)).empty() && s.WideRen(i) == uma) {
        g.setBack(r, 4, kLightPink);
        t.panels[2] = "ワイド的中";
      }
  }
  return t;
}

// ---- Bets ----

std::string printHeaderLine(const RaceRef& race) {
  return race.caption() + " " + trim(race.header.RaceNo()) + "R " + race.header.RaceName();
}

bool raceBetIdentity(const RaceRef& race, BetRequest& base) {
  // base is reset first, so nothing of an earlier race remains even when false is returned.
  base = BetRequest{};
  base.venue = trim(race.header.Baba());
  base.race = trim(race.header.RaceNo());
  base.other = race.caption();
  // False for an empty venue or a race number that does not start with a positive number; "11"
  // gives true.
  return !base.venue.empty() && leadingNumber(base.race) > 0;
}

namespace {

BetRequest bet(const BetRequest& base, std::string type, std::string a, std::string b, std::string odds) {
  BetRequest r = base;
  r.betType = std::move(type);
  r.number1 = trim(a);
  r.number2 = trim(b);
  r.odds = std::move(odds);
  return r;
}

}  // namespace

std::vector<BetRequest> matrixBets(const BetRequest& base, const CellGrid& g, const std::string& betType,
                                   const std::vector<MarkedCell>& cells) {
  std::vector<BetRequest> out;
  for (const MarkedCell& m : cells)
    out.push_back(bet(base, betType, g.text(0, m.column), g.text(m.row, 0), g.text(m.row, m.column)));
  return out;
}

std::vector<BetRequest> ninkiBets(const BetRequest& base, const CellGrid& g, const std::vector<MarkedCell>& cells) {
  std::vector<BetRequest> out;
  for (const MarkedCell& m : cells) {
    const std::string odds = g.text(m.row, m.column);
    // A marked nWak cell becomes a bracket bet labelled from nWakRen. Any other column becomes a
    // quinella bet for nUma and a wide bet otherwise, labelled from nUmaRen.
    if (m.column == nWak) {
      const std::string& label = g.text(m.row, nWakRen);
      out.push_back(bet(base, "枠連", charLeft(label, 1), charRight(label, 1), odds));
    } else {
      const std::string& label = g.text(m.row, nUmaRen);
      out.push_back(bet(base, m.column == nUma ? "馬連" : "ﾜｲﾄﾞ", charLeft(label, 2), charRight(label, 2), odds));
    }
  }
  return out;
}

std::vector<BetRequest> predictionBets(const BetRequest& base, const CellGrid& g,
                                       const std::vector<MarkedCell>& cells) {
  std::vector<BetRequest> out;
  for (const MarkedCell& m : cells) {
    // Columns 0 and 1 give a bracket bet with the column 1 odds. Columns 2 and 3 give a quinella
    // bet with the column 3 odds. Columns 4 and 5 give a wide bet with the marked column's odds.
    if (m.column <= 1) {
      const std::string& label = g.text(m.row, 0);
      out.push_back(bet(base, "枠連", charLeft(label, 1), charRight(label, 1), g.text(m.row, 1)));
    } else {
      const std::string& label = g.text(m.row, 2);
      const bool quinella = m.column <= 3;
      out.push_back(bet(base, quinella ? "馬連" : "ﾜｲﾄﾞ", charLeft(label, 2), charRight(label, 2),
                        g.text(m.row, quinella ? 3 : m.column)));
    }
  }
  return out;
}

}  // namespace sv
