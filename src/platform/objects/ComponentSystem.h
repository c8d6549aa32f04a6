#pragma once
// Drives the per-frame hooks of enabled components and the deferred destroys. The frame loop calls
// RunStarts, RunUpdates and, at the end of the frame, FlushDestroys.

#include <vector>

namespace Ostrel::Framework {

class Component;
class SceneObject;

class ComponentSystem {
 public:
  // Start for every component enabled since the last pass, in enabling order.
  static void RunStarts();
  // Update for every started, enabled component, in enabling order. Components enabled during the
  // pass are not updated in it.
  static void RunUpdates();
  // Executes the destroys requested during the frame, in request order.
  static void FlushDestroys();

  // True while a frame runs: destroys are deferred.
  static bool InFrame() { return s_InFrame; }
  static void SetInFrame(bool inFrame) { s_InFrame = inFrame; }
  // Components in the update list (those without an Update of their own leave it after one call).
  static std::size_t UpdatingCount();

 private:
  friend class Component;
  friend class SceneObject;
  static void Register(Component* component);
  static void Unregister(Component* component);
  static void QueueDestroy(SceneObject* object);
  static void QueueDestroy(Component* component);

  static inline bool s_InFrame = false;
  static inline std::vector<Component*> s_Updating;
  static inline std::vector<Component*> s_PendingStart;
  static inline std::vector<Component*> s_StartBatch;  // the pending list while RunStarts works on it
  static inline std::size_t s_Holes = 0;
  static inline std::vector<SceneObject*> s_DestroyObjects;
  static inline std::vector<Component*> s_DestroyComponents;
};

}  // namespace Ostrel::Framework
