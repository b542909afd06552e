/*
 * Keeps the bet marks of the batch grid and turns them into bet requests and tool tips. BatchMarks
 * stores one mark per cell in a flat vector of rows_+1 rows by 11 columns, where row 0 and column
 * 0 are never used. reset has to be called with the grid's data row count first, because set, at
 * and press ignore any cell outside rows 1..rows_ and columns 1..10. batchBets reads those marks
 * together with the batch record and the grid texts. batchTooltip needs only the record and the
 * grid.
 */
#include "prediction/scoring/BatchMarks.h"

#include <algorithm>

#include "core/text/Utf8.h"
#include "core/text/Width.h"

namespace sv {

namespace {

constexpr int kMarkColumns = 11;

bool blank(const std::string& text) {
  return trim(text).empty();
}

}  // namespace

BetMark nextMark(BetMark mark) {
  switch (mark) {
    case BetMark::None:
      return BetMark::Quinella;
    case BetMark::Quinella:
      return BetMark::Wide;
    case BetMark::Wide:
      return BetMark::None;
  }
  // Reached only for a value outside the three enumerators.
  return BetMark::Quinella;
}

void BatchMarks::reset(int rows) {
  // A negative row count counts as zero; marks_ always keeps the unused row 0.
  rows_ = rows < 0 ? 0 : rows;
  marks_.assign(static_cast<std::size_t>(rows_ + 1) * kMarkColumns, BetMark::None);
}

BetMark BatchMarks::at(int row, int column) const {
  // Columns 1..10 only; column 0 and anything from 11 on read as None.
  if (row < 1 || row > rows_ || column < 1 || column >= kMarkColumns) return BetMark::None;
  return marks_[static_cast<std::size_t>(row) * kMarkColumns + static_cast<std::size_t>(column)];
}

void BatchMarks::set(int row, int column, BetMark mark) {
  if (row < 1 || row > rows_ || column < 1 || column >= kMarkColumns) return;
  marks_[static_cast<std::size_t>(row) * kMarkColumns + static_cast<std::size_t>(column)] = mark;
}

void BatchMarks::press(const CellGrid& grid, int row, int column, bool rightButton) {
  if (row < 1 || row > rows_ || column < 1 || column >= kMarkColumns) return;
  if (blank(grid.text(row, column))) return;
  // The right button always clears. The left button moves on from the cell's current mark, so a
  // Quinella cell becomes Wide.
  const BetMark mark = rightButton ? BetMark::None : nextMark(at(row, column));
  set(row, column, mark);
  // Only a press on column 1 spreads its new mark to the row's non-empty pair cells 3..10; the
  // axis cell in column 2 keeps its own mark.
  if (column != 1) return;
  for (int c = 3; c <= 10; ++c) {
    if (!blank(grid.text(row, c))) set(row, c, mark);
  }
}

void BatchMarks::markAllPairs(const CellGrid& grid, BetMark mark) {
  for (int r = 1; r <= rows_; ++r) {
    for (int c = 3; c <= 10; ++c) {
      // Overwrites existing marks, so passing None clears every pair cell.
      if (!blank(grid.text(r, c))) set(r, c, mark);
    }
  }
}

std::vector<MarkedBet> batchBets(const BatchRec& rec, const CellGrid& grid, const BatchMarks& marks) {
  std::vector<MarkedBet> bets;
  // Bounded by both the record's race count and the grid's data rows (rows minus the header),
  // whichever is smaller.
  const int rows = std::min(rec.Count, grid.rows() - 1);
  for (int r = 1; r <= rows; ++r) {
    const BatchRace& race = rec.race(r);
    // Column 1 marks are never read here; only the axis cell 2 and the pair cells 3..10 become
    // bets.
    for (int c = 2; c <= 10; ++c) {
      const BetMark mark = marks.at(r, c);
      if (mark == BetMark::None) continue;
      MarkedBet m{r, c, {}};
      BetRequest& b = m.bet;
      b.venue = trim(grid.text(r, 0));
      b.race = trim(grid.text(r, 1));
      b.other = rec.Caption;
      const std::string cell = trim(grid.text(r, c));
      if (c == 2) {
        // On the axis cell a quinella mark means win with the Tan odds, and a wide mark means
        // place with the Fuk odds.
        b.betType = mark == BetMark::Quinella ? "単勝" : "複勝";
        b.number1 = cell;
        b.odds = mark == BetMark::Quinella ? race.Tan : race.Fuk;
      } else {
        // j runs 1..8 and is the pair index that ScoreBatch wrote into column j+2.
        const int j = c - 2;
        // For bracket-scored races the mark kind is ignored: both quinella and wide marks give the
        // bracket quinella bet.
        if (race.scoredByBrackets()) {
          // Small fields have no quinella: the bracket pair with its own odds.
          const std::string wak = trim(race.WakRen[static_cast<std::size_t>(j)]);
          // With no bracket pair for this slot the mark is dropped, not sent.
          if (wak.empty()) continue;
          b.betType = "枠連";
          // Each bracket is one character, so a label "36" gives brackets "3" and "6".
          b.number1 = charLeft(wak, 1);
          b.number2 = charRight(wak, 1);
          b.odds = race.WakOdds[static_cast<std::size_t>(j)];
        } else {
          const std::string pair = grid.text(r, c);
          b.betType = mark == BetMark::Quinella ? "馬連" : "ﾜｲﾄﾞ";
          // The first and last two characters of the pair text, trimmed so that padding around a
          // one-digit number is dropped.
          b.number1 = trim(charLeft(pair, 2));
          b.number2 = trim(charRight(pair, 2));
          b.odds = mark == BetMark::Quinella ? race.UmaOdds[static_cast<std::size_t>(j)]
                                             : race.WideOdds[static_cast<std::size_t>(j)];
        }
      }
      bets.push_back(std::move(m));
    }
  }
  return bets;
}

std::string batchTooltip(const BatchRec& rec, const CellGrid& grid, int row, int column) {
  const std::string& text = grid.text(row, column);
  // Header row, rows past the record's race count and blank cells get no tip.
  if (row < 1 || row > rec.Count || blank(text)) return {};
  const BatchRace& race = rec.race(row);
  if (column == 2) {
    // The axis tip needs TAV odds or the PAT bracket data; without either it is empty.
    if (!rec.TavOddsLoaded && !rec.PatWakLoaded) return {};
    return toFullWidth(race.Uma1 + "番 単勝" + race.Tan + " 複勝" + race.Fuk);
  }
  if (column >= 3 && column <= 10) {
    const auto j = static_cast<std::size_t>(column - 2);
    // Quinella and wide odds when the PAT pair data was read, or TAV odds in a field of more than
    // 8. Otherwise it falls back to the bracket pair, as for a 7-runner race with only TAV odds.
    if (rec.PatUmaLoaded || (rec.TavOddsLoaded && race.Tosu > 8))
      return toFullWidth(race.UmaRen[j] + " 馬連" + race.UmaOdds[j] + " ﾜｲﾄﾞ" + race.WideOdds[j]);
    if (rec.PatWakLoaded || rec.TavOddsLoaded) return toFullWidth(race.WakRen[j] + " 枠連" + race.WakOdds[j]);
    return {};
  }
  // Every other column shows its own text, widened.
  return toFullWidth(text);
}

}  // namespace sv
