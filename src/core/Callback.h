#pragma once
// A callback with an identity: two callbacks are equal when they call the same handler on the same
// receiver. Subscribers rely on that to unsubscribe with a freshly built callback instead of
// keeping the one they subscribed with:
//
//   Messages::Subscribe(ChannelId::LEVEL_RESET, Callback<>(this, &CommandService::OnLevelReset));
//   Messages::Unsubscribe(ChannelId::LEVEL_RESET, Callback<>(this, &CommandService::OnLevelReset));
//
// A plain function is its own identity. A lambda or other callable is equal only to copies of the
// callback made from it (there is no receiver and handler to compare).

#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Ostrel::Framework {

template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}  // NOLINT: reads like an unset delegate

  // A member function (any qualifiers, any parameter types the arguments convert to) of receiver.
  template <class R, class M>
  requires std::is_member_function_pointer_v<M> && std::invocable<M, R*, Args...> Callback(R* receiver,
                                                                                           M handler)
      : m_Receiver(const_cast<std::remove_const_t<R>*>(receiver)),
        m_Type(&typeid(M)),
        m_Invoke(&InvokeMember<R, M>) {
    static_assert(sizeof(M) <= sizeof(m_Handler), "member function pointer larger than expected");
    std::memcpy(m_Handler, &handler, sizeof(M));
  }

  // A plain function.
  Callback(void (*function)(Args...))  // NOLINT: a function is a callback
      : m_Type(&typeid(function)), m_Invoke(function ? &InvokeFunction : nullptr) {
    std::memcpy(m_Handler, &function, sizeof(function));
  }

  // Any other callable, such as a lambda; its identity is this callback and its copies.
  template <class F>
  requires(!std::is_pointer_v<std::decay_t<F>> && !std::is_same_v<std::decay_t<F>, Callback> &&
           !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::invocable<F&, Args...>)
      Callback(F&& callable)  // NOLINT: a callable is a callback
      : m_Callable(std::make_shared<std::function<void(Args...)>>(std::forward<F>(callable))),
        m_Invoke(&InvokeCallable) {}

  explicit operator bool() const { return m_Invoke != nullptr; }

  void operator()(Args... args) const { m_Invoke(*this, std::forward<Args>(args)...); }

  friend bool operator==(const Callback& a, const Callback& b) {
    if (a.m_Invoke != b.m_Invoke || a.m_Receiver != b.m_Receiver || a.m_Callable != b.m_Callable)
      return false;
    if ((a.m_Type == nullptr) != (b.m_Type == nullptr)) return false;
    if (a.m_Type && *a.m_Type != *b.m_Type) return false;
    return std::memcmp(a.m_Handler, b.m_Handler, sizeof(m_Handler)) == 0;
  }

 private:
  struct Probe {
    virtual ~Probe() = default;
  };
  using Invoker = void (*)(const Callback&, Args...);

  template <class R, class M>
  static void InvokeMember(const Callback& self, Args... args) {
    M handler;
    std::memcpy(&handler, self.m_Handler, sizeof(M));
    std::invoke(handler, static_cast<R*>(self.m_Receiver), std::forward<Args>(args)...);
  }
  static void InvokeFunction(const Callback& self, Args... args) {
    void (*function)(Args...);
    std::memcpy(&function, self.m_Handler, sizeof(function));
    function(std::forward<Args>(args)...);
  }
  static void InvokeCallable(const Callback& self, Args... args) {
    (*self.m_Callable)(std::forward<Args>(args)...);
  }

  void* m_Receiver = nullptr;
  // The handler's bytes, zero-filled past its size so that comparing the whole buffer is exact.
  alignas(void*) unsigned char m_Handler[2 * sizeof(void(Probe::*)())] = {};
  const std::type_info* m_Type = nullptr;
  std::shared_ptr<std::function<void(Args...)>> m_Callable;
  Invoker m_Invoke = nullptr;
};

}  // namespace Ostrel::Framework
