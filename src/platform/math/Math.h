/*
 * Plain float arithmetic on small types that are passed and returned by value, so an operation
 * changes its operand only through a compound assignment, Encapsulate or Expand. Flat and spatial
 * code mix through the implicit Vector2 to Vector3 conversion, which sets z to 0, while XY drops z
 * again. Bounds stores centre and size and derives its corners on demand. The interpolation
 * helpers clamp their factor to 0 … 1, so they never extrapolate.
 */
#pragma once
// Small value types of the graph plane and the screen: vectors, colours, boxes.

#include <algorithm>
#include <cmath>

namespace Ostrel::Framework {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  // Exact comparison without a tolerance: results of different calculations may differ in the last
  // bits and compare unequal.
  friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
  Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when only comparing lengths; compare it with a squared limit.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // Unit vector; the zero vector stays zero (as engines treat a normalise of a tiny vector).
  Vector2 Normalized() const {
    float m = Magnitude();
    // Lengths up to 1e-5 give zero rather than a division by almost nothing; (3, 4) has length 5
    // and gives (0.6, 0.8).
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: planes convert freely
  constexpr Vector2 XY() const { return {x, y}; }
  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return a * s; }
  friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vector3 One() { return {1, 1, 1}; }
};

// RGBA colour, components 0 … 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(Color x, Color y) = default;
  static Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // "RRGGBB" in upper-case hexadecimal, as rich-text colour tags write it.
  static Color FromHtml(unsigned rgb) {
    // Takes the packed number, not text: 0xFF8000 gives r = 1, g = 128 / 255 = 0.502, b = 0. Bits
    // above the low 24 are ignored and alpha is 1.
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, 1};
  }
};

// Axis-aligned box given by centre and size.
struct Bounds {
  Vector3 center, size;
  Vector3 Min() const { return center - size * 0.5f; }
  Vector3 Max() const { return center + size * 0.5f; }
  // Grows the box just enough to hold the point. From x -1 … 1, adding x = 3 gives -1 … 3, so
  // centre 1 and size 4. A default box is a point at the origin, which stays included; start from
  // the first point instead if that is not wanted.
  void Encapsulate(Vector3 p) {
    Vector3 lo = Min(), hi = Max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    center = (lo + hi) * 0.5f;
    size = hi - lo;
  }
  // The amount is added to the full size, so each face moves by half of it.
  void Expand(float amount) { size += Vector3{amount, amount, amount}; }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline float Clamp01(float v) {
  return std::clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float InverseLerp(float a, float b, float v) {
  // Equal ends would divide by zero, so they give 0. Descending ranges work too: from 10 to 0, the
  // value 7.5 gives 0.25.
  return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
}
// `v` turned counter-clockwise by `degrees` about the origin.
inline Vector2 Rotate(Vector2 v, float degrees) {
  // With y pointing up, (1, 0) turned by 90 degrees becomes about (0, 1).
  float r = degrees * Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace Mathf

}  // namespace Ostrel::Framework
