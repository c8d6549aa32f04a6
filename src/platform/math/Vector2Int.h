/*
 * Exact integer arithmetic on pairs, with no conversion to or from the float vectors.
 */
#pragma once
// An integer pair: grid cells, sizes and steps.

namespace Ostrel::Framework {

struct Vector2Int {
  int x = 0, y = 0;
  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
  // Computed in int, so it cannot overflow while both components stay within ±32767.
  constexpr int SqrMagnitude() const { return x * x + y * y; }
};

}  // namespace Ostrel::Framework
