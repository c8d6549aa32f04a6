#pragma once
// Component types known by name, so that JSON templates can name them:
//
//   ComponentRegistry::Register<DiscRenderer>("DiscRenderer");
//
// An entry adds a component of its type to an object and reads its fields from a JSON object through
// the class's VisitFields (missing keys keep the defaults, unknown keys are ignored). Fields that
// point at other templates (TemplateRef) or at objects of the same template (ObjectRef<T>, by path)
// read as TemplateRef.h says. Types register explicitly (static initialisers in a static library may
// never run); registering a type again under its name is harmless. The engine's renderer and
// animation components (render/RenderComponents.h) are known from the first lookup on.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/assets/JsonFields.h"
#include "platform/assets/TemplateRef.h"
#include "platform/objects/Component.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

struct ComponentType {
  std::string Name;
  TypeKey Key = KeyOf<void>();
  std::function<Component*(SceneObject&)> Add;
  // Reads the fields; `path` prefixes field names in errors ("Components[1]").
  std::function<void(const Json&, Component&, const std::string& path)> Read;
  std::function<bool(const Component&)> Matches;  // the component is of this type (or derived)
};

class ComponentRegistry {
 public:
  template <class T>
  static const ComponentType& Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                  "a registered component derives from Component and has a default constructor");
    ComponentType type;
    type.Name = std::move(name);
    type.Key = KeyOf<T>();
    type.Add = [](SceneObject& object) -> Component* { return object.AddComponent<T>(); };
    type.Read = [](const Json& j, Component& component, const std::string& path) {
      if constexpr (HasFields<T>) {
        JsonFieldReader reader{j, path};
        static_cast<T&>(component).VisitFields(reader);
      }
    };
    type.Matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    return Add(std::move(type));
  }

  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(TypeKey key);
  template <class T>
  static const ComponentType* Find() {
    return Find(KeyOf<T>());
  }

 private:
  static const ComponentType& Add(ComponentType type);
};

}  // namespace Ostrel::Framework
