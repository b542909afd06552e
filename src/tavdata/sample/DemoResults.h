#pragma once
// The result of a demo race: the finishing order drawn from the runners'
// true strengths, times, margins (dead heats now and then), corner positions
// and the winner's furlong laps.
#include "tavdata/sample/DemoRng.h"
#include "tavdata/sample/DemoWorld.h"

namespace sv::demo::detail {

// Fills race.finish and race.lapTenths; popularity comes from race.odds.
void drawResult(DemoRng& rng, DemoRace& race);

}  // namespace sv::demo::detail
