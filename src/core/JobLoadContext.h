#pragma once
// What the jobs of one scene share: the loaded scene, and its scene component once found.
// A load job fills Scene; a scene-init job fills MainScene.

#include "core/IScene.h"
#include "core/ObjectLife.h"
#include "platform/objects/ObjectRef.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

class JobLoadContext final {
 public:
  // The first component of class T on the scene's root objects, in root order, or null (also when
  // the scene was never loaded or has been unloaded since).
  template <class T>
  T* FindRootObject() const {
    Ostrel::Framework::Scene* scene = Scene.Get();
    if (!scene) return nullptr;
    for (SceneObject* root : scene->RootObjects())
      if (T* found = root->GetComponent<T>()) return found;
    return nullptr;
  }

  // The scene component, or null when it was never found or has been destroyed with its scene.
  IScene* GetMainScene() const { return m_MainSceneLife.Alive() ? m_MainScene : nullptr; }
  void SetMainScene(IScene* scene) {
    m_MainScene = scene;
    m_MainSceneLife = ObjectLife::Of(dynamic_cast<const Object*>(scene));
  }

  ObjectRef<Ostrel::Framework::Scene> Scene;

 private:
  IScene* m_MainScene = nullptr;
  ObjectLife m_MainSceneLife;
};

}  // namespace Ostrel::Framework
