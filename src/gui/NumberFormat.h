#pragma once
// Number texts of the interface: whole numbers with grouped thousands ("#,##0") and decimals with at
// most three places ("0.###"), in the current culture. Until translations come with their cultures,
// the culture is English: "," between thousands, "." before decimals.

#include <cstdint>
#include <string>

namespace Ostrel::Game {

struct NumberCulture {
  std::string GroupSeparator = ",";
  std::string DecimalSeparator = ".";

  static const NumberCulture& Current();
  static void SetCurrent(NumberCulture culture);
};

class NumberFormat {
 public:
  // "#,##0": 1234567 → "1,234,567", -1200 → "-1,200".
  static std::string Grouped(std::int64_t number, const NumberCulture& culture = NumberCulture::Current());
  // The float as a decimal of seven significant digits, rounded to `maxPrecision` places with halves
  // to even (negative: no rounding), then written "0.###" (at most three places, halves away from
  // zero, trailing zeros dropped): (2.5, 0) → "2", (1.23456, 4) → "1.235".
  static std::string Decimal(float number, int maxPrecision,
                             const NumberCulture& culture = NumberCulture::Current());
};

}  // namespace Ostrel::Game
