/*
 * Copies one race's odds into RaceOdds from either source. Win text and both popularity ranks are
 * copied for every slot up to kMaxRunners, and bracket odds for every bracket pair. Quinella odds
 * are copied only for pairs inside the field and are always stored at the 18-horse pair index.
 */
#include "prediction/batch/RaceOddsOf.h"

#include <algorithm>

#include "core/Shared.h"

namespace sv {

RaceOdds raceOddsFromTav(const tavOdds& odds, int runners) {
  RaceOdds out;
  out.source = OddsSource::Tav;
  // Clamping keeps the pair loop inside the tables; below two runners no quinella pair is filled.
  out.runners = std::clamp(runners, 0, kMaxRunners);
  out.winLoaded = true;
  out.quinellaLoaded = true;
  for (int h = 1; h <= kMaxRunners; ++h) {
    out.winText[h] = odds.Tan(h);
    out.winRank[h] = odds.Ninki(h);
    out.placeRank[h] = odds.NinkiFuk(h);
  }
  for (int i = 1; i <= kWakPairCount; ++i) out.wakTenths[i] = oddsTenths(odds.WakOdds(i));
  // Only the pairs of the field are ever read.
  const int n = out.runners;
  for (int a = 1; a < n; ++a)
    for (int b = a + 1; b <= n; ++b) {
      const int i = UmaPairIndex18(a, b);
      out.umaTenths[i] = oddsTenths(odds.UmaOdds(i));
    }
  return out;
}

RaceOdds raceOddsFromPat(const pWak& wak, const pUma& uma, bool umaLoaded, int runners) {
  RaceOdds out;
  out.source = OddsSource::Pat;
  out.runners = std::clamp(runners, 0, kMaxRunners);
  out.winLoaded = true;
  out.quinellaLoaded = umaLoaded;
  for (int h = 1; h <= kMaxRunners; ++h) {
    out.winText[h] = wak.Tan(h);
    out.winRank[h] = wak.Ninki(h);
    out.placeRank[h] = wak.NinkiFuk(h);
  }
  for (int i = 1; i <= kWakPairCount; ++i) out.wakTenths[i] = oddsTenths(wak.WakOdds(i));
  if (umaLoaded) {
    const int n = out.runners;
    // The pair file is laid out for this field size: pair 1-3 of a 10-runner field is read at
    // UmaPairIndex(1, 3, 10) and stored at UmaPairIndex18(1, 3).
    for (int a = 1; a < n; ++a)
      for (int b = a + 1; b <= n; ++b)
        out.umaTenths[UmaPairIndex18(a, b)] = oddsTenths(uma.UmaOdds(UmaPairIndex(a, b, n)));
  }
  return out;
}

}  // namespace sv
