#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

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

namespace {

std::vector<int> MatchDraws(int count) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(Random::Range(0, 1000000));
  return draws;
}

// What only draws may run in the window and not in a headless replay: its draws must not move the
// match's stream, and a match restarted from its seed draws the same again.
TEST(PlatformRandomTest, LooksDrawsLeaveTheMatchStreamAlone) {
  Random::InitState(3);
  std::vector<int> alone = MatchDraws(8);
  Random::InitState(3);
  std::vector<int> mixed;
  for (int i = 0; i < 8; ++i) {
    Random::LooksRange(0, 360);
    Random::LooksRange(0.f, 1.f);
    mixed.push_back(Random::Range(0, 1000000));
  }
  EXPECT_EQ(mixed, alone);

  Random::InitMatch(41);
  std::vector<int> first = MatchDraws(8);
  Random::LooksRange(0, 10);
  Random::InitMatch(41);
  EXPECT_EQ(MatchDraws(8), first);
  EXPECT_NE(first, alone);

  // Seeded runs hand out the same match seeds.
  Random::InitState(5);
  std::uint32_t a = Random::NewSeed(), b = Random::NewSeed();
  Random::InitState(5);
  EXPECT_EQ(Random::NewSeed(), a);
  EXPECT_EQ(Random::NewSeed(), b);
  EXPECT_NE(a, b);
}

}  // namespace
