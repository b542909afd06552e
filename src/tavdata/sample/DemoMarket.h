#pragma once
// The betting market of a demo race: the public stakes each pool from its
// view of the runners (Harville probabilities over the public weights), the
// takeout leaves the odds, and the result pays the winning combinations
// from what the pools hold.
#include <array>
#include <cstdint>
#include <vector>

#include "tavdata/sample/DemoRng.h"
#include "tavdata/sample/DemoWorld.h"

namespace sv::demo::detail {

// What the public staked on each combination, and each pool after the takeout.
struct PoolStakes {
  std::vector<std::int64_t> win, place;                   // [horse index]
  std::vector<std::vector<std::int64_t>> quinella, wide;  // [i][j], i < j
  std::array<std::array<std::int64_t, 9>, 9> bracket{};   // [a][b], a <= b
  std::int64_t netWin = 0, netPlace = 0, netQuinella = 0, netWide = 0, netBracket = 0;
};

// Draws the pool sizes of the race, stakes them and writes the odds
// (race.pools, race.odds); the stakes are kept for the payouts.
PoolStakes priceRace(DemoRng& rng, DemoRace& race);

// Payouts of the race's result (race.finish) from the stakes: race.payouts.
void payOut(DemoRace& race, const PoolStakes& st);

}  // namespace sv::demo::detail
