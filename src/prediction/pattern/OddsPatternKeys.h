#pragma once
// The key space of the odds-pattern table: which (N, a', b') patterns the
// table holds a row for.
#include <vector>

namespace sv {

// All 748 keys of the table in ascending order.
const std::vector<int>& oddsPatternKeySpace();

}  // namespace sv
