#pragma once
// What the jobs of one scene share: the loaded scene, and its scene component once found.
// A load job fills Scene; a scene-init job fills MainScene.

#include "core/IScene.h"
#include "core/ObjectLife.h"
#include "platform/Component.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace Ostrel::Framework {

class JobLoadContext final {
 public:
  // The first component of class T on the scene's root objects, in root order, or null.
  template <class T>
  T* FindRootObject() const {
    if (!IsLoaded(Scene)) return nullptr;  // never loaded, or unloaded since
    for (SceneObject* root : Scene->RootObjects())
      if (T* found = root->GetComponent<T>()) return found;
    return nullptr;
  }

  // The scene component, or null when it was never found or has been destroyed with its scene.
  IScene* GetMainScene() const { return m_MainSceneLife.Alive() ? m_MainScene : nullptr; }
  void SetMainScene(IScene* scene) {
    m_MainScene = scene;
    m_MainSceneLife = ObjectLife::Of(dynamic_cast<const Object*>(scene));
  }

  // Not owned; reads as unloaded once the scene manager has let go of it.
  Ostrel::Framework::Scene* Scene = nullptr;

  static bool IsLoaded(const Ostrel::Framework::Scene* scene) {
    if (!scene) return false;
    for (const auto& loaded : SceneManager::LoadedScenes())
      if (loaded.get() == scene) return true;
    return false;
  }

 private:
  IScene* m_MainScene = nullptr;
  ObjectLife m_MainSceneLife;
};

}  // namespace Ostrel::Framework
