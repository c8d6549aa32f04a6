#pragma once
// The root class of everything a locator can hold, and the type keys it is found under.
//
// C++ has no reflection, so each registrable class names its direct bases and interfaces once:
//
//   class AdsService final : public Object, public IInitializable<IContext>, public IUpdateable {
//     OSTREL_KEYS(AdsService, Object, IInitializable<IContext>, IUpdateable)
//    public:
//     ...
//   };
//
// VisitKeys then reports the object under its own class (optional), every class of its chain up to
// Object, and every interface, each with the pointer already converted to that key's type, so a
// lookup needs no dynamic_cast and multiple inheritance is safe. Interfaces do not derive from Object;
// an interface that extends others declares them with OSTREL_INTERFACE_KEYS.

#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Ostrel::Framework {

using TypeKey = std::type_index;

template <class T>
TypeKey KeyOf() {
  return TypeKey(typeid(T));
}

template <class... T>
struct TypeList {};

// Receives the keys of one object. The pointer is the object converted to the key's type.
class KeySink {
 public:
  virtual void Add(TypeKey key, void* pointer) = 0;

 protected:
  ~KeySink() = default;
};

namespace Detail {

template <class T>
concept DeclaresOwnKeys = requires {
  typename T::OstrelSelf;
  typename T::OstrelBases;
}
&&std::is_same_v<typename T::OstrelSelf, T>;

template <class Self, class T>
void EmitWithBases(Self* self, KeySink& sink);

template <class Self, class... B>
void EmitBases([[maybe_unused]] Self* self, [[maybe_unused]] KeySink& sink, TypeList<B...>) {
  (EmitWithBases<Self, B>(self, sink), ...);
}

template <class Self, class T>
void EmitWithBases(Self* self, KeySink& sink) {
  sink.Add(KeyOf<T>(), static_cast<void*>(static_cast<T*>(self)));
  if constexpr (DeclaresOwnKeys<T>) EmitBases<Self>(self, sink, typename T::OstrelBases{});
}

}  // namespace Detail

class Object {
 public:
  using OstrelSelf = Object;
  using OstrelBases = TypeList<>;

  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Reports every key of this object; a key may be reported more than once (sinks de-duplicate).
  virtual void VisitKeys(KeySink& sink, bool includeSelf) {
    if (includeSelf) sink.Add(KeyOf<Object>(), this);
  }
};

}  // namespace Ostrel::Framework

// Put at the top of a class body; leaves the access at public.
#define OSTREL_KEYS(Self, ...)                                                               \
 public:                                                                                     \
  using OstrelSelf = Self;                                                                   \
  using OstrelBases = ::Ostrel::Framework::TypeList<__VA_ARGS__>;                            \
  void VisitKeys(::Ostrel::Framework::KeySink& sink, bool includeSelf) override {            \
    if (includeSelf) sink.Add(::Ostrel::Framework::KeyOf<Self>(), static_cast<void*>(this)); \
    ::Ostrel::Framework::Detail::EmitBases<Self>(this, sink, OstrelBases{});                 \
  }

// For an interface that extends other interfaces: lists them so objects are found under them too.
#define OSTREL_INTERFACE_KEYS(Self, ...) \
 public:                                 \
  using OstrelSelf = Self;               \
  using OstrelBases = ::Ostrel::Framework::TypeList<__VA_ARGS__>;
