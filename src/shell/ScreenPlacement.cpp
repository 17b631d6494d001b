#include "shell/ScreenPlacement.h"

namespace shell {
namespace {

bool Holds(const ScreenRect& area, int64_t x, int64_t y) {
  return area.left <= x && x < area.right && area.top <= y && y < area.bottom;
}

}  // namespace

std::optional<size_t> ScreenHoldingPlacement(const std::vector<ScreenRect>& workAreas, const WindowPlacement& p) {
  // A rectangle without area would put back a window nobody can see.
  if (p.width <= 0 || p.height <= 0) return std::nullopt;
  // Settings may hold any 32-bit value; 64-bit sums cannot overflow.
  const int64_t right = p.left + p.width - 1;
  const int64_t bottom = p.top + p.height - 1;
  for (size_t i = 0; i < workAreas.size(); ++i) {
    if (Holds(workAreas[i], p.left, p.top) && Holds(workAreas[i], right, bottom)) return i;
  }
  return std::nullopt;
}

WindowPlacement PlacementToStore(const WindowPlacement& window, bool maximisedOrMinimised, const ScreenRect& workArea) {
  if (!maximisedOrMinimised) return window;
  return WindowPlacement{workArea.top, workArea.left, workArea.bottom - workArea.top, workArea.right - workArea.left};
}

}  // namespace shell
