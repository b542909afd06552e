// Where a window without a stored position opens: over its opener, on the
// screen, and never exactly on top of another open window.
#include <gtest/gtest.h>

#include "core/WindowPlacement.h"

namespace sv {
namespace {

constexpr PlacementRect kScreen{0, 0, 1920, 1080};
constexpr PlacementRect kUnderPanel{0, 30, 1920, 1050};  // a top panel takes 30 pixels
// Cascade offset in pixels on each axis, used by every case except the zero-step one.
constexpr int kStep = 24;

// One placement case: the new window's size, an optional opener, the area to stay in, the other
// open windows, the step, and the expected top-left corner.
struct Case {
  const char* what;
  int width;
  int height;
  std::optional<PlacementRect> opener;
  PlacementRect available;
  std::vector<PlacementRect> others;
  int step;
  PlacementPoint expected;
};

TEST(WindowPlacement, CentresOverTheOpenerOnTheScreenAndCascades) {
  // Centred over this card, a 400 by 300 window lands at 400 + (1000 - 400) / 2 = 700 and 200 +
  // (600 - 300) / 2 = 350.
  const PlacementRect card{400, 200, 1000, 600};  // the opener of most cases
  // Under the panel with no opener, 800 by 600 gives 560 and 30 + (1050 - 600) / 2 = 255. A
  // 401-wide window gives (1000 - 401) / 2 = 299.5, kept as 299. A sibling centred at 900,500, the
  // new window's centre, pushes it one step to 724,374, and a second sibling centred at 924,524
  // pushes it again.
  const Case cases[] = {
      {"centred over the opener", 400, 300, card, kScreen, {}, kStep, {700, 350}},
      {"no opener: centred on the free area", 800, 600, std::nullopt, kUnderPanel, {}, kStep, {560, 255}},
      {"odd sizes: the spare pixel stays right and below", 401, 301, card, kScreen, {}, kStep, {699, 349}},
      {"opener at the bottom-right corner: kept on the screen", 400, 300, PlacementRect{1700, 900, 200, 150},
       kScreen, {}, kStep, {1520, 780}},
      {"opener under the panel: kept below it", 400, 300, PlacementRect{0, 0, 100, 100}, kUnderPanel, {}, kStep,
       {0, 30}},
      {"larger than the area: its top-left corner on the area", 2500, 1400, card, kUnderPanel, {}, kStep, {0, 30}},
      {"on a second screen", 400, 300, PlacementRect{2200, 100, 600, 400}, PlacementRect{1920, 0, 1280, 1024}, {},
       kStep, {2300, 150}},
      {"another window elsewhere changes nothing", 400, 300, card, kScreen, {{0, 0, 300, 200}}, kStep,
       {700, 350}},
      {"overlapping but not lined up changes nothing", 400, 300, card, kScreen, {{650, 330, 400, 300}}, kStep,
       {700, 350}},
      {"a sibling of another size centred there: one step down", 400, 300, card, kScreen, {{600, 300, 600, 400}},
       kStep, {724, 374}},
      {"two siblings cascaded: two steps down", 400, 300, card, kScreen,
       {{600, 300, 600, 400}, {824, 474, 200, 100}}, kStep, {748, 398}},
      {"a sibling off by a pixel still counts", 400, 300, card, kScreen, {{601, 299, 600, 400}}, kStep, {724, 374}},
      {"both held at the screen's corner: one step up and left", 400, 300, PlacementRect{1700, 900, 200, 150},
       kScreen, {{1320, 680, 600, 400}}, kStep, {1496, 756}},
      {"held at the right edge only, centred on the other axis: up and left", 400, 300,
       PlacementRect{1600, 200, 300, 600}, kScreen, {{1420, 350, 500, 300}}, kStep, {1496, 326}},
      {"a larger sibling's start edge a few pixels off: not covering it", 670, 302, card, kScreen,
       {{556, 302, 587, 395}}, kStep, {565, 349}},
      {"no free place on the screen: the centred place", 1900, 1000, card, kScreen, {{0, 0, 1900, 1000}},
       kStep, {0, 0}},
      {"no cascade step: the centred place", 400, 300, card, kScreen, {{700, 350, 400, 300}}, 0, {700, 350}},
  };
  // At the screen corner the centred place, 1600,825, is clamped to 1520,780. A sibling holds that
  // place, and a step down would cross 1920, so the case expects a step up and left to 1496,756.
  for (const Case& c : cases) {
    // With a step of 0 the centred place is expected even though a sibling covers it.
    PlacementRequest r{c.width, c.height, c.opener, c.available, c.others, c.step};
    const PlacementPoint at = placeNewWindow(r);
    EXPECT_EQ(at, c.expected) << c.what << ": got " << at.x << "," << at.y;
  }
}

}  // namespace
}  // namespace sv
