/*
 * Runs the inner counter to completion, waits out a pause, then resets it for the next repeat.
 * Completion needs the inner counter finished, no repeats left and no pause pending.
 */
#include "effects/SequenceT.h"

#include <algorithm>

namespace Ostrel::Framework {

void SequenceT::SetSettings(int timesAnimate, float delayOnAnimation, float firstTimeDelay,
                            int repeatAnimationSequence, float delayOnAnimationSequence,
                            bool randomFirstTimeDelay, bool randomDelay) {
  m_repeatAnimationSequence = repeatAnimationSequence;
  m_delayOnAnimationSequence = delayOnAnimationSequence;
  // Runs after the repeat settings are stored, since it loads the running counters from them. The
  // inner counter gets its new settings on the next line.
  Reset(true);
  m_BasicT.SetSettings(timesAnimate, firstTimeDelay, delayOnAnimation, randomFirstTimeDelay, randomDelay);
}

void SequenceT::Reset(bool resetFirstDelay) {
  m_BasicT.Reset(resetFirstDelay);
  m_cRepeatAnimationSequence = m_repeatAnimationSequence;
  // Without repeats nothing ever counts this pause down, so it must not hold back completion.
  m_cDelayOnAnimationSequence = Repeats() ? m_delayOnAnimationSequence : 0;
}

float SequenceT::Update(float increment, float deltaTime) {
  if (!m_BasicT.IsCompleted()) {
    m_BasicT.Update(increment, deltaTime);
  } else if (m_cRepeatAnimationSequence > 0 || m_repeatAnimationSequence == -1) {
    m_cDelayOnAnimationSequence -= deltaTime;
    if (m_cDelayOnAnimationSequence <= 0) {
      // Two repeats give three runs: the count drops to 1 before the second and to 0 before the
      // third.
      if (m_cRepeatAnimationSequence > 0) --m_cRepeatAnimationSequence;  // endless stays at -1
      bool more = m_cRepeatAnimationSequence >= 1 || m_repeatAnimationSequence == -1;
      // Cleared before the final repeat, because a leftover pause would keep IsCompleted false.
      m_cDelayOnAnimationSequence = more ? m_delayOnAnimationSequence : 0;
      m_BasicT.Reset(false);  // the first delay is not repeated
    }
  }
  return std::min(m_BasicT.T(), 1.f);
}

bool SequenceT::IsCompleted() const {
  return m_BasicT.IsCompleted() && m_cRepeatAnimationSequence <= 0 && m_repeatAnimationSequence != -1 &&
         m_cDelayOnAnimationSequence <= 0;
}

}  // namespace Ostrel::Framework
