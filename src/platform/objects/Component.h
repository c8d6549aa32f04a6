#pragma once
// A behaviour attached to a SceneObject, owned by it.
//
// Hook order, called by the object and the frame loop:
//   Awake      once, when the component exists on an object that is active in the hierarchy
//              (at AddComponent, or when the object first becomes active);
//   OnEnable   after Awake, and each time it becomes enabled and active again;
//   Start      once, at the start of the next update pass after its first OnEnable (before its
//              first Update; a component enabled during an update pass starts in the next frame);
//   Update     once per frame while enabled and active;
//   OnDisable  when it stops being enabled and active (also right before destruction);
//   OnDestroy  once, when it is destroyed, if Awake ran.
// Destroy while a frame runs is deferred to the end of that frame; outside a frame it is immediate.

#include <string>

#include "platform/objects/Object.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {

class SceneObject;
class ComponentSystem;

class Component : public Object {
  OSTREL_KEYS(Component, Object)

 public:
  Component();
  ~Component() override;

  SceneObject& GetSceneObject() const { return *m_SceneObject; }
  const std::string& Name() const;
  LifeId GetLifeId() const { return m_LifeId; }

  bool Enabled() const { return m_Enabled; }
  void SetEnabled(bool enabled);
  // Enabled, awake and on an object active in the hierarchy.
  bool IsActiveAndEnabled() const { return m_EnableCalled; }
  bool IsDestroying() const { return m_Destroying; }

  // Destroys this component (deferred while a frame runs).
  static void Destroy(Component* component);

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Without an Update of its own a component leaves the update list after this first call, so a
  // frame visits only the components that have per-frame work.
  virtual void Update() { m_NoUpdate = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class ComponentSystem;
  void RefreshActivation();  // calls Awake/OnEnable/OnDisable as the state requires
  void RunDestroyHooks();

  SceneObject* m_SceneObject = nullptr;
  LifeId m_LifeId;
  int m_UpdateSlot = -1;  // index in the update list, a place in the pending-start list (below -1), or -1
  // The flags last: a derived class's first small fields fill the space after them.
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_EnableCalled = false;
  bool m_Started = false;
  bool m_Destroying = false;
  bool m_NoUpdate = false;  // its Update is the empty one above
};

}  // namespace Ostrel::Framework
