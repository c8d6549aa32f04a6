#pragma once
// What the game counts during one run only (never stored): how often each screen was shown.

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Ostrel::Game {

class SessionData {
 public:
  void AddScreenShow(std::type_index screen) { ++m_ScreenShowedCount[screen]; }
  int GetScreenShowedCount(std::type_index screen) const {
    auto it = m_ScreenShowedCount.find(screen);
    return it == m_ScreenShowedCount.end() ? 0 : it->second;
  }
  // By the screen's class: AddScreenShow<RateUsScreen>(), or AddScreenShow(typeid(*this)) in a screen.
  template <class TScreen>
  void AddScreenShow() {
    AddScreenShow(typeid(TScreen));
  }
  template <class TScreen>
  int GetScreenShowedCount() const {
    return GetScreenShowedCount(typeid(TScreen));
  }

 private:
  std::unordered_map<std::type_index, int> m_ScreenShowedCount;
};

}  // namespace Ostrel::Game
