#pragma once
// The odds a race card shows, handed to the news window it opens: the PAT
// win and place odds when the card read them for its race, else its TAV odds.
#include "racecard/builder/RaceCard.h"
#include "results/NewsRows.h"

namespace sv {

NewsOdds newsOddsOf(const RaceCard& card, int fieldSize);

}  // namespace sv
