#pragma once
// A registry of objects found by type: under its own class, every base class up to Object, and every
// interface the class declares with OSTREL_KEYS. The first registration under a key wins.
//
// Absence is not an error: Get yields nullptr, and GetAll yields an empty vector (an empty result is
// the "nothing registered" answer; a non-empty key never produces an empty list).

#include <span>
#include <vector>

#include "platform/objects/Object.h"

namespace Ostrel::Framework {

template <class TDependencyBase>
class ILocator {
 public:
  virtual ~ILocator() = default;

  virtual void Register(TDependencyBase* dependency) = 0;
  // Each element in order, as if registered one by one.
  virtual void Register(std::span<TDependencyBase* const> dependencies) = 0;

  // Whether anything was ever registered under T.
  template <class T>
  bool Has() const {
    return HasKey(KeyOf<T>());
  }
  template <class T>
  void Get(T*& out) const {
    out = Get<T>();
  }
  // The first object registered under T, or nullptr.
  template <class T>
  T* Get() const {
    return static_cast<T*>(FindFirst(KeyOf<T>()));
  }
  // Every object registered under T, in registration order; empty when none.
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> all;
    for (void* p : FindAll(KeyOf<T>())) all.push_back(static_cast<T*>(p));
    return all;
  }

 protected:
  // The pointers handed out are stored already converted to the key's type, so a plain static_cast
  // from void* gives back a valid T* (no dynamic_cast on lookup, safe with multiple inheritance).
  virtual bool HasKey(TypeKey key) const = 0;
  virtual void* FindFirst(TypeKey key) const = 0;
  virtual std::vector<void*> FindAll(TypeKey key) const = 0;
};

}  // namespace Ostrel::Framework
