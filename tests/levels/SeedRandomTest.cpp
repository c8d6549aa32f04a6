/*
 * Pins the seeded generator to exact values and to the number of samples that each kind of draw
 * uses. One sample more or less would shift every later value of a seed, so several tests run two
 * equally seeded generators side by side and compare their next draw.
 */
#include "levels/SeedRandom.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

using namespace Ostrel::Game;

namespace {

TEST(SeedRandomTest, SeedZeroGivesTheKnownSubtractiveSequence) {
  SubtractiveGenerator g(0);
  EXPECT_EQ(g.InternalSample(), 1559595546);
  EXPECT_EQ(g.InternalSample(), 1755192844);
  EXPECT_EQ(g.InternalSample(), 1649316166);
  SeedRandom rnd(0);
  // This is the first sample divided by the largest int: 1559595546 / 2147483647.
  EXPECT_EQ(rnd.Value(), 0.726243257522583f);
  // The full span takes the two-sample path: the second sample is even, so the first is negated.
  SeedRandom wide(0);
  EXPECT_EQ(wide.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), -1559595548);
  SubtractiveGenerator skip(0);
  skip.InternalSample();
  skip.InternalSample();
  EXPECT_EQ(wide.Range(0, 1000000), skip.Next(0, 1000000)) << "the wide draw uses exactly two samples";
}

TEST(SeedRandomTest, EqualBoundsUseOneSampleAndReversedBoundsFail) {
  SeedRandom a(17), b(17);
  EXPECT_EQ(a.Range(5, 5), 5);
  // An ordinary draw uses one sample, so b is now as far along as a if equal bounds also used one.
  b.Range(0, 1000);
  EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));

  SeedRandom c(17), d(17);
  EXPECT_THROW(c.Range(6, 5), std::out_of_range);
  EXPECT_EQ(c.Range(0, 1000000), d.Range(0, 1000000)) << "a failed range draws nothing";
}

TEST(SeedRandomTest, SameSeedSameSequenceAndTheSignOfTheSeedIsIgnored) {
  // Mixes the three kinds of draw. Double holds each int and float exactly, so the comparison
  // loses nothing.
  auto draw = [](int seed) {
    SeedRandom rnd(seed);
    std::vector<double> out;
    for (int i = 0; i < 200; ++i) {
      out.push_back(rnd.Range(-50, 50));
      out.push_back(rnd.Value());
      out.push_back(rnd.Range(-100.f, 100.f));
    }
    return out;
  };
  EXPECT_EQ(draw(12345), draw(12345));
  EXPECT_EQ(draw(12345), draw(-12345));
  EXPECT_NE(draw(12345), draw(12346));
  // The smallest seed has no positive twin; it seeds as the largest.
  EXPECT_EQ(draw(std::numeric_limits<int>::min()), draw(std::numeric_limits<int>::max()));
}

TEST(SeedRandomTest, DrawsStayInsideTheirRanges) {
  SeedRandom rnd(99);
  for (int i = 0; i < 2000; ++i) {
    int v = rnd.Range(-3, 4);
    // The upper bound is excluded for integers but allowed for floats.
    EXPECT_TRUE(v >= -3 && v < 4) << v;
    float f = rnd.Value();
    EXPECT_TRUE(f >= 0.f && f <= 1.f) << f;
    float r = rnd.Range(2.f, 3.f);
    EXPECT_TRUE(r >= 2.f && r <= 3.f) << r;
  }
}

}  // namespace
