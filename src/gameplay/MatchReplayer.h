#pragma once
// Plays a match record again on a level player whose match the record names (its level loaded, its
// difficulty record given, the match's random stream restarted from the record's seed, Init done):
// the pointer samples go to the player controller, the steps to LevelPlayer::Tick, and after each
// step the recorded checks are compared, so the first frame where the replay runs out of step (a
// checksum, or the end, differs) is found. The window's viewer calls Step as often as its speed
// asks; a headless replay calls it until it returns false.

#include <cstdint>
#include <optional>
#include <string>

#include "gameplay/MatchRecord.h"

namespace Ostrel::Game {

class IMatchLevelLoader;
class IMatchPlayerController;
class LevelPlayer;

struct ReplayMismatch {
  long Frame = 0;  // the step after which the check differs, from 1
  double MatchSeconds = 0;
  std::string What;
};

class MatchReplayer {
 public:
  // The record must outlive the replayer; the controller and loader may be null.
  MatchReplayer(const MatchRecord& record, LevelPlayer& player, IMatchPlayerController* controller,
                IMatchLevelLoader* loader);

  // Plays the events up to and including the next step and the checks right after it. False once
  // the record is over or the replay ran out of step.
  bool Step();
  bool Done() const { return m_Done; }
  const std::optional<ReplayMismatch>& Mismatch() const { return m_Mismatch; }
  long Frame() const { return m_Frame; }
  double MatchSeconds() const { return m_MatchSeconds; }
  // Strokes on the board: presses that followed a release or the start.
  int Strokes() const { return m_Strokes; }
  // The speed factor and play mode last recorded (the viewer shows them).
  bool Playing() const { return m_Playing; }
  // The outcome the record ends with, once its end was reached.
  std::optional<MatchOutcome> RecordedOutcome() const { return m_RecordedOutcome; }

 private:
  void Handle(const MatchEvent& event);
  void OutOfStep(std::string what);
  MatchOutcome Outcome() const;

  MatchEventReader m_Reader;
  LevelPlayer& m_Player;
  IMatchPlayerController* m_Controller;
  IMatchLevelLoader* m_Loader;
  bool m_Done = false;
  std::optional<ReplayMismatch> m_Mismatch;
  long m_Frame = 0;
  double m_MatchSeconds = 0;
  int m_Strokes = 0;
  bool m_PointerDown = false;
  bool m_Playing = false;
  std::optional<MatchOutcome> m_RecordedOutcome;
};

const char* OutcomeName(MatchOutcome outcome);

}  // namespace Ostrel::Game
