#pragma once
// The tables of the odds windows of one race: the axis, box and popularity
// tables of the popularity window, the quinella, wide and bracket-quinella
// matrices and the prediction table, as cell tables for a window to render,
// and the bets a window's marked cells stand for.
//
// Every table is built from scratch, so no text, colour or mark of an
// earlier fill survives, and every odds source is read only when it was
// loaded for this race: a source that was not read leaves its cells empty.
#include <array>
#include <string>
#include <vector>

#include "core/BetSink.h"
#include "pat/files/PatOddsFiles.h"
#include "pat/files/PatResultFiles.h"
#include "core/CellGrid.h"
#include "tavdata/RaceRef.h"
#include "tavdata/records/tavOdds.h"

namespace sv {

// The odds of the race a window shows, copied when the race card was filled:
// each source with its own loaded flag. A window keeps its own copy, so
// another race opened elsewhere never changes what it shows.
struct RaceOddsSources {
  RaceRef race;  // identity and header copy; race.tosu is the field size of the odds
  tavOdds tav;
  bool tavLoaded = false;
  pWak wak;
  bool wakLoaded = false;
  pUma uma = pUma98();
  bool umaLoaded = false;
  pSei sei = pSei98();
  bool seiLoaded = false;
  int patType = 0;  // 0 PAT98/95, 1 PAT95

  int tosu() const { return race.tosu; }
  bool anyOdds() const { return tavLoaded || wakLoaded || umaLoaded; }
  // Status texts shared by the odds windows.
  std::string venueRace() const;  // "東京11R"
  std::string startTime() const;  // "発走 15:25"
  std::string oddsTime() const;   // "取得 14:50" with PAT odds, "TAVｵｯｽﾞ" with TAV odds, else empty
  // Win odds and the place range of horse h from the source the race card shows.
  std::string winOdds(int h) const;
  std::string placeOdds(int h) const;
};

// Mark colours of the windows.
inline constexpr Rgb kMarkCyan{0x00, 0xFF, 0xFF};
inline constexpr Rgb kMarkYellow{0xFF, 0xFF, 0x00};
inline constexpr Rgb kMarkGreen{0xC0, 0xFF, 0xC0};

// ---- Popularity window (axis, box and popularity tables) ----

enum class NinkiKind { Axis, Box, Popular };
inline constexpr int kNinkiColumns = 7;

struct NinkiTable {
  NinkiKind kind = NinkiKind::Axis;
  CellGrid grid;
  std::string caption;
  bool winPlaceChecks = false;       // the 単/複 boxes are usable (axis table only)
  std::array<std::string, 4> panels; // status texts (box and popularity tables)
  int axis = 0;                      // the axis horse (axis table)
};

// The axis table of horse `axis` (below 1 becomes 1): one row per race card
// row, in the race card's order (`cardHorses`: the horse number of each row).
NinkiTable axisTable(const RaceOddsSources& odds, const std::vector<int>& cardHorses, int axis);
// The box table of the marked horses (in race card order); callers check that
// at least two were marked.
NinkiTable boxTable(const RaceOddsSources& odds, const std::vector<int>& boxHorses);
// Every pair of the field in ascending order of odds: quinella pairs for nine
// or more runners, bracket pairs for fewer.
NinkiTable popularTable(const RaceOddsSources& odds);

// Axis stepping of the popularity window: first, previous, next, last over
// horses 1..runners, wrapping at both ends.
enum class AxisStep { First, Previous, Next, Last };
int stepAxis(int axis, AxisStep step, int runners);

// ---- Matrix windows ----

enum class PairMatrixKind { Quinella, Wide };
inline constexpr int kPairMatrixOptions = 5;  // 馬番順, 単勝人気, 馬連/ﾜｲﾄﾞ人気, 馬連/ﾜｲﾄﾞ単勝, 単勝単勝
inline constexpr int kWakMatrixOptions = 2;   // 馬番順, 枠連人気

struct MatrixTable {
  CellGrid grid;                      // row 0 and column 0: the horses (brackets) of the order
  std::array<std::string, 4> panels;  // venue+R, caption, odds time ("hh:mm 現在"), ""
  bool filled = false;                // false: no odds for this matrix
};

// Quinella or wide odds of every pair; rows and columns ordered by `option`.
MatrixTable pairMatrix(const RaceOddsSources& odds, PairMatrixKind kind, int option);
// Bracket-quinella odds of every bracket pair.
MatrixTable wakMatrix(const RaceOddsSources& odds, int option);

// ---- Prediction window ----

// The pairs of one prediction: caption, bracket pairs and horse pairs 1..8.
struct PredictedPairs {
  std::string caption;  // "本紙予想" or "馬の穴"
  std::array<std::string, 9> wakRen{};
  std::array<std::string, 9> umaRen{};
};

struct PredictionTable {
  CellGrid grid;                      // 9 rows × 6 columns
  std::array<std::string, 3> panels;  // bracket, quinella, wide hit or miss; empty without a result
};

PredictionTable predictionTable(const RaceOddsSources& odds, const PredictedPairs& pairs);

// ---- Bets of marked cells ----

// A marked cell: model row and column of a table.
struct MarkedCell {
  int row = 0;
  int column = 0;
  bool operator==(const MarkedCell&) const = default;
};

// The line printed above a grid: caption, race number + "R", race name.
std::string printHeaderLine(const RaceRef& race);

// The venue, race number and caption of bets on the race; false when the
// race has no venue or race number (no bet can be filed under it).
bool raceBetIdentity(const RaceRef& race, BetRequest& base);

// One bet per marked cell, in the order of `cells`.
std::vector<BetRequest> matrixBets(const BetRequest& base, const CellGrid& grid, const std::string& betType,
                                   const std::vector<MarkedCell>& cells);
std::vector<BetRequest> ninkiBets(const BetRequest& base, const CellGrid& grid,
                                  const std::vector<MarkedCell>& cells);
std::vector<BetRequest> predictionBets(const BetRequest& base, const CellGrid& grid,
                                       const std::vector<MarkedCell>& cells);

}  // namespace sv
