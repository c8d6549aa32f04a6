#include "platform/objects/ComponentSystem.h"

#include <algorithm>

#include "platform/objects/Component.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

namespace {
// A slot below -1 is a place in the pending-start list: -2 is index 0, -3 index 1, and so on, so
// taking a component out of that list is one store, not a search.
int PendingSlot(std::size_t index) {
  return -2 - int(index);
}
std::size_t PendingIndex(int slot) {
  return std::size_t(-2 - slot);
}
}  // namespace

void ComponentSystem::Register(Component* c) {
  if (c->m_Started && c->m_NoUpdate) {
    c->m_UpdateSlot = -1;
  } else if (c->m_Started) {
    c->m_UpdateSlot = int(s_Updating.size());
    s_Updating.push_back(c);
  } else {
    c->m_UpdateSlot = PendingSlot(s_PendingStart.size());
    s_PendingStart.push_back(c);
  }
}

void ComponentSystem::Unregister(Component* c) {
  if (c->m_UpdateSlot >= 0) {
    s_Updating[c->m_UpdateSlot] = nullptr;
    ++s_Holes;
  } else if (c->m_UpdateSlot <= -2) {
    // The component waits either in the pending list or in the batch being started right now.
    std::size_t index = PendingIndex(c->m_UpdateSlot);
    if (index < s_PendingStart.size() && s_PendingStart[index] == c)
      s_PendingStart[index] = nullptr;
    else if (index < s_StartBatch.size() && s_StartBatch[index] == c)
      s_StartBatch[index] = nullptr;
  }
  c->m_UpdateSlot = -1;
}

void ComponentSystem::RunStarts() {
  while (!s_PendingStart.empty()) {
    s_StartBatch.swap(s_PendingStart);
    for (std::size_t i = 0; i < s_StartBatch.size(); ++i) {
      Component* c = s_StartBatch[i];
      // A Start earlier in the batch may have disabled or destroyed this one: it is null then.
      if (!c || c->m_Started) continue;
      c->m_Started = true;
      c->m_UpdateSlot = int(s_Updating.size());
      s_Updating.push_back(c);
      c->Start();
    }
    s_StartBatch.clear();
  }
}

void ComponentSystem::RunUpdates() {
  std::size_t count = s_Updating.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = s_Updating[i]) {
      c->Update();
      // Its slot is still its own unless the update disabled or destroyed it.
      if (s_Updating[i] == c && c->m_NoUpdate) {
        s_Updating[i] = nullptr;
        c->m_UpdateSlot = -1;
        ++s_Holes;
      }
    }
  if (s_Holes == 0) return;
  // Compact, keeping the enabling order.
  std::size_t out = 0;
  for (std::size_t i = 0; i < s_Updating.size(); ++i) {
    if (Component* c = s_Updating[i]) {
      c->m_UpdateSlot = int(out);
      s_Updating[out++] = c;
    }
  }
  s_Updating.resize(out);
  s_Holes = 0;
}

std::size_t ComponentSystem::UpdatingCount() {
  return s_Updating.size() - s_Holes;
}

void ComponentSystem::QueueDestroy(SceneObject* object) {
  s_DestroyObjects.push_back(object);
}
void ComponentSystem::QueueDestroy(Component* component) {
  s_DestroyComponents.push_back(component);
}

void ComponentSystem::FlushDestroys() {
  while (!s_DestroyComponents.empty() || !s_DestroyObjects.empty()) {
    std::vector<Component*> components;
    components.swap(s_DestroyComponents);
    std::vector<LifeId> ids;
    for (Component* c : components) ids.push_back(c->GetLifeId());
    for (std::size_t i = 0; i < components.size(); ++i) {
      if (!LifeRegistry::IsAlive(ids[i])) continue;  // went with its object
      Component* c = components[i];
      c->m_Destroying = false;
      c->RunDestroyHooks();
      auto& list = c->m_SceneObject->m_Components;
      list.erase(std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }));
    }
    std::vector<SceneObject*> objects;
    objects.swap(s_DestroyObjects);
    std::vector<LifeId> objectIds;
    for (SceneObject* o : objects) objectIds.push_back(o->GetLifeId());
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (!LifeRegistry::IsAlive(objectIds[i])) continue;  // went with its parent
      objects[i]->RunDestroyHooks();
      objects[i]->Detach();
    }
  }
}

}  // namespace Ostrel::Framework
