#pragma once
// The stored profile: progress, credits and options. One field has one owner that changes it; every
// owner calls User::Save when its change is complete.

#include <vector>

#include "gameplay/LevelData.h"
#include "userdata/DataModule.h"

namespace Ostrel::Game {

class CommonUserData final : public Framework::DataModuleOf<CommonUserData> {
 public:
  int RateUsDialogRated = 0;
  int RateUsDialogShowCount = 0;
  int SessionCounter = 0;
  bool AudioMuteAll = false;
  bool SoundsMuteAll = false;
  bool GraphicsLow = false;
  float TotalPlayTimeSeconds = 0;  // unscaled seconds on the match screen
  int CurrentLevelID = 0;          // the first level not yet won
  int FreeNodeChargeCount = 2;
  int FreeSkipCount = 0;
  int PlaySpeedPercent = 100;
  float AICurrentDifficultyDelta = 0;
  std::vector<LevelData> LevelsData;  // sorted by LevelID

  template <class V>
  void VisitFields(V& v) {
    v("RateUsDialogRated", RateUsDialogRated);
    v("RateUsDialogShowCount", RateUsDialogShowCount);
    v("SessionCounter", SessionCounter);
    v("AudioMuteAll", AudioMuteAll);
    v("SoundsMuteAll", SoundsMuteAll);
    v("GraphicsLow", GraphicsLow);
    v("TotalPlayTimeSeconds", TotalPlayTimeSeconds);
    v("CurrentLevelID", CurrentLevelID);
    v("FreeNodeChargeCount", FreeNodeChargeCount);
    v("FreeSkipCount", FreeSkipCount);
    v("PlaySpeedPercent", PlaySpeedPercent);
    v("AICurrentDifficultyDelta", AICurrentDifficultyDelta);
    v("LevelsData", LevelsData);
  }
};

}  // namespace Ostrel::Game
