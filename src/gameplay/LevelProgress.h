#pragma once
// The match's difficulty and progress rules over the player's records: the record a level is
// played with, the difficulty step after a win or a loss, when a reset counts as a loss, and the
// level a win opens. A view on the profile's fields, made where it is used; it saves nothing.
//
//   LevelProgress progress(data.LevelsData, data.CurrentLevelID, data.AICurrentDifficultyDelta);
//   progress.ChangeDifficulty(level, won, difficultySettings);
//   if (won) progress.Won(level);

#include <vector>

#include "gameplay/LevelData.h"

namespace Ostrel::Game {

class AIDifficultySettings;

class LevelProgress {
 public:
  // Seconds after a difficulty change within which a reset does not count as a loss again.
  static constexpr float RESET_GRACE_SECONDS = 20;

  LevelProgress(std::vector<LevelData>& levels, int& currentLevelID, float& currentDifficulty)
      : m_Levels(levels), m_CurrentLevelID(currentLevelID), m_CurrentDifficulty(currentDifficulty) {}

  // The record of `level`, filed when there is none: the current level's new record is appended
  // and starts at the current difficulty; any other starts at 0 and the list is sorted again. The
  // reference is valid until the next record is filed.
  LevelData& Record(int level);
  // One step of the entry for `level` (the last whose FromLevel it has reached): up after a win,
  // down after a loss, within the entry's bounds; on the current level the current difficulty
  // follows. Throws std::out_of_range when the settings list no entry, before changing anything.
  void ChangeDifficulty(int level, bool playerWon, const AIDifficultySettings& settings);
  // A win on the current level opens the next one; replayed levels open nothing.
  void Won(int level);
  // A reset counts as a loss only more than RESET_GRACE_SECONDS after the last difficulty change.
  static bool ResetCountsAsLoss(double now, double lastDifficultyChange) {
    return now > lastDifficultyChange + RESET_GRACE_SECONDS;
  }

 private:
  LevelData* Find(int level);

  std::vector<LevelData>& m_Levels;
  int& m_CurrentLevelID;
  float& m_CurrentDifficulty;
};

}  // namespace Ostrel::Game
