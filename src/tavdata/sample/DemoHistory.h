#pragma once
// The past runs of a demo horse before the race day (its horse history).
#include "tavdata/sample/DemoRng.h"
#include "tavdata/sample/DemoWorld.h"

namespace sv::demo::detail {

// Up to five past runs, latest first, into r.history (none for a newcomer race).
void makeHistory(DemoRng& rng, const DemoMeeting& m, const DemoRace& race, DemoRunner& r);

}  // namespace sv::demo::detail
