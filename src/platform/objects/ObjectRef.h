#pragma once
// Handles to scene objects and components that outlive them safely.
//
// Every SceneObject and Component holds a LifeId: a slot in one table plus the generation the slot
// had when the object was made. Destroying the object bumps the generation, so any handle made
// earlier reads as null-or-destroyed in one test, and never dangles (the pointer is not touched
// once the ids differ).

#include <cstdint>
#include <vector>

namespace Ostrel::Framework {

struct LifeId {
  std::uint32_t slot = 0;  // slot 0 is never alive
  std::uint32_t generation = 0;
};

class LifeRegistry {
 public:
  static LifeId Acquire();
  static void Release(LifeId id);
  static bool IsAlive(LifeId id) {
    return id.slot != 0 && id.slot < s_Generations.size() && s_Generations[id.slot] == id.generation;
  }

 private:
  static inline std::vector<std::uint32_t> s_Generations{0};
  static inline std::vector<std::uint32_t> s_Free;
};

// T is SceneObject, Component or a class derived from them (anything with GetLifeId()).
template <class T>
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}  // NOLINT: reads like a null pointer
  ObjectRef(T* object) : m_Object(object), m_Id(object ? object->GetLifeId() : LifeId{}) {}  // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> ObjectRef(const ObjectRef<U>& other)
      : ObjectRef(other.Get()) {}  // NOLINT

  // The object, or nullptr when it was never set or has been destroyed.
  T* Get() const { return LifeRegistry::IsAlive(m_Id) ? m_Object : nullptr; }
  explicit operator bool() const { return LifeRegistry::IsAlive(m_Id); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  // True when set to this very object (also after both are gone, for list bookkeeping).
  bool Is(const T* object) const { return m_Object == object && object != nullptr; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.Get() == b.Get(); }

 private:
  T* m_Object = nullptr;
  LifeId m_Id;
};

// The one "null or destroyed" test for plain pointers of unknown age is not possible; keep an
// ObjectRef wherever a reference may outlive its object.
template <class T>
bool IsAlive(const ObjectRef<T>& ref) {
  return static_cast<bool>(ref);
}

}  // namespace Ostrel::Framework
