#pragma once
// The odds of one race in the form the predictions read, from the TAV odds
// record or from the PAT odds files of the race.
#include "pat/files/PatOddsFiles.h"
#include "prediction/popularity/RaceOdds.h"
#include "tavdata/records/tavOdds.h"

namespace sv {

// TAV odds: win, bracket-quinella and quinella odds are always present
// (quinella odds of the pairs of horses 1..runners).
RaceOdds raceOddsFromTav(const tavOdds& odds, int runners);

// PAT odds: win, place and bracket-quinella odds from the win file; quinella
// odds from the pair file when it is loaded (read at UmaPairIndex for the
// field size `runners`).
RaceOdds raceOddsFromPat(const pWak& wak, const pUma& uma, bool umaLoaded, int runners);

}  // namespace sv
