#include "platform/text/ShortestFloat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Ostrel::Framework {

namespace {

// A decimal with `count` significant digits: digits × 10^(exponent - count + 1), so that
// `exponent` is the scientific notation's.
struct Decimal {
  std::uint64_t digits = 0;
  int count = 0;
  int exponent = 0;
};

std::uint64_t PowerOfTen(int n) {
  std::uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

std::string DigitText(const Decimal& d) {
  std::string text = std::to_string(d.digits);
  return std::string(std::size_t(d.count) - text.size(), '0') + text;
}

template <class F>
bool ReadsBack(const Decimal& d, F value) {
  std::string text = DigitText(d) + "e" + std::to_string(d.exponent - d.count + 1);
  if constexpr (sizeof(F) == sizeof(float))
    return std::strtof(text.c_str(), nullptr) == value;
  else
    return std::strtod(text.c_str(), nullptr) == value;
}

// The correctly rounded decimal of `count` digits (printf rounds the exact binary value).
Decimal Rounded(double value, int count) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, value);
  Decimal d;
  d.count = count;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits = d.digits * 10 + std::uint64_t(*p - '0');
  d.exponent = std::atoi(p + 1);
  return d;
}

// One unit of the last digit up or down, keeping `count` digits.
Decimal Step(Decimal d, int direction) {
  std::uint64_t top = PowerOfTen(d.count), bottom = PowerOfTen(d.count - 1);
  if (direction > 0) {
    d.digits += 1;
    if (d.digits == top) {
      d.digits = bottom;
      d.exponent += 1;
    }
  } else {
    if (d.digits == bottom) {
      d.digits = top - 1;
      d.exponent -= 1;
    } else {
      d.digits -= 1;
    }
  }
  return d;
}

template <class F>
std::string Shortest(F value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return sign + "0";
  const F magnitude = std::fabs(value);
  constexpr int MAX_DIGITS = sizeof(F) == sizeof(float) ? 9 : 17;
  Decimal found;
  for (int count = 1; count <= MAX_DIGITS; ++count) {
    Decimal d = Rounded(double(magnitude), count);
    if (ReadsBack(d, magnitude)) {
      found = d;
      break;
    }
    // Next to a power of two the values that read back lie unevenly around it, so a decimal
    // one step further than the closest one can read back when the closest does not.
    Decimal up = Step(d, 1), down = Step(d, -1);
    if (ReadsBack(up, magnitude)) {
      found = up;
      break;
    }
    if (ReadsBack(down, magnitude)) {
      found = down;
      break;
    }
  }
  while (found.count > 1 && found.digits % 10 == 0) {
    found.digits /= 10;
    --found.count;
  }
  const std::string digits = DigitText(found);
  const int n = found.count, e = found.exponent;

  std::string scientific = digits.substr(0, 1);
  if (n > 1) scientific += "." + digits.substr(1);
  std::string power = std::to_string(std::abs(e));
  if (power.size() < 2) power = "0" + power;
  scientific += (e < 0 ? "e-" : "e+") + power;

  std::string fixed;
  if (e < 0) {
    fixed = "0." + std::string(std::size_t(-e - 1), '0') + digits;
  } else if (n <= e + 1) {
    // An integer wider than its significant digits: every text of this width reads back, and the
    // closest one is the exact value (to_chars picks the closest among the shortest).
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", double(magnitude));
    fixed = buffer;
  } else
    fixed = digits.substr(0, std::size_t(e + 1)) + "." + digits.substr(std::size_t(e + 1));
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

std::string ShortestFloatText(float value) {
  return Shortest(value);
}
std::string ShortestFloatText(double value) {
  return Shortest(value);
}

}  // namespace Ostrel::Framework
