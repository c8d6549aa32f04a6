#pragma once
// A named debug key: its label and what pressing it does.

#include <string>
#include <utility>

#include "core/Callback.h"
#include "core/Signal.h"

namespace Ostrel::Game {

class KeyAction {
 public:
  explicit KeyAction(std::string actionName) : ActionName(std::move(actionName)) {}
  virtual ~KeyAction() = default;
  KeyAction(const KeyAction&) = delete;
  KeyAction& operator=(const KeyAction&) = delete;

  const std::string ActionName;  // the button's label
  virtual void Dispatch() = 0;
};

template <class... T>
class GenericKeyAction;

// A key whose callback takes nothing.
template <>
class GenericKeyAction<> final : public KeyAction {
 public:
  GenericKeyAction(std::string actionName, const Framework::Callback<>& callback)
      : KeyAction(std::move(actionName)) {
    m_Signal.AddListener(callback);
  }
  void Dispatch() override { m_Signal.Dispatch(); }

 private:
  Framework::Signal<> m_Signal;
};

// A key whose callback always receives the same value.
template <class T>
class GenericKeyAction<T> final : public KeyAction {
 public:
  GenericKeyAction(std::string actionName, const Framework::Callback<T>& callback, T data1)
      : KeyAction(std::move(actionName)), m_Data1(std::move(data1)) {
    m_Signal.AddListener(callback);
  }
  void Dispatch() override { m_Signal.Dispatch(m_Data1); }

 private:
  Framework::Signal<T> m_Signal;
  T m_Data1;
};

}  // namespace Ostrel::Game
