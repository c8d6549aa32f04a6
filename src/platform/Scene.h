#pragma once
// A loaded scene: a name and the root objects it owns. SceneManager keeps the loaded scenes, the
// active one (new root objects go there) and the persistent scene of objects that survive scene
// changes. Loading scenes by name through registered builders is SceneLoader's job.

#include <memory>
#include <string>
#include <vector>

namespace Ostrel::Framework {

class SceneObject;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return m_Name; }
  std::vector<SceneObject*> RootObjects() const;
  bool IsLoaded() const { return m_Loaded; }

 private:
  friend class SceneObject;
  friend class SceneManager;
  std::string m_Name;
  bool m_Loaded = true;
  std::vector<std::unique_ptr<SceneObject>> m_Roots;
};

class SceneManager {
 public:
  // Adds an empty loaded scene (the first one becomes active).
  static Scene* CreateScene(const std::string& name);
  // Destroys every object of the scene at once and forgets it.
  static void UnloadScene(Scene* scene);
  static Scene* ActiveScene();
  static void SetActiveScene(Scene* scene);
  static Scene* FindScene(const std::string& name);
  static const std::vector<std::unique_ptr<Scene>>& LoadedScenes();
  // The scene whose objects survive scene changes.
  static Scene* PersistentScene();
  // Moves a root object into the persistent scene.
  static void KeepAcrossScenes(SceneObject* root);
  // Destroys everything: all scenes, the persistent one included (tests and shutdown).
  static void Reset();
};

}  // namespace Ostrel::Framework
