/*
 * Keeps the tree of scene objects: one list, in the parent or in the scene's roots, owns each
 * object, and m_Parent and m_Scene are plain pointers kept in step with it. Detach and Adopt move
 * ownership between those lists. Create and SetParent call RefreshHierarchyActivation after Adopt,
 * since the cached active state depends on the new place. World transforms are not cached but
 * worked out along the parent chain on each call.
 */
#include "platform/objects/SceneObject.h"

#include <cmath>
#include <stdexcept>

#include "platform/objects/ComponentSystem.h"
#include "platform/objects/Scene.h"

namespace Ostrel::Framework {

SceneObject::SceneObject(std::string name) : m_Name(std::move(name)), m_LifeId(LifeRegistry::Acquire()) {}

SceneObject::~SceneObject() {
  // Children and components go first, while this object still exists for them.
  m_Children.clear();
  m_Components.clear();
  LifeRegistry::Release(m_LifeId);
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent, Scene* scene) {
  std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
  SceneObject* raw = owned.get();
  // The scene argument counts only without a parent; a child takes its parent's scene.
  if (!parent && !scene) scene = SceneManager::SceneForNewObjects();
  raw->Adopt(std::move(owned), parent, parent ? parent->m_Scene : scene);
  raw->RefreshHierarchyActivation();
  return raw;
}

void SceneObject::Destroy(SceneObject* object) {
  if (!object || !LifeRegistry::IsAlive(object->m_LifeId) || object->m_Destroying) return;
  if (ComponentSystem::InFrame()) {
    object->MarkDestroying();
    ComponentSystem::QueueDestroy(object);
    return;
  }
  // Hooks run before Detach, so they still find the object under its parent and in its scene.
  object->RunDestroyHooks();
  object->Detach();  // the returned owner deletes the object here
}

// Marks the whole subtree, so a later Destroy on a descendant returns early instead of queueing it
// again.
void SceneObject::MarkDestroying() {
  m_Destroying = true;
  for (auto& child : m_Children) child->MarkDestroying();
}

// Own components come before children, by index in case a hook adds to either list. The active
// flag falls last, so hooks still see the old state; after that RefreshHierarchyActivation cannot
// turn the object on again.
void SceneObject::RunDestroyHooks() {
  m_Destroying = true;
  for (std::size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->RunDestroyHooks();
  for (std::size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->RunDestroyHooks();
  m_ActiveInHierarchy = false;
}

void SceneObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  m_ActiveSelf = active;
  RefreshHierarchyActivation();
}

void SceneObject::RefreshHierarchyActivation() {
  // An object being destroyed may still be switched off, but not back on.
  if (m_Destroying && !m_ActiveInHierarchy) return;
  // This reads the parent's cached flag, so a parent must be refreshed before its children. An
  // object with m_ActiveSelf true under an inactive parent gets false and returns when the parent
  // does.
  bool active = m_ActiveSelf && (m_Parent ? m_Parent->m_ActiveInHierarchy : m_Scene != nullptr);
  if (active == m_ActiveInHierarchy) return;
  m_ActiveInHierarchy = active;
  // Index loops: hooks may add components or children.
  for (std::size_t i = 0; i < m_Components.size(); ++i) {
    m_Components[i]->RefreshActivation();
    if (m_ActiveInHierarchy != active) return;  // a hook changed the state again; it has been handled
  }
  for (std::size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->RefreshHierarchyActivation();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The back pointer and the ownership are set before activation, so code run by it can reach this
  // object and find the component.
  raw->m_SceneObject = this;
  m_Components.push_back(std::move(component));
  raw->RefreshActivation();
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
  auto& list = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      // Ownership is taken before the erase, which would otherwise delete this object.
      std::unique_ptr<SceneObject> owned = std::move(*it);
      list.erase(it);
      m_Parent = nullptr;
      return owned;
    }
  }
  throw std::logic_error("SceneObject " + m_Name + " is not in its parent's list");
}

// Expects an object that is in no list, and a scene when parent is null. It goes last in the new
// list, and its whole subtree takes over the scene.
void SceneObject::Adopt(std::unique_ptr<SceneObject> self, SceneObject* parent, Scene* scene) {
  m_Parent = parent;
  if (parent)
    parent->m_Children.push_back(std::move(self));
  else
    scene->m_Roots.push_back(std::move(self));
  SetSceneRecursive(scene);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  m_Scene = scene;
  for (auto& child : m_Children) child->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == m_Parent && parent) {
    SetAsLastSibling();
    return;
  }
  // The walk starts at parent itself, so an object is also refused as its own parent. It runs
  // before any change, so a throw leaves the tree as it was.
  for (SceneObject* p = parent; p; p = p->m_Parent)
    if (p == this) throw std::logic_error("SceneObject " + m_Name + " cannot become its own descendant");
  // Read before Detach, while the old parent still counts. Scale is not restored, so the world
  // size may change even with keepWorld.
  Vector3 world = Position();
  float worldRotation = Rotation();
  Scene* scene = parent ? parent->m_Scene : m_Scene;
  std::unique_ptr<SceneObject> owned = Detach();
  Adopt(std::move(owned), parent, scene);
  if (keepWorld) {
    SetPosition(world);
    SetRotation(worldRotation);
  }
  RefreshHierarchyActivation();
}

// Takes the first child with a matching name at each level and does not backtrack: if two children
// are called "a" and only the second has a "b", "a/b" gives null. An empty path looks for a child
// with an empty name, not this object.
SceneObject* SceneObject::FindChild(const std::string& path) const {
  const SceneObject* current = this;
  std::size_t start = 0;
  while (current && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const SceneObject* next = nullptr;
    for (auto& child : current->m_Children)
      if (child->m_Name == name) {
        next = child.get();
        break;
      }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<SceneObject*>(current);
}

int SceneObject::SiblingIndex() const {
  const auto& list = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return -1;
}

// The index counts after removal and is clamped: in A, B, C, moving A to 1 gives B, A, C, and any
// larger index puts it last.
void SceneObject::SetSiblingIndex(int index) {
  auto& list = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
  int current = SiblingIndex();
  if (current < 0) return;
  std::unique_ptr<SceneObject> owned = std::move(list[current]);
  list.erase(list.begin() + current);
  if (index < 0) index = 0;
  if (index > int(list.size())) index = int(list.size());
  list.insert(list.begin() + index, std::move(owned));
}

// Scales, rotates, then moves, and hands the result to the parent. With scale 2, rotation 90 and
// position (1, 0), the point (1, 0) becomes (2, 0), (0, 2) and then (1, 2).
Vector3 SceneObject::TransformPoint(Vector3 p) const {
  Vector3 s{p.x * m_LocalScale.x, p.y * m_LocalScale.y, p.z * m_LocalScale.z};
  Vector3 q = s;
  if (m_LocalRotation != 0) {
    float r = m_LocalRotation * Mathf::Deg2Rad, c = std::cos(r), sn = std::sin(r);
    q = {s.x * c - s.y * sn, s.x * sn + s.y * c, s.z};
  }
  q += m_LocalPosition;
  return m_Parent ? m_Parent->TransformPoint(q) : q;
}

// Undoes TransformPoint in reverse order, outermost parent first.
Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
  Vector3 p = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
  p = p - m_LocalPosition;
  if (m_LocalRotation != 0) {
    float r = -m_LocalRotation * Mathf::Deg2Rad, c = std::cos(r), sn = std::sin(r);
    p = {p.x * c - p.y * sn, p.x * sn + p.y * c, p.z};
  }
  if (m_LocalScale == Vector3::One()) return p;  // dividing by one would give p again
  // An axis scaled to zero has lost its coordinate, so it gives 0 instead of a division by zero.
  auto safe = [](float v, float s) { return s != 0 ? v / s : 0.f; };
  return {safe(p.x, m_LocalScale.x), safe(p.y, m_LocalScale.y), safe(p.z, m_LocalScale.z)};
}

Vector3 SceneObject::Position() const {
  return m_Parent ? m_Parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void SceneObject::SetPosition(Vector3 world) {
  m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
}

// Angles add up without wrapping: 270 under a parent at 180 gives 450.
float SceneObject::Rotation() const {
  return m_LocalRotation + (m_Parent ? m_Parent->Rotation() : 0.f);
}

void SceneObject::SetRotation(float degrees) {
  m_LocalRotation = degrees - (m_Parent ? m_Parent->Rotation() : 0.f);
}

// Multiplies axis by axis and ignores rotation, so it is not exact for a turned child of an
// unevenly scaled parent.
Vector3 SceneObject::LossyScale() const {
  Vector3 s = m_LocalScale;
  if (m_Parent) {
    Vector3 p = m_Parent->LossyScale();
    s = {s.x * p.x, s.y * p.y, s.z * p.z};
  }
  return s;
}

}  // namespace Ostrel::Framework
