/*
 * Looks up or files a level's record and moves its difficulty by one bounded step, writing through
 * references into the caller's data, so changes show there at once.
 */
#include "gameplay/LevelProgress.h"

#include <algorithm>

#include "gameplay/AIDifficultySettings.h"
#include "platform/math/Saturating.h"

namespace Ostrel::Game {

LevelData* LevelProgress::Find(int level) {
  for (LevelData& record : m_Levels)
    if (record.LevelID == level) return &record;
  return nullptr;
}

LevelData& LevelProgress::Record(int level) {
  if (LevelData* found = Find(level)) return *found;
  m_Levels.push_back(LevelData{.LevelID = level});
  if (level == m_CurrentLevelID) {
    m_Levels.back().Difficulty = m_CurrentDifficulty;
    return m_Levels.back();
  }
  std::stable_sort(m_Levels.begin(), m_Levels.end(),
                   [](const LevelData& a, const LevelData& b) { return a.LevelID < b.LevelID; });
  // Sorting moves records within the vector, so the new one has to be looked up again.
  return *Find(level);
}

void LevelProgress::ChangeDifficulty(int level, bool playerWon, const AIDifficultySettings& settings) {
  const auto& entries = settings.DifficultyLevels;
  const AIDifficultyLevel* entry = &entries.at(0);  // an empty list is a settings fault
  for (std::size_t i = 1; i < entries.size(); ++i) {
    // Stopping here relies on ascending FromLevel: with entries from 0, 10 and 20, level 15 uses
    // the second.
    if (level < entries[i].FromLevel) break;
    entry = &entries[i];
  }
  LevelData& record = Record(level);
  float sign = playerWon ? 1.0f : -1.0f;
  // With a step of 0.1 and bounds 0 and 1, a win at 0.95 gives 1, not 1.05.
  record.Difficulty =
      std::clamp(record.Difficulty + sign * entry->ModifierChange, entry->MinMaxDifficultyModifier.first,
                 entry->MinMaxDifficultyModifier.second);
  if (level == m_CurrentLevelID) m_CurrentDifficulty = record.Difficulty;
}

void LevelProgress::Won(int level) {
  if (level == m_CurrentLevelID) m_CurrentLevelID = Framework::SaturatingIncrement(level);
}

}  // namespace Ostrel::Game
