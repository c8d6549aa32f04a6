#pragma once
// A callback list for the graph's events (OwnerChanged, OnAttackChanged, NodeOwnershipChanged):
// listeners are called in subscription order and unsubscribe with the token they were given.
// Raising an event allocates nothing.

#include <functional>
#include <utility>
#include <vector>

namespace Ostrel::Game {

template <class... A>
class GraphEvent {
 public:
  using Token = int;

  Token Subscribe(std::function<void(A...)> listener) {
    m_Listeners.push_back({++m_LastToken, std::move(listener)});
    return m_LastToken;
  }
  void Unsubscribe(Token token) {
    for (auto it = m_Listeners.begin(); it != m_Listeners.end(); ++it)
      if (it->token == token) {
        m_Listeners.erase(it);
        return;
      }
  }
  bool HasListeners() const { return !m_Listeners.empty(); }
  std::size_t ListenerCount() const { return m_Listeners.size(); }

  // Index loop: a listener may unsubscribe itself while it runs.
  void Invoke(A... args) const {
    for (std::size_t i = 0; i < m_Listeners.size(); ++i) m_Listeners[i].call(args...);
  }

 private:
  struct Listener {
    Token token;
    std::function<void(A...)> call;
  };
  std::vector<Listener> m_Listeners;
  Token m_LastToken = 0;
};

}  // namespace Ostrel::Game
