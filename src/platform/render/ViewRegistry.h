#pragma once
// The enabled cameras and post-processing volumes, in the order they were enabled.

#include <algorithm>
#include <vector>

namespace Ostrel::Framework::Detail {

template <class T>
std::vector<T*>& EnabledList() {
  static std::vector<T*> list;
  return list;
}

template <class T>
void AddEnabled(T* item) {
  auto& list = EnabledList<T>();
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveEnabled(T* item) {
  auto& list = EnabledList<T>();
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace Ostrel::Framework::Detail
