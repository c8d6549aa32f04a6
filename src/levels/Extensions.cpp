#include "levels/Extensions.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "levels/ListExtensions.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace Ostrel::Game {

float Extensions::RandomBetween(std::pair<float, float> fromTo, SeedRandom* seedRnd) {
  if (seedRnd) return seedRnd->Range(fromTo.first, fromTo.second);
  return Framework::Random::Range(fromTo.first, fromTo.second);
}

int Extensions::RandomBetween(std::pair<int, int> fromTo, SeedRandom* seedRnd) {
  // The top is included, so it must leave room for one more.
  if (fromTo.second == std::numeric_limits<int>::max())
    throw std::out_of_range("RandomBetween: the upper end must be below 2147483647");
  if (seedRnd) return seedRnd->Range(fromTo.first, fromTo.second + 1);
  return Framework::Random::Range(fromTo.first, fromTo.second + 1);
}

int Extensions::WeightRandomIndex(const std::vector<int>& weights, SeedRandom* seedRnd) {
  std::vector<int> indices(weights.size());
  for (std::size_t k = 0; k < weights.size(); ++k) indices[k] = static_cast<int>(k);
  long long total = 0;
  for (int w : weights) {
    if (w < 0) {
      Framework::Log::Info("There is an item in weighted random list, that has weight < 0!");
      indices.erase(std::remove_if(indices.begin(), indices.end(),
                                   [&](int k) { return weights[static_cast<std::size_t>(k)] < 0; }),
                    indices.end());
      total = 0;
      for (int k : indices) total += weights[static_cast<std::size_t>(k)];
      break;
    }
    total += w;
  }
  if (total > std::numeric_limits<int>::max())
    throw std::overflow_error("GetWeightRandom: the weights add up to more than 2147483647");
  if (total != 0) {
    int total32 = static_cast<int>(total);
    int r = seedRnd ? seedRnd->Range(0, total32) : Framework::Random::Range(0, total32);
    for (int k : indices) {
      r -= weights[static_cast<std::size_t>(k)];
      if (r < 0) return k;
    }
    return -1;  // Not reached: r starts below the total
  }
  Framework::Log::Info("Picking random from all items with weight 0.");
  if (indices.empty()) return -1;
  return ListExtensions::SelectRandom(indices, seedRnd);
}

float Extensions::Lerp(std::pair<float, float> fromTo, float delta, bool clamp01) {
  if (clamp01) delta = Framework::Mathf::Clamp01(delta);
  return Framework::Mathf::Lerp(fromTo.first, fromTo.second, delta);
}

}  // namespace Ostrel::Game
