#pragma once
// A callback slot that one thread sets and another takes: an outside service's callback thread and
// the main thread. A callback cannot be a std::atomic, so a short lock guards the slot; the callback
// itself is always called outside the lock, so it may set the slot again.

#include <functional>
#include <mutex>
#include <utility>

namespace Ostrel::Framework {

class SharedAction {
 public:
  using Action = std::function<void()>;

  void Set(Action action) {
    std::lock_guard lock(m_Lock);
    m_Action = std::move(action);
  }
  void Reset() { Set(nullptr); }
  // The stored callback (possibly empty), left in place.
  Action Get() const {
    std::lock_guard lock(m_Lock);
    return m_Action;
  }
  // The stored callback (possibly empty); the slot is empty afterwards.
  Action Take() {
    std::lock_guard lock(m_Lock);
    return std::exchange(m_Action, nullptr);
  }
  bool HasAction() const {
    std::lock_guard lock(m_Lock);
    return static_cast<bool>(m_Action);
  }

 private:
  mutable std::mutex m_Lock;
  Action m_Action;
};

}  // namespace Ostrel::Framework
