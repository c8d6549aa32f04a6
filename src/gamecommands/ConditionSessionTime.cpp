/*
 * Reads the clock afresh at each call and keeps no state between calls.
 */
#include "gamecommands/ConditionSessionTime.h"

#include <cmath>

#include "platform/loop/Time.h"

namespace Ostrel::Game {

bool ConditionSessionTime::IsTrue() {
  float elapsed = float(Framework::Time::RealtimeSinceStartup());
  // 119.6 seconds equals a threshold of 120; unrounded, a match would be rare.
  if (m_Compare == Framework::ConditionCompare::EQUALS)
    return std::nearbyint(double(elapsed)) == double(m_TimeSeconds);
  return Framework::CompareValues(m_Compare, elapsed, float(m_TimeSeconds));
}

}  // namespace Ostrel::Game
