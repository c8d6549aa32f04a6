#pragma once
// Records a match as it is played: the level player hands it every step (and, after the step, the
// graph to check every second of match time and the end), the player controller every pointer
// sample that reached the board, the match screen play, pause, speed and the start nodes' charge.
// It stops at the end of the match; what happens after (the slow motion of the result) decides
// nothing. Space for a long match is reserved up front, so recording costs a tick a few stores.

#include <cstdint>

#include "gameplay/MatchRecord.h"

namespace Ostrel::Game {

class LevelPlayer;

class MatchRecorder {
 public:
  MatchRecorder() = default;
  MatchRecorder(const MatchRecorder&) = delete;
  MatchRecorder& operator=(const MatchRecorder&) = delete;

  // Starts a record of the match about to begin; `record` names the level, difficulty, seed and
  // screen size (its events are dropped).
  void Begin(MatchRecord record);
  // Forgets the record in progress (the level was left before its end).
  void Stop() { m_Recording = false; }
  // Ends the record of a match that has no winner (a tool's time limit ran out).
  void Finish();
  bool Recording() const { return m_Recording; }
  // True once the match ended while recording: Record() is complete.
  bool Ended() const { return m_Ended; }
  const MatchRecord& Record() const { return m_Record; }
  // Match time recorded so far.
  double MatchSeconds() const { return m_MatchSeconds; }

  void BeforeTick(float step);
  void AfterTick(const LevelPlayer& player);
  void PointerDown(Framework::Vector2 planePoint, float now);
  void PointerUp();
  void PlayMode(bool running);
  void Speed(float factor);
  void ChargeNodes();

 private:
  MatchRecord m_Record;
  MatchEventWriter m_Writer{m_Record.Events};
  bool m_Recording = false;
  bool m_Ended = false;
  double m_MatchSeconds = 0;
  long m_Second = 0;  // whole seconds of match time checked so far
};

// The schedule both sides keep: a checksum after the step that brings match time past each whole
// second. Returns true when `seconds` (after the step) has crossed one more than `second`.
inline bool ChecksumDue(double seconds, long& second) {
  if (seconds < double(second + 1)) return false;
  second = long(seconds);
  return true;
}

}  // namespace Ostrel::Game
