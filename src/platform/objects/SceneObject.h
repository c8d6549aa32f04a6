#pragma once
// An object of a scene: a name, an active flag, a transform in the graph plane (position, rotation
// about the view axis, scale), a parent with ordered children, and the components it owns.
// Root objects are owned by their Scene; children by their parent.

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/objects/Component.h"
#include "platform/objects/Object.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {

class Scene;

class SceneObject final : public Object {
  OSTREL_KEYS(SceneObject, Object)

 public:
  // Creates an object under `parent`, or as a root of `scene` (the active scene when null).
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr, Scene* scene = nullptr);
  // Destroys the object, its children and components (deferred to the end of a running frame).
  static void Destroy(SceneObject* object);

  ~SceneObject() override;

  const std::string& Name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  LifeId GetLifeId() const { return m_LifeId; }
  bool IsDestroying() const { return m_Destroying; }

  bool ActiveSelf() const { return m_ActiveSelf; }
  bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
  void SetActive(bool active);

  // Transform, relative to the parent.
  Vector3 LocalPosition() const { return m_LocalPosition; }
  void SetLocalPosition(Vector3 p) { m_LocalPosition = p; }
  float LocalRotation() const { return m_LocalRotation; }  // degrees, counter-clockwise
  void SetLocalRotation(float degrees) { m_LocalRotation = degrees; }
  Vector3 LocalScale() const { return m_LocalScale; }
  void SetLocalScale(Vector3 s) { m_LocalScale = s; }
  // World space.
  Vector3 Position() const;
  void SetPosition(Vector3 world);
  float Rotation() const;
  void SetRotation(float degrees);
  Vector3 LossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  // Hierarchy.
  SceneObject* Parent() const { return m_Parent; }
  Scene* GetScene() const { return m_Scene; }
  // Moves the object under `parent` (null: a root of its scene), keeping its world position
  // when `keepWorld` is true. It becomes the last child.
  void SetParent(SceneObject* parent, bool keepWorld = false);
  std::size_t ChildCount() const { return m_Children.size(); }
  SceneObject* GetChild(std::size_t index) const { return m_Children[index].get(); }
  SceneObject* FindChild(const std::string& path) const;  // "a/b/c" by names
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  // Components.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : m_Components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_Destroying) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_Components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_Destroying) out.push_back(t);
    return out;
  }
  // This object and its descendants, depth first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    std::vector<T*> all;
    CollectInChildren(all, includeInactive, true);
    return all.empty() ? nullptr : all.front();
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> all;
    CollectInChildren(all, includeInactive, false);
    return all;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->m_Parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Component;
  friend class ComponentSystem;
  explicit SceneObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  void RefreshHierarchyActivation();
  void SetSceneRecursive(Scene* scene);
  void MarkDestroying();
  void RunDestroyHooks();
  std::unique_ptr<SceneObject> Detach();  // takes the object out of its parent or scene
  void Adopt(std::unique_ptr<SceneObject> child, SceneObject* parent, Scene* scene);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !m_ActiveInHierarchy) return;
    for (auto& c : m_Components) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_Destroying) {
        out.push_back(t);
        if (firstOnly) return;
      }
    }
    for (auto& child : m_Children) {
      child->CollectInChildren(out, includeInactive, firstOnly);
      if (firstOnly && !out.empty()) return;
    }
  }

  std::string m_Name;
  LifeId m_LifeId;
  bool m_ActiveSelf = true;
  bool m_ActiveInHierarchy = false;
  bool m_Destroying = false;
  Vector3 m_LocalPosition;
  float m_LocalRotation = 0;
  Vector3 m_LocalScale = Vector3::One();
  SceneObject* m_Parent = nullptr;
  Scene* m_Scene = nullptr;
  std::vector<std::unique_ptr<SceneObject>> m_Children;
  std::vector<std::unique_ptr<Component>> m_Components;
};

}  // namespace Ostrel::Framework
