#pragma once
// The application-wide message bus: one signal per channel hash, created on the first subscription
// and kept for the rest of the run. Publishing is synchronous; a nested publish from a subscriber is
// dispatched completely before the outer dispatch moves on.
//
// A key whose signal has other payload types than the call's (two channels whose texts collide, or
// a publisher and a subscriber that disagree on the types) is left alone: the call does nothing.
// Publishing where nobody ever subscribed, and removing a callback that is absent, do nothing too.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "core/MessageChannel.h"
#include "core/Signal.h"

namespace Ostrel::Framework {

class Messages final {
 public:
  Messages() = delete;

  // One-value channels are publish-only: nothing in the game listens to one.
  template <class... T>
  requires(sizeof...(T) != 1) static void Subscribe(const MessageChannel<T...>& channel,
                                                    const Callback<T...>& callback) {
    auto& slot = Table()[channel.GetHashCode()];
    if (!slot) slot = std::make_unique<Signal<T...>>();
    if (auto* signal = dynamic_cast<Signal<T...>*>(slot.get())) signal->AddListener(callback);
  }

  template <class... T>
  requires(sizeof...(T) != 1) static void Unsubscribe(const MessageChannel<T...>& channel,
                                                      const Callback<T...>& callback) {
    if (auto* signal = Find<T...>(channel)) signal->RemoveListener(callback);
  }

  // Payload values are given as the channel's types.
  template <class... T>
  static void Publish(const MessageChannel<T...>& channel, const std::type_identity_t<T>&... payload) {
    if (auto* signal = Find<T...>(channel)) signal->Dispatch(payload...);
  }

 private:
  using SignalTable = std::unordered_map<std::int32_t, std::unique_ptr<BaseSignal>>;

  static SignalTable& Table();

  template <class... T>
  static Signal<T...>* Find(const Channel& channel) {
    auto& table = Table();
    auto it = table.find(channel.GetHashCode());
    return it == table.end() ? nullptr : dynamic_cast<Signal<T...>*>(it->second.get());
  }
};

}  // namespace Ostrel::Framework
