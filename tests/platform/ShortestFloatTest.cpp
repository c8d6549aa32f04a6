#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/text/ShortestFloat.h"

namespace {

using Ostrel::Framework::ShortestFloatText;

template <class F>
std::string ToChars(F value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

template <class F, class Bits>
F FromBits(Bits bits) {
  F value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Values that the game prints and the corners of both formats: powers of two and ten (where the
// values that read back lie unevenly), integers, the switch between fixed and scientific, the
// smallest and largest numbers, signs and the special values.
template <class F>
std::vector<F> Corners() {
  std::vector<F> values = {0.f,     -0.f,   1.f,   -1.f,        0.1f, 0.5f,  1.5f,  2.f / 3.f,   100.f,
                           1234.5f, 0.001f, 1e-5f, 123456789.f, 1e7f, 1e15f, 1e16f, 3.14159265f, 0.3f};
  for (int e = std::numeric_limits<F>::min_exponent - std::numeric_limits<F>::digits;
       e <= std::numeric_limits<F>::max_exponent; ++e) {
    F p = std::ldexp(F(1), e);
    values.push_back(p);
    values.push_back(std::nextafter(p, F(0)));
    values.push_back(std::nextafter(p, std::numeric_limits<F>::infinity()));
  }
  for (int e = -45; e <= 308; ++e) values.push_back(F(std::pow(10.0, e)));
  for (int i = -1000; i <= 1000; ++i) values.push_back(F(i) / F(8));
  for (long long i = 1; i < 1000000000000000000LL; i *= 7) values.push_back(F(i));
  values.push_back(std::numeric_limits<F>::max());
  values.push_back(std::numeric_limits<F>::lowest());
  values.push_back(std::numeric_limits<F>::min());
  values.push_back(std::numeric_limits<F>::denorm_min());
  values.push_back(std::numeric_limits<F>::infinity());
  values.push_back(-std::numeric_limits<F>::infinity());
  values.push_back(std::numeric_limits<F>::quiet_NaN());
  values.push_back(-std::numeric_limits<F>::quiet_NaN());
  return values;
}

template <class F, class Bits>
void ExpectSameAsToChars(int randomCount) {
  std::vector<F> values = Corners<F>();
  std::mt19937_64 random(20261225);
  for (int i = 0; i < randomCount; ++i) values.push_back(FromBits<F>(Bits(random())));
  // Short decimals, as the settings and levels write them.
  for (int i = 0; i < randomCount / 4; ++i)
    values.push_back(F(double(std::int64_t(random() % 2000001) - 1000000) / 1000.0));
  int mismatches = 0;
  for (F value : values) {
    std::string expected = ToChars(value);
    std::string got = ShortestFloatText(value);
    if (got != expected && ++mismatches <= 10)
      ADD_FAILURE() << "bits " << std::hex << (std::uint64_t) * reinterpret_cast<const Bits*>(&value)
                    << ": got " << got << ", to_chars gives " << expected;
  }
  EXPECT_EQ(mismatches, 0) << "of " << values.size() << " values";
}

// The browser's standard library has no floating-point to_chars; its replacement prints the same.
TEST(ShortestFloatTest, PrintsWhatToCharsPrints) {
  ExpectSameAsToChars<float, std::uint32_t>(100000);
  ExpectSameAsToChars<double, std::uint64_t>(100000);
}

}  // namespace
