#pragma once
// An axis-aligned rectangle of the display area: its lower-left corner and its size, in pixels,
// y pointing up.

#include <algorithm>

#include "platform/math/Math.h"

namespace Ostrel::Framework {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
  static constexpr UiRect FromMinMax(Vector2 lo, Vector2 hi) {
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  // The overlap of two rectangles (empty when they do not meet).
  static UiRect Intersect(const UiRect& a, const UiRect& b) {
    Vector2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
    Vector2 hi{std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height)};
    return FromMinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
  }
  friend constexpr bool operator==(const UiRect&, const UiRect&) = default;
};

// Left, bottom, right, top distances (mask padding, safe-area insets).
struct UiInsets {
  float left = 0, bottom = 0, right = 0, top = 0;
  friend constexpr bool operator==(const UiInsets&, const UiInsets&) = default;
};

}  // namespace Ostrel::Framework
