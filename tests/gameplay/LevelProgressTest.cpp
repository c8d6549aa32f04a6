/*
 * Checks how level records are filed, how a win or loss moves the difficulty, when the next level
 * opens and when a reset counts as a loss. The tests keep the level list, the current level and
 * the difficulty in a plain struct and build a new LevelProgress over it for each call, so a
 * result shows only if it was written through to that struct. The step and bounds cases run as a
 * table against one three-entry settings list.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "gameplay/AIDifficultySettings.h"
#include "gameplay/LevelProgress.h"

namespace Ostrel::Game {
namespace {

std::vector<int> Levels(const std::vector<LevelData>& records) {
  std::vector<int> levels;
  for (const LevelData& r : records) levels.push_back(r.LevelID);
  return levels;
}

// Entries from levels 0 (step 0.1 in [0, 0.3]), 10 (0.1 in [0.1, 0.6]) and 30 (0.08 in [0.3, 1]).
const AIDifficultySettings& ThreeEntries() {
  // The static outlives the call, so a reference to it can be returned; the list is assigned
  // afresh every time.
  static AIDifficultySettings settings;
  settings.DifficultyLevels = {
      {.FromLevel = 0, .ModifierChange = 0.1f, .MinMaxDifficultyModifier = {0, 0.3f}},
      {.FromLevel = 10, .ModifierChange = 0.1f, .MinMaxDifficultyModifier = {0.1f, 0.6f}},
      {.FromLevel = 30, .ModifierChange = 0.08f, .MinMaxDifficultyModifier = {0.3f, 1}}};
  return settings;
}

struct Profile {
  std::vector<LevelData> levels;
  int current = 0;
  float difficulty = 0;
  LevelProgress Progress() { return LevelProgress(levels, current, difficulty); }
};

TEST(LevelProgressTest, RecordsAreFiledOnceTheCurrentOneAtTheCurrentDifficulty) {
  Profile p{.levels = {{.LevelID = 1}, {.LevelID = 5}}, .current = 3, .difficulty = 0.25f};
  EXPECT_FLOAT_EQ(p.Progress().Record(3).Difficulty, 0.25f);
  EXPECT_EQ(Levels(p.levels), (std::vector<int>{1, 5, 3}));  // appended, not sorted
  // Level 2 is not the current level, so its new record starts at 0, not 0.25. Filing it also
  // leaves the list in order: 1, 5, 3 becomes 1, 2, 3, 5.
  EXPECT_FLOAT_EQ(p.Progress().Record(2).Difficulty, 0);
  EXPECT_EQ(Levels(p.levels), (std::vector<int>{1, 2, 3, 5}));
  p.Progress().Record(5).Difficulty = 0.4f;
  EXPECT_FLOAT_EQ(p.Progress().Record(5).Difficulty, 0.4f);
  EXPECT_EQ(p.levels.size(), 4u);
}

struct DifficultyCase {
  int level;
  float before;
  bool won;
  float after;
};

void PrintTo(const DifficultyCase& c, std::ostream* out) {
  *out << "level " << c.level << (c.won ? " won from " : " lost from ") << c.before;
}

class LevelProgressDifficultyTest : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(LevelProgressDifficultyTest, TheLevelsEntryDecidesStepAndBounds) {
  const DifficultyCase& c = GetParam();
  // No record exists yet, so the level's record has to start from the current difficulty before
  // the step is applied.
  Profile p{.current = c.level, .difficulty = c.before};
  p.Progress().ChangeDifficulty(c.level, c.won, ThreeEntries());
  EXPECT_FLOAT_EQ(p.Progress().Record(c.level).Difficulty, c.after);
  EXPECT_FLOAT_EQ(p.difficulty, c.after);

  // A replayed level moves its own record only.
  Profile replay{
      .levels = {{.LevelID = c.level, .Difficulty = c.before}}, .current = c.level + 1, .difficulty = 0.5f};
  replay.Progress().ChangeDifficulty(c.level, c.won, ThreeEntries());
  EXPECT_FLOAT_EQ(replay.levels[0].Difficulty, c.after);
  EXPECT_FLOAT_EQ(replay.difficulty, 0.5f);
}

// Level 9 still falls under the entry from 0, and level 29 under the one from 10. Won at 9 from
// 0.25 gives 0.35, capped to 0.3; lost at 29 from 0.15 gives 0.05, raised to 0.1; lost at 30 from
// 0.35 gives 0.27, raised to 0.3.
INSTANTIATE_TEST_SUITE_P(
    Entries, LevelProgressDifficultyTest,
    ::testing::Values(DifficultyCase{9, 0.25f, true, 0.3f}, DifficultyCase{9, 0.1f, false, 0},
                      DifficultyCase{10, 0.25f, true, 0.35f}, DifficultyCase{29, 0.15f, false, 0.1f},
                      DifficultyCase{30, 0.5f, true, 0.58f}, DifficultyCase{30, 0.35f, false, 0.3f}));

TEST(LevelProgressTest, AnEmptyDifficultyListFailsBeforeChangingAnything) {
  Profile p{.current = 0, .difficulty = 0.2f};
  EXPECT_THROW(p.Progress().ChangeDifficulty(0, true, AIDifficultySettings{}), std::out_of_range);
  // The throw has to come before level 0 is filed, or a record would be left behind.
  EXPECT_TRUE(p.levels.empty());
  EXPECT_FLOAT_EQ(p.difficulty, 0.2f);
}

TEST(LevelProgressTest, OnlyAWinOnTheCurrentLevelOpensTheNext) {
  Profile p{.current = 4};
  p.Progress().Won(2);
  EXPECT_EQ(p.current, 4);
  p.Progress().Won(4);
  EXPECT_EQ(p.current, 5);
}

// Adding one to the largest int would overflow, which is undefined behaviour.
TEST(LevelProgressTest, AWinOnTheLastIntLevelKeepsTheLevel) {
  Profile p{.current = std::numeric_limits<int>::max()};
  p.Progress().Won(p.current);
  EXPECT_EQ(p.current, std::numeric_limits<int>::max());
}

TEST(LevelProgressTest, AResetCountsAsALossOnlyMoreThanTwentySecondsAfterTheLastChange) {
  EXPECT_TRUE(LevelProgress::ResetCountsAsLoss(0, std::numeric_limits<float>::lowest()));
  // A difference of exactly 20 is not enough; the limit itself does not count.
  EXPECT_FALSE(LevelProgress::ResetCountsAsLoss(30, 10));
  EXPECT_TRUE(LevelProgress::ResetCountsAsLoss(30.01, 10));
}

}  // namespace
}  // namespace Ostrel::Game
