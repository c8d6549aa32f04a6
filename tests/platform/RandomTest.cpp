#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <map>

using Ostrel::Framework::Random;

namespace {

TEST(PlatformRandomTest, IntegerExcludesTheTopAndFloatStaysInside) {
  Random::InitState(1);
  std::map<int, int> counts;
  for (int i = 0; i < 2000; ++i) counts[Random::Range(-2, 2)]++;
  EXPECT_EQ(counts.size(), 4u);
  EXPECT_EQ(counts.begin()->first, -2);
  EXPECT_EQ(counts.rbegin()->first, 1);
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
  for (int i = 0; i < 2000; ++i) {
    float f = Random::Range(-1.f, 1.f);
    EXPECT_TRUE(f >= -1.f && f <= 1.f) << f;
  }
}

}  // namespace
