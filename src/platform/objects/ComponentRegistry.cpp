#include "platform/objects/ComponentRegistry.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/render/RenderComponents.h"

namespace Ostrel::Framework {

namespace {
std::vector<std::unique_ptr<ComponentType>>& Types() {
  static std::vector<std::unique_ptr<ComponentType>> types;
  return types;
}

// The engine's own components are known without anyone registering them (a static initialiser in a
// static library may never run, so this happens on the first lookup).
void EnsureBuiltIns() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterRenderComponents();
  ComponentRegistry::Register<AudioSource>("AudioSource");
}
}  // namespace

const ComponentType& ComponentRegistry::Add(ComponentType type) {
  for (auto& known : Types()) {
    if (known->Name != type.Name) continue;
    if (known->Key == type.Key) return *known;
    throw std::logic_error("Component type name '" + type.Name + "' is already taken by another type");
  }
  Types().push_back(std::make_unique<ComponentType>(std::move(type)));
  return *Types().back();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  EnsureBuiltIns();
  for (auto& type : Types())
    if (type->Name == name) return type.get();
  return nullptr;
}

const ComponentType* ComponentRegistry::Find(TypeKey key) {
  EnsureBuiltIns();
  for (auto& type : Types())
    if (type->Key == key) return type.get();
  return nullptr;
}

}  // namespace Ostrel::Framework
