#include "core/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>

namespace sv {

namespace {

// Positions tried in each direction of the cascade before giving up.
constexpr int kCascadeTries = 64;

class Placer {
 public:
  explicit Placer(const PlacementRequest& r) : r_(r), tolerance_(std::max(2, r.step / 4)) {}

  PlacementPoint place() const {
    const PlacementPoint base = clamped(centredStart());
    if (r_.step <= 0 || isFree(base)) return base;
    // Down and right from the centred place; where that leaves the screen,
    // up and left instead.
    for (int direction : {1, -1}) {
      for (int k = 1; k <= kCascadeTries; ++k) {
        const PlacementPoint p{base.x + direction * k * r_.step, base.y + direction * k * r_.step};
        if (!fits(p)) break;
        if (isFree(p)) return p;
      }
    }
    return base;
  }

 private:
  PlacementPoint centredStart() const {
    const PlacementRect& over = r_.opener ? *r_.opener : r_.available;
    return {over.left + (over.width - r_.width) / 2, over.top + (over.height - r_.height) / 2};
  }

  // On the area; a window larger than the area keeps its top-left corner on it.
  PlacementPoint clamped(PlacementPoint p) const {
    const PlacementRect& a = r_.available;
    p.x = std::clamp(p.x, a.left, std::max(a.left, a.left + a.width - r_.width));
    p.y = std::clamp(p.y, a.top, std::max(a.top, a.top + a.height - r_.height));
    return p;
  }

  bool fits(PlacementPoint p) const {
    const PlacementRect& a = r_.available;
    return p.x >= a.left && p.y >= a.top && p.x + r_.width <= a.left + a.width &&
           p.y + r_.height <= a.top + a.height;
  }

  bool near(int a, int b) const { return std::abs(a - b) < tolerance_; }

  // Along one axis two windows line up when their centres, their starting
  // edges or their ending edges meet (a window held at the screen's edge).
  bool linedUp(int start, int size, int otherStart, int otherSize) const {
    return near(start, otherStart) || near(start + size, otherStart + otherSize) ||
           near((2 * start + size) / 2, (2 * otherStart + otherSize) / 2);
  }

  bool isFree(PlacementPoint p) const {
    return std::none_of(r_.others.begin(), r_.others.end(), [&](const PlacementRect& o) {
      return linedUp(p.x, r_.width, o.left, o.width) && linedUp(p.y, r_.height, o.top, o.height);
    });
  }

  const PlacementRequest& r_;
  int tolerance_;
};

}  // namespace

PlacementPoint placeNewWindow(const PlacementRequest& request) {
  return Placer(request).place();
}

}  // namespace sv
