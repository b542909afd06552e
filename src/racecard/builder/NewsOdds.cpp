/*
 * Builds the odds that a race card hands to its news window. It takes the PAT win file when it is
 * loaded and marks a runner scratched by its trimmed win text; otherwise it takes the TAV odds,
 * and with neither it returns no runners.
 */
#include "racecard/builder/NewsOdds.h"

#include "core/text/Utf8.h"

namespace sv {

NewsOdds newsOddsOf(const RaceCard& card, int fieldSize) {
  NewsOdds odds;
  if (card.Pat.PatWakLoaded) {
    const pWak& wak = card.Pat.PatWak;
    odds.source = NewsOdds::Source::Pat;
    odds.oddsTime = wak.GetOddsTime();
    for (int n = 1; n <= fieldSize; ++n)
      odds.runners.push_back({wak.Tan(n), wak.FukL(n), wak.Ninki(n), trim(wak.Tan(n)) == kPatScratched});
  } else if (card.TavOddsLoaded) {
    odds.source = NewsOdds::Source::Tav;
    for (int n = 1; n <= fieldSize; ++n)
      odds.runners.push_back({card.CurOdds.Tan(n), card.CurOdds.FukL(n), card.CurOdds.Ninki(n), false});
  }
  return odds;
}

}  // namespace sv
