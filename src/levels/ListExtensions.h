#pragma once
// Picks from lists, from a given random source or, without one, from the platform's unseeded one.

#include <algorithm>
#include <vector>

#include "levels/IRandom.h"
#include "platform/math/Random.h"

namespace Ostrel::Game {

class ListExtensions {
 public:
  // An empty list gives the empty value (no draw); otherwise one draw in [0, count). Any list with
  // size() and an index works.
  template <class List>
  static typename List::value_type RandomFromList(const List& array, IRandom* random = nullptr) {
    if (array.empty()) return typename List::value_type{};
    int count = static_cast<int>(array.size());
    int index = random ? random->Range(0, count) : Framework::Random::Range(0, count);
    return array[static_cast<std::size_t>(index)];
  }

  template <class List>
  static typename List::value_type SelectRandom(const List& coll, IRandom* random = nullptr) {
    return RandomFromList(coll, random);
  }

  // Draws like RandomFromList and removes the first element equal to the result.
  template <class T>
  static T PickRandom(std::vector<T>& coll, IRandom* random = nullptr) {
    T item = RandomFromList(coll, random);
    auto it = std::find(coll.begin(), coll.end(), item);
    if (it != coll.end()) coll.erase(it);
    return item;
  }
};

}  // namespace Ostrel::Game
