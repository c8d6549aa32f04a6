#pragma once
// Repeats of a whole sequence of passes, with a pause before each repeat, around the inner counter.

#include "effects/BasicT.h"

namespace Ostrel::Framework {

class SequenceT {
 public:
  void SetSettings(int timesAnimate, float delayOnAnimation, float firstTimeDelay,
                   int repeatAnimationSequence, float delayOnAnimationSequence, bool randomFirstTimeDelay,
                   bool randomDelay);
  void Reset(bool resetFirstDelay);
  // Advances the inner counter, or waits out the pause before the next repeat; returns the progress
  // clamped to 1.
  float Update(float increment, float deltaTime);
  bool IsCompleted() const;

  BasicT& Inner() { return m_BasicT; }
  const BasicT& Inner() const { return m_BasicT; }

 private:
  bool Repeats() const { return m_repeatAnimationSequence > 0 || m_repeatAnimationSequence == -1; }

  int m_repeatAnimationSequence = 0;  // -1: forever
  float m_delayOnAnimationSequence = 0;
  int m_cRepeatAnimationSequence = 0;
  float m_cDelayOnAnimationSequence = 0;
  BasicT m_BasicT;
};

}  // namespace Ostrel::Framework
