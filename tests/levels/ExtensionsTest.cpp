/*
 * Checks the random helpers, Lerp and the list pickers. Where the exact draw matters, two
 * generators start from one seed: the helper uses one and the test draws from the other to predict
 * the result. A last draw from both that agrees then shows that the helper took the expected
 * number of values.
 */
#include "levels/Extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "levels/ListExtensions.h"
#include "platform/text/Log.h"

using namespace Ostrel::Game;
using Ostrel::Framework::LogLevel;
using Ostrel::Framework::RecordingLogSink;

namespace {

struct Item : Extensions::IWeightRandomItem {
  int w = 0;
  explicit Item(int weight) : w(weight) {}
  int Weight() const override { return w; }
};

const char* NEGATIVE = "There is an item in weighted random list, that has weight < 0!";
const char* ALL_ZERO = "Picking random from all items with weight 0.";

TEST(ExtensionsTest, RandomBetweenIncludesBothEnds) {
  SeedRandom rnd(3);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(Extensions::RandomBetween(std::pair{3, 10}, &rnd));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10}));
  // Without a generator the platform source answers, inside the same bounds.
  std::set<int> platform;
  // With eight equally likely values, the chance that 1000 draws miss one is negligible, so the
  // full set can be expected even without a seed.
  for (int i = 0; i < 1000; ++i) platform.insert(Extensions::RandomBetween(std::pair{3, 10}));
  EXPECT_EQ(platform, seen);
  for (int i = 0; i < 200; ++i) {
    float f = Extensions::RandomBetween(std::pair{-1.f, 1.f});
    EXPECT_TRUE(f >= -1.f && f <= 1.f) << f;
  }
}

TEST(ExtensionsTest, WeightedChoice) {
  struct Case {
    std::vector<int> weights;
    const char* message;   // logged, or null
    std::set<int> chosen;  // the indices that may come out
  };
  // A negative weight is reported and its item is never picked, while the rest still compete: {3,
  // -2, 0, 1} leaves indices 0 and 3. When all weights are zero, every item can come out.
  const Case cases[] = {
      {{0, 0, 5}, nullptr, {2}},
      {{-1, 2, 2}, NEGATIVE, {1, 2}},
      {{0, 0, 0}, ALL_ZERO, {0, 1, 2}},
      {{3, -2, 0, 1}, NEGATIVE, {0, 3}},
  };
  for (const Case& c : cases) {
    std::vector<Item> items;
    for (int w : c.weights) items.emplace_back(w);
    RecordingLogSink log;
    SeedRandom rnd(8);
    std::set<int> chosen;
    for (int i = 0; i < 300; ++i) {
      const Item* pick = Extensions::GetWeightRandom(items, &rnd);
      ASSERT_NE(pick, nullptr);
      // The pick points into the vector itself, so its distance from the first element is its
      // index.
      chosen.insert(static_cast<int>(pick - items.data()));
    }
    EXPECT_EQ(chosen, c.chosen) << c.weights.size();
    if (c.message)
      EXPECT_TRUE(log.Contains(LogLevel::Info, c.message)) << c.message;
    else
      EXPECT_TRUE(log.Lines().empty());
  }
}

TEST(ExtensionsTest, WeightedChoiceDrawsOnceOverTheTotalAndWalksInOrder) {
  Item a(2), b(0), c(3);
  std::vector<Item*> items{&a, &b, &c};
  SeedRandom rnd(21), twin(21);
  for (int i = 0; i < 100; ++i) {
    // The weights add up to 5, so r runs from 0 to 4: 0 and 1 fall to a, 2 to 4 to c, and b, with
    // weight 0, is never reached.
    int r = twin.Range(0, 5);
    EXPECT_EQ(Extensions::GetWeightRandom(items, &rnd), r < 2 ? &a : &c) << r;
  }
  // An empty list gives none and draws nothing.
  std::vector<Item*> none;
  RecordingLogSink log;
  EXPECT_EQ(Extensions::GetWeightRandom(none, &rnd), nullptr);
  EXPECT_EQ(rnd.Range(0, 1000), twin.Range(0, 1000));
}

TEST(ExtensionsTest, LerpClampsItsParameter) {
  EXPECT_FLOAT_EQ(Extensions::Lerp(std::pair{1.f, 3.f}, 0.25f, true), 1.5f);
  EXPECT_FLOAT_EQ(Extensions::Lerp(std::pair{1.f, 3.f}, 2.f, true), 3.f);
  // Even with the flag false, a parameter below zero stops at the lower end.
  EXPECT_FLOAT_EQ(Extensions::Lerp(std::pair{1.f, 3.f}, -1.f, false), 1.f);
}

TEST(ListExtensionsTest, PicksFromTheGeneratorAndRemovesOneOccurrence) {
  SeedRandom rnd(5), twin(5);
  std::vector<int> list{7, 7, 9};
  int r = twin.Range(0, 3);
  int picked = ListExtensions::PickRandom(list, &rnd);
  EXPECT_EQ(picked, (std::vector<int>{7, 7, 9})[static_cast<std::size_t>(r)]);
  EXPECT_EQ(list.size(), 2u);
  // Only one of the two equal sevens may go: picking a 7 leaves one, picking the 9 leaves both.
  EXPECT_EQ(std::count(list.begin(), list.end(), 7), picked == 7 ? 1 : 2);

  std::vector<int*> empty;
  EXPECT_EQ(ListExtensions::RandomFromList(empty, &rnd), nullptr);
  EXPECT_EQ(ListExtensions::PickRandom(empty), nullptr);
  EXPECT_EQ(rnd.Range(0, 1000), twin.Range(0, 1000)) << "an empty list draws nothing";
}

}  // namespace
