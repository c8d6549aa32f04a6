#pragma once
// A list of handlers of a control's event (a click, a value change). Each handler is added under
// an identity, usually the listening object, so the same listener can take itself off again;
// adding an identity twice keeps one entry. Handlers may add or remove handlers while it runs.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Ostrel::Framework {

template <class... A>
class UiEvent {
 public:
  using Handler = std::function<void(A...)>;

  void AddListener(const void* id, Handler handler) {
    for (auto& entry : m_Entries)
      if (entry.id == id && entry.alive) return;
    m_Entries.push_back({id, std::move(handler), true});
  }
  void RemoveListener(const void* id) {
    for (auto& entry : m_Entries)
      if (entry.id == id) entry.alive = false;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& entry : m_Entries) entry.alive = false;
    Compact();
  }
  bool HasListener(const void* id) const {
    return std::any_of(m_Entries.begin(), m_Entries.end(), [&](auto& e) { return e.id == id && e.alive; });
  }
  std::size_t Count() const {
    return std::count_if(m_Entries.begin(), m_Entries.end(), [](auto& e) { return e.alive; });
  }
  void Invoke(A... args) {
    ++m_Invoking;
    // Handlers added during the call wait for the next one.
    for (std::size_t i = 0, n = m_Entries.size(); i < n; ++i)
      if (m_Entries[i].alive) {
        Handler handler = m_Entries[i].handler;  // the entry may go while it runs
        handler(args...);
      }
    --m_Invoking;
    Compact();
  }

 private:
  struct Entry {
    const void* id;
    Handler handler;
    bool alive;
  };
  void Compact() {
    if (m_Invoking == 0) std::erase_if(m_Entries, [](const Entry& e) { return !e.alive; });
  }

  std::vector<Entry> m_Entries;
  int m_Invoking = 0;
};

}  // namespace Ostrel::Framework
