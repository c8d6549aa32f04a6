/*
 * Counts a first delay, then passes and the pauses between them, raising Action at each change.
 * Update handles completion, the first delay, the end of a pass and the start of one in that
 * order, then advances. The end of a pass is therefore noticed on the call after progress exceeds
 * 1.
 */
#include "effects/BasicT.h"

#include <algorithm>

#include "platform/math/Random.h"

namespace Ostrel::Framework {

void BasicT::ClearProgress() {
  m_T = m_DefaultT = 0;
  m_ProgressCompleted = false;
  DispatchLoopCompleted = false;
  DispatchLoopStart = false;
}

void BasicT::SetSettings(int loops, float firstTimeDelay, float delayTime, bool randomFirstTimeDelay,
                         bool randomDelay) {
  m_Loops = m_cTimes = loops;
  m_FirstTimeDelay = m_cFirstTimeDelay = firstTimeDelay;
  m_DelayTime = m_cDelayTime = delayTime;
  ClearProgress();
  // Both draws follow ClearProgress, which would otherwise wipe the random phase. A draw of 0.25
  // turns a delay of 2 into 1.5.
  if (randomFirstTimeDelay) m_cFirstTimeDelay = (1 - Random::LooksRange(0.f, 1.f)) * firstTimeDelay;
  if (randomDelay) m_T = m_DefaultT = Random::LooksRange(0.f, 1.f);
}

void BasicT::Reset(bool resetFirstDelay) {
  m_cTimes = m_Loops;
  m_cDelayTime = m_DelayTime;
  if (resetFirstDelay) m_cFirstTimeDelay = m_FirstTimeDelay;
  ClearProgress();
}

float BasicT::Update(float increment, float deltaTime) {
  // Zero loops complete here without raising a callback.
  if (m_ProgressCompleted || m_Loops == 0) {
    m_ProgressCompleted = true;
    return std::min(m_T, 1.f);
  }
  // The countdown still equals the authored delay only before its first frame.
  if (m_cFirstTimeDelay != 0 && m_cFirstTimeDelay == m_FirstTimeDelay)
    Raise(ActionTypes::FirstTimeDelayStart);
  m_cFirstTimeDelay -= deltaTime;
  if (m_cFirstTimeDelay > 0) return std::min(m_T, 1.f);

  if (m_T > 1) {
    m_cDelayTime -= deltaTime;
    if (!DispatchLoopCompleted) {
      DispatchLoopCompleted = true;
      DispatchLoopStart = false;
      // The increment added at the bottom lifts this above 1 again, so later calls re-enter the
      // branch and the pause keeps running.
      m_T = 1;
      Raise(ActionTypes::ProcessEnd);
      if (m_cTimes == 1) {
        m_ProgressCompleted = true;
        Raise(ActionTypes::ProgressCompleted);
      }
    }
    // A negative count never reaches 1, so it loops forever.
    if (m_cDelayTime <= 0 && m_cTimes != 0 && m_cTimes != 1) {
      // Overshoot is dropped, and a random phase applies to the first pass only.
      m_T = m_DefaultT = 0;
      // With 2 loops, the first restart leaves 1, and the end of the second pass then completes
      // the count.
      if (m_cTimes > 0) --m_cTimes;  // an endless count stays negative without running down
      m_cDelayTime = m_DelayTime;
      DispatchLoopCompleted = false;
    }
  }
  if (!DispatchLoopStart && m_T == m_DefaultT) {
    DispatchLoopStart = true;
    Raise(ActionTypes::ProgressStart);
  }
  m_T += increment;
  return std::min(m_T, 1.f);
}

}  // namespace Ostrel::Framework
