#pragma once
// A reference to an object template whose root carries a component of class T (or a subclass):
// it knows that concrete class (the pool key of pooled templates) and how to build an instance
// under a parent. Templates built in code and templates loaded from content documents both end up
// as one of these.

#include <functional>
#include <utility>

#include "platform/objects/Object.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

template <class T>
class TemplateRef {
 public:
  using Builder = std::function<T*(Framework::SceneObject* parent)>;

  TemplateRef() = default;
  TemplateRef(Framework::TypeKey type, Builder build) : m_Type(type), m_Build(std::move(build)) {}

  // A template of concrete class U built by `build`.
  template <class U>
  requires std::is_base_of_v<T, U>
  static TemplateRef Of(std::function<U*(Framework::SceneObject*)> build) {
    return TemplateRef(
        Framework::KeyOf<U>(),
        [build = std::move(build)](Framework::SceneObject* parent) -> T* { return build(parent); });
  }
  // The same template seen as a template of a base class.
  template <class B>
  requires std::is_base_of_v<B, T>
  operator TemplateRef<B>() const {  // NOLINT: widening like a pointer
    if (!m_Build) return {};
    return TemplateRef<B>(m_Type,
                          [build = m_Build](Framework::SceneObject* parent) -> B* { return build(parent); });
  }

  explicit operator bool() const { return static_cast<bool>(m_Build); }
  Framework::TypeKey TemplateType() const { return m_Type; }
  T* Instantiate(Framework::SceneObject* parent) const { return m_Build ? m_Build(parent) : nullptr; }

 private:
  Framework::TypeKey m_Type = Framework::KeyOf<void>();
  Builder m_Build;
};

}  // namespace Ostrel::Game
