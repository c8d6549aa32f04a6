/*
 * Draws numbers between two bounds or below one, and interpolates between two values. A draw uses
 * the seeded generator when one is given, else the platform's, so code that must repeat for a seed
 * has to pass its generator on.
 */
#include "levels/Extensions.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/math/Random.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

float Extensions::RandomBetween(std::pair<float, float> fromTo, SeedRandom* seedRnd) {
  if (seedRnd) return seedRnd->Range(fromTo.first, fromTo.second);
  return Framework::Random::Range(fromTo.first, fromTo.second);
}

int Extensions::RandomBetween(std::pair<int, int> fromTo, SeedRandom* seedRnd) {
  // The top is included, so it must leave room for one more.
  if (fromTo.second == std::numeric_limits<int>::max())
    throw std::out_of_range("RandomBetween: the upper end must be below 2147483647");
  // Range leaves its upper end out: {2, 5} becomes Range(2, 6) and gives 2 to 5.
  if (seedRnd) return seedRnd->Range(fromTo.first, fromTo.second + 1);
  return Framework::Random::Range(fromTo.first, fromTo.second + 1);
}

void Extensions::LogNegativeWeight() {
  Framework::Log::Info("There is an item in weighted random list, that has weight < 0!");
}

void Extensions::LogAllZero() {
  Framework::Log::Info("Picking random from all items with weight 0.");
}

int Extensions::DrawBelow(long long bound, SeedRandom* seedRnd) {
  // The bound can be a sum of many int weights, so it is checked before the cast narrows it.
  if (bound > std::numeric_limits<int>::max())
    throw std::overflow_error("GetWeightRandom: the weights add up to more than 2147483647");
  int top = static_cast<int>(bound);
  return seedRnd ? seedRnd->Range(0, top) : Framework::Random::Range(0, top);
}

float Extensions::Lerp(std::pair<float, float> fromTo, float delta, bool clamp01) {
  if (clamp01) delta = Framework::Mathf::Clamp01(delta);
  return Framework::Mathf::Lerp(fromTo.first, fromTo.second, delta);
}

}  // namespace Ostrel::Game
