#pragma once
// The inner counter of a timeline: a first delay, then passes of progress 0 → past 1 with a pause
// between them, a given number of times (negative: forever). The progress may run past 1; callers
// read it clamped to 1.

#include <functional>

namespace Ostrel::Framework {

enum class ActionTypes { FirstTimeDelayStart = 0, ProgressStart = 1, ProcessEnd = 2, ProgressCompleted = 3 };

class BasicT {
 public:
  // Step callback: first delay started, pass started, pass ended, last pass ended.
  std::function<void(ActionTypes)> Action;

  // Stores the settings and restarts. randomFirstTimeDelay waits a random part of the first delay;
  // randomDelay starts the first pass at a random phase. Both draw from the looks stream of Random, so a
  // run with a fixed seed repeats them.
  void SetSettings(int loops, float firstTimeDelay, float delayTime, bool randomFirstTimeDelay,
                   bool randomDelay);
  // Restores the loop counters and the pause; the first delay only when asked.
  void Reset(bool resetFirstDelay);
  // Advances by `increment` of progress after `deltaTime` seconds; returns the progress clamped to 1.
  float Update(float increment, float deltaTime);

  bool IsProgressing() const { return DispatchLoopStart && m_T != m_DefaultT; }
  bool IsCompleted() const { return m_ProgressCompleted; }
  float T() const { return m_T; }

  bool DispatchLoopCompleted = false;
  bool DispatchLoopStart = false;

 private:
  void Raise(ActionTypes type) {
    if (Action) Action(type);
  }
  void ClearProgress();

  float m_T = 0;
  bool m_ProgressCompleted = false;
  int m_Loops = -1;
  float m_DelayTime = 0;
  float m_FirstTimeDelay = 0;
  int m_cTimes = -1;
  float m_cDelayTime = 0;
  float m_cFirstTimeDelay = 0;
  float m_DefaultT = 0;  // the progress a pass starts from
};

}  // namespace Ostrel::Framework
