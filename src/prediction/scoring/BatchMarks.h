#pragma once
// The bet marks of the batch window and what they turn into: a cell of the
// axis column or of the eight pair columns is marked quinella (light green;
// win for the axis) or wide (light orange; place for the axis). Marked cells
// become bets of the race of their row; a race scored by brackets bets its
// bracket pairs with their bracket odds.
#include <string>
#include <vector>

#include "core/BetSink.h"
#include "prediction/scoring/ScoreBatch.h"

namespace sv {

enum class BetMark { None, Quinella, Wide };

inline constexpr Rgb kMarkQuinella{0xC0, 0xFF, 0xC0};
inline constexpr Rgb kMarkWide{0xFF, 0xC0, 0x80};

// Light green -> light orange -> none -> light green.
BetMark nextMark(BetMark mark);

class BatchMarks {
 public:
  // Forgets every mark; rows 1..rows of columns 1..10 can hold one.
  void reset(int rows);
  BetMark at(int row, int column) const;
  void set(int row, int column, BetMark mark);

  // A press on a cell of the grid: column 1 gives the next mark of its own
  // cell to it and every non-empty pair cell of the row; columns 2..10 cycle
  // the cell. The right button clears instead. Header and blank cells and
  // other columns: nothing.
  void press(const CellGrid& grid, int row, int column, bool rightButton);
  // Every non-empty pair cell (columns 3..10) of every row gets the mark.
  void markAllPairs(const CellGrid& grid, BetMark mark);

 private:
  int rows_ = 0;
  std::vector<BetMark> marks_;  // rows_ + 1 rows of 11 columns
};

struct MarkedBet {
  int row = 0;
  int column = 0;
  BetRequest bet;
};

// The bets of the marked cells, row by row and column 2..10 within a row.
// A mark whose bet cannot be formed (no bracket pair) is left out.
std::vector<MarkedBet> batchBets(const BatchRec& rec, const CellGrid& grid, const BatchMarks& marks);

// Tool tip of a cell in full-width characters; empty for a blank cell.
std::string batchTooltip(const BatchRec& rec, const CellGrid& grid, int row, int column);

}  // namespace sv
