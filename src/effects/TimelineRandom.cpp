/*
 * Supplies uniform draws from a replaceable source, falling back to a generator seeded once on
 * first use.
 */
#include "effects/TimelineRandom.h"

#include <random>

namespace Ostrel::Framework {

namespace {

float UnseededValue() {
  static std::mt19937 engine{std::random_device{}()};
  // Both ends inclusive, as the platform's float draw.
  return std::uniform_int_distribution<int>(0, 1 << 23)(engine) / float(1 << 23);
}

TimelineRandom::Source s_Source = nullptr;

}  // namespace

float TimelineRandom::Value() {
  return s_Source ? s_Source() : UnseededValue();
}

TimelineRandom::Source TimelineRandom::SetSource(Source source) {
  // Handed back so the caller can restore it afterwards.
  Source previous = s_Source;
  s_Source = source;
  return previous;
}

}  // namespace Ostrel::Framework
