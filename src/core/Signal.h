#pragma once
// A typed list of callbacks without duplicates, called in the order they were added.
// Signal<> takes no argument, Signal<T> one, Signal<T, U> two.
//
// Adding or removing replaces the list as a whole, so a dispatch always runs over the list as it was
// when it began: a callback that adds or removes listeners only changes later dispatches. A callback
// that throws ends the dispatch and the exception reaches the caller.

#include <memory>
#include <vector>

#include "core/BaseSignal.h"
#include "core/Callback.h"

namespace Ostrel::Framework {

template <class... Args>
class Signal : public BaseSignal {
 public:
  using Callback = Ostrel::Framework::Callback<Args...>;
  using Listeners = std::vector<Callback>;

  // Does nothing when an equal callback is already listening, or when the callback is unset.
  void AddListener(const Callback& callback) {
    if (!callback || IsExisting(*m_Listener, callback)) return;
    auto next = std::make_shared<Listeners>(*m_Listener);
    next->push_back(callback);
    m_Listener = std::move(next);
  }

  // One-value signals have no removal: nothing in the game ever leaves one.
  void RemoveListener(const Callback& callback) requires(sizeof...(Args) != 1) {
    if (!IsExisting(*m_Listener, callback)) return;
    auto next = std::make_shared<Listeners>();
    next->reserve(m_Listener->size() - 1);
    for (const Callback& c : *m_Listener)
      if (!(c == callback)) next->push_back(c);
    m_Listener = std::move(next);
  }

  void Dispatch(Args... args) const {
    std::shared_ptr<const Listeners> snapshot = m_Listener;  // immune to changes made by the callbacks
    for (const Callback& callback : *snapshot) callback(args...);
  }

  const Listeners& Listener() const { return *m_Listener; }

 private:
  std::shared_ptr<const Listeners> m_Listener = std::make_shared<const Listeners>();
};

}  // namespace Ostrel::Framework
