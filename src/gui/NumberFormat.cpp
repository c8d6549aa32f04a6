/*
 * Formats numbers by working on strings of decimal digits instead of floating-point values. A
 * float is printed once to seven significant digits, then rounded, padded and trimmed as text, so
 * no binary error comes back between the steps. Whole numbers skip that path and only get
 * separators. Both take these from a culture, by default the shared one that SetCurrent replaces.
 */
#include "gui/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/text/Format.h"

namespace Ostrel::Game {

namespace {

NumberCulture& CurrentCulture() {
  static NumberCulture culture;
  return culture;
}

// A decimal as its digits (most significant first) and the number of them after the point.
struct DecimalDigits {
  bool negative = false;
  std::string digits = "0";
  // Not negative once FromFloat is done: large numbers get trailing zeros instead.
  int scale = 0;
};

// Seven significant digits, as a float becomes a decimal number.
DecimalDigits FromFloat(float value) {
  DecimalDigits d;
  char text[32];
  std::snprintf(text, sizeof text, "%.6e", double(value));  // "-d.dddddde+XX"
  const char* p = text;
  if (*p == '-') d.negative = true, ++p;
  std::string mantissa;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') mantissa += *p;
  int exponent = std::atoi(p + 1);
  // The mantissa has six digits after its point: 0.05 prints as 5.000000e-02 and gives 5000000 at
  // scale 8, while 1.5e7 gives scale -1 and so gets one more zero.
  int scale = 6 - exponent;
  if (scale < 0) {
    mantissa.append(std::size_t(-scale), '0');
    scale = 0;
  }
  d.digits = mantissa;
  d.scale = scale;
  return d;
}

// Adds one to the last digit.
void Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// Drops digits beyond `places`, rounding halves to even or away from zero.
void Round(DecimalDigits& d, int places, bool halfToEven) {
  if (places < 0 || d.scale <= places) return;
  std::size_t drop = std::size_t(d.scale - places);
  // A small number can have fewer digits than are dropped; zeros in front leave at least one digit
  // for back() to read and Increment to raise.
  if (d.digits.size() < drop + 1) d.digits.insert(0, drop + 1 - d.digits.size(), '0');
  std::string rest = d.digits.substr(d.digits.size() - drop);
  d.digits.resize(d.digits.size() - drop);
  d.scale = places;
  int compare = rest[0] > '5'                                         ? 1
                : rest[0] < '5'                                       ? -1
                : rest.find_first_not_of('0', 1) != std::string::npos ? 1
                                                                      : 0;
  bool up = compare > 0 || (compare == 0 && (!halfToEven || (d.digits.back() - '0') % 2 == 1));
  if (up) Increment(d.digits);
}

}  // namespace

const NumberCulture& NumberCulture::Current() {
  return CurrentCulture();
}

// Assigns into the shared instance, so references handed out earlier by Current stay valid and
// show the new separators.
void NumberCulture::SetCurrent(NumberCulture culture) {
  CurrentCulture() = std::move(culture);
}

std::string NumberFormat::Grouped(std::int64_t number, const NumberCulture& culture) {
  // Through unsigned arithmetic, so the most negative number has a magnitude too.
  std::uint64_t magnitude = number < 0 ? 0 - std::uint64_t(number) : std::uint64_t(number);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += culture.GroupSeparator;
    out += digits[i];
  }
  return number < 0 ? "-" + out : out;
}

std::string NumberFormat::Decimal(float number, int maxPrecision, const NumberCulture& culture) {
  if (!std::isfinite(number)) return Framework::ToText(number);
  DecimalDigits d = FromFloat(number);
  Round(d, maxPrecision, true);
  // Works on digits that are already rounded, so the two steps can add up: 1.23449 at four places
  // becomes 1.2345, then 1.235.
  Round(d, 3, false);
  std::string& digits = d.digits;
  // 0.05 arrives here as 50 at scale 3 and becomes 0050, which leaves a whole part to split off.
  if (int(digits.size()) <= d.scale) digits.insert(0, std::size_t(d.scale + 1) - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - std::size_t(d.scale));
  std::string fraction = digits.substr(digits.size() - std::size_t(d.scale));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::size_t first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? "0" : whole.substr(first);
  // -0.0001 has no digits left after rounding and is written 0, without a minus.
  bool zero = whole == "0" && fraction.empty();
  std::string out = (d.negative && !zero ? "-" : "") + whole;
  if (!fraction.empty()) out += culture.DecimalSeparator + fraction;
  return out;
}

}  // namespace Ostrel::Game
