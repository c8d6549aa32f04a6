#pragma once
// Ranges, weighted choice and interpolation. Every draw comes from the given seeded generator or,
// without one, from the platform's unseeded source.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "levels/SeedRandom.h"
#include "platform/math/Math.h"

namespace Ostrel::Game {

class Extensions {
 public:
  class IWeightRandomItem {
   public:
    virtual ~IWeightRandomItem() = default;
    virtual int Weight() const = 0;
  };

  // [x, y], both ends included.
  static float RandomBetween(std::pair<float, float> fromTo, SeedRandom* seedRnd = nullptr);
  static float RandomBetween(Framework::Vector2 fromTo, SeedRandom* seedRnd = nullptr) {
    return RandomBetween(std::pair<float, float>{fromTo.x, fromTo.y}, seedRnd);
  }
  static int RandomBetween(std::pair<int, int> fromTo, SeedRandom* seedRnd = nullptr);

  // A pointer item (GrowNode*): the chosen item, or null for an empty list.
  template <class T>
  requires std::is_pointer_v<T>
  static T GetWeightRandom(const std::vector<T>& items, SeedRandom* seedRnd = nullptr) {
    int i = WeightRandomIndex(
        items.size(), [&](std::size_t k) { return items[k]->Weight(); }, seedRnd);
    return i < 0 ? nullptr : items[static_cast<std::size_t>(i)];
  }
  // A value item (NodeTemplateWeight): the chosen item in place, or null for an empty list.
  template <class T>
  requires(!std::is_pointer_v<T>) static const T* GetWeightRandom(const std::vector<T>& items,
                                                                  SeedRandom* seedRnd = nullptr) {
    int i = WeightRandomIndex(
        items.size(), [&](std::size_t k) { return items[k].Weight(); }, seedRnd);
    return i < 0 ? nullptr : &items[static_cast<std::size_t>(i)];
  }

  // From x to y; the parameter is clamped to [0, 1] in any case (clamp01 only clamps it first).
  static float Lerp(std::pair<float, float> fromTo, float delta, bool clamp01 = true);
  static float Lerp(Framework::Vector2 fromTo, float delta, bool clamp01 = true) {
    return Lerp(std::pair<float, float>{fromTo.x, fromTo.y}, delta, clamp01);
  }

  // The weighted choice over `count` items whose weights `weightOf` reads; -1 when none results.
  template <class F>
  static int WeightRandomIndex(std::size_t count, F&& weightOf, SeedRandom* seedRnd) {
    long long total = 0;
    bool skipNegative = false;
    for (std::size_t k = 0; k < count; ++k) {
      int w = weightOf(k);
      if (w < 0) {
        LogNegativeWeight();
        skipNegative = true;
        total = 0;
        for (std::size_t m = 0; m < count; ++m) total += std::max(weightOf(m), 0);
        break;
      }
      total += w;
    }
    if (total != 0) {
      int r = DrawBelow(total, seedRnd);
      for (std::size_t k = 0; k < count; ++k) {
        int w = weightOf(k);
        if (skipNegative && w < 0) continue;
        r -= w;
        if (r < 0) return static_cast<int>(k);
      }
      return -1;  // Not reached: r starts below the total
    }
    LogAllZero();
    // Every item left has weight 0: one plain pick among them.
    int left = 0;
    for (std::size_t k = 0; k < count; ++k) left += !(skipNegative && weightOf(k) < 0);
    if (left == 0) return -1;
    int pick = DrawBelow(left, seedRnd);
    for (std::size_t k = 0; k < count; ++k) {
      if (skipNegative && weightOf(k) < 0) continue;
      if (pick-- == 0) return static_cast<int>(k);
    }
    return -1;
  }

 private:
  static void LogNegativeWeight();
  static void LogAllZero();
  // One draw in [0, bound): seeded when a generator is given, else from the platform.
  static int DrawBelow(long long bound, SeedRandom* seedRnd);
};

}  // namespace Ostrel::Game
