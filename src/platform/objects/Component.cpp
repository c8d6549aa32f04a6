/*
 * Turns changes of the enabled flag, the object's activity and destruction into paired hook calls.
 * RefreshActivation compares the wanted state with the flags of hooks already called and runs only
 * what is missing, keeping the update registration in step.
 */
#include "platform/objects/Component.h"

#include "platform/objects/ComponentSystem.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

Component::Component() : m_LifeId(LifeRegistry::Acquire()) {}

Component::~Component() {
  // The update lists hold raw pointers, so a slot still held must be given up before the memory
  // goes.
  if (m_UpdateSlot != -1) ComponentSystem::Unregister(this);
  LifeRegistry::Release(m_LifeId);
}

const std::string& Component::Name() const {
  return m_SceneObject->Name();
}

void Component::SetEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  RefreshActivation();
}

void Component::RefreshActivation() {
  if (m_Destroying || !m_SceneObject) return;
  bool objectActive = m_SceneObject->ActiveInHierarchy();
  if (objectActive && !m_Awoken) {
    // Set before the hook, so that a refresh triggered inside Awake cannot run it twice.
    m_Awoken = true;
    Awake();
    if (m_Destroying) return;
    // Awake may have switched the object off, so its state is read again.
    objectActive = m_SceneObject->ActiveInHierarchy();
  }
  bool on = objectActive && m_Enabled && m_Awoken;
  if (on && !m_EnableCalled) {
    m_EnableCalled = true;
    ComponentSystem::Register(this);
    OnEnable();
  } else if (!on && m_EnableCalled) {
    m_EnableCalled = false;
    ComponentSystem::Unregister(this);
    OnDisable();
  }
}

void Component::RunDestroyHooks() {
  // Both hooks have already run or were never due, so a repeated call does nothing.
  if (m_Destroying && !m_EnableCalled && !m_Awoken) return;
  m_Destroying = true;
  if (m_EnableCalled) {
    m_EnableCalled = false;
    ComponentSystem::Unregister(this);
    OnDisable();
  }
  if (m_Awoken) {
    m_Awoken = false;
    OnDestroy();
  }
}

void Component::Destroy(Component* component) {
  if (!component || !LifeRegistry::IsAlive(component->m_LifeId)) return;
  if (ComponentSystem::InFrame()) {
    if (component->m_Destroying) return;
    // Blocks further activation and a second queueing at once; the hooks wait for the flush.
    component->m_Destroying = true;
    ComponentSystem::QueueDestroy(component);
    return;
  }
  component->m_Destroying = false;  // let the hooks run now
  component->RunDestroyHooks();
  auto& list = component->m_SceneObject->m_Components;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == component) {
      // The list owns the component, so this deletes it.
      list.erase(it);
      return;
    }
  }
}

}  // namespace Ostrel::Framework
