#pragma once
// Where the main window is put back at start-up. Rectangles are in screen
// pixels; a work area's right and bottom lie just outside it.

#include <cstdint>
#include <optional>
#include <vector>

namespace shell {

struct ScreenRect {
  int64_t left = 0, top = 0, right = 0, bottom = 0;  // right, bottom exclusive
};

struct WindowPlacement {
  int64_t top = 0, left = 0, height = 0, width = 0;
  bool operator==(const WindowPlacement&) const = default;
};

// The first work area (in the order given) that holds both the top-left and
// the bottom-right pixel of the placement, or nullopt. A window straddling
// two monitors fits neither.
std::optional<size_t> ScreenHoldingPlacement(const std::vector<ScreenRect>& workAreas, const WindowPlacement& p);

// What is stored at close: a maximised or minimised window keeps the work
// area of its monitor, so that the next start opens a normal window filling
// that area; any other window keeps its own rectangle.
WindowPlacement PlacementToStore(const WindowPlacement& window, bool maximisedOrMinimised, const ScreenRect& workArea);

}  // namespace shell
