#pragma once
// Where a window without a stored position opens: centred over the window
// that opened it, kept on the available screen area, and moved down and right
// by a title bar's height while it would cover another open window exactly
// (on each axis the same centre or the same edge), so windows opened in a row
// cascade; where that would leave the screen, up and left instead.
#include <optional>
#include <vector>

namespace sv {

struct PlacementRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PlacementRect&) const = default;
};

struct PlacementPoint {
  int x = 0;
  int y = 0;

  bool operator==(const PlacementPoint&) const = default;
};

struct PlacementRequest {
  int width = 0;   // the new window with its frame
  int height = 0;
  std::optional<PlacementRect> opener;  // its frame; none: centred on the area
  PlacementRect available;              // the screen's area free of panels
  std::vector<PlacementRect> others;    // frames of the other open windows
  int step = 0;                         // the cascade offset: a title bar's height
};

// The top-left corner of the new window's frame.
PlacementPoint placeNewWindow(const PlacementRequest& request);

}  // namespace sv
