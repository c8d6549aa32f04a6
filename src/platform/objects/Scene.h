#pragma once
// Scenes: a loaded scene is a name and the root objects it owns. SceneManager keeps the loaded
// scenes, the active one (new root objects go there), and the persistent scene of objects that
// survive scene changes.
//
// A scene is made by a builder registered under its name ("InitScene", "MainScene"): a function that
// creates the scene's root objects. Loading runs the builder; unloading destroys every object of the
// scene at once. In the frame loop, loads and unloads begun in frame F (or between frame F and F+1):
//   LoadSceneAsync     progress 0 at once, 0.5 in the task step of F+1; in the task step of F+2 the
//                      builder runs, the loaded listeners hear of the scene, progress becomes 1 and
//                      Completion tasks finish;
//   LoadScene          all of that at once, inside the call;
//   UnloadSceneAsync   in the task step of F+1 the scene's objects are destroyed, it leaves the loaded
//                      scenes, the unloaded listeners hear of it, progress becomes 1.
// LoadSceneMode::Single unloads every other loaded scene (not the persistent one) once the new one is
// built, and makes the new one active. Additive leaves the others, and the active scene stays as it is
// (the first loaded scene becomes active when there was none).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/objects/ObjectRef.h"
#include "platform/tasks/AsyncOperation.h"

namespace Ostrel::Framework {

class SceneObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return m_Name; }
  std::vector<SceneObject*> RootObjects() const;
  std::size_t RootCount() const { return m_Roots.size(); }
  bool IsLoaded() const { return m_Loaded; }
  // Scaled time (Time::TimeSinceStart) when the scene was loaded.
  double LoadTime() const { return m_LoadTime; }
  // ObjectRef<Scene> reads as null once the scene is unloaded.
  LifeId GetLifeId() const { return m_LifeId; }

 private:
  friend class SceneObject;
  friend class SceneManager;
  std::string m_Name;
  LifeId m_LifeId;
  bool m_Loaded = true;
  double m_LoadTime = 0;
  std::vector<std::unique_ptr<SceneObject>> m_Roots;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  using LoadedListener = std::function<void(Scene*, LoadSceneMode)>;
  using UnloadedListener = std::function<void(Scene*)>;

  // --- scenes by name -----------------------------------------------------------------------------
  // Registers (or replaces) the builder of a scene name.
  static void RegisterScene(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  // Loads at once; std::invalid_argument for a name without a builder.
  static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads over the next two frames (see above); std::invalid_argument for a name without a builder.
  static AsyncOperationRef LoadSceneAsync(const std::string& name,
                                          LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads in the next frame; std::invalid_argument when the scene is not loaded.
  static AsyncOperationRef UnloadSceneAsync(Scene* scene);
  // Told of every scene loaded through a builder, after it is built (and made active for Single).
  static int AddLoadedListener(LoadedListener listener);
  static void RemoveLoadedListener(int id);
  // Told of every unloaded scene, after its objects are gone (the scene is still readable then).
  static int AddUnloadedListener(UnloadedListener listener);
  static void RemoveUnloadedListener(int id);

  // --- loaded scenes ------------------------------------------------------------------------------
  // Adds an empty loaded scene (the first one becomes active).
  static Scene* CreateScene(const std::string& name);
  // Destroys every object of the scene at once, forgets it and tells the unloaded listeners.
  static void UnloadScene(Scene* scene);
  static Scene* ActiveScene();
  // Also restarts Time::TimeSinceLevelLoad from the scene's load time.
  static void SetActiveScene(Scene* scene);
  static Scene* FindScene(const std::string& name);
  static const std::vector<std::unique_ptr<Scene>>& LoadedScenes();
  // Where SceneObject::Create puts a root object when given no scene: the scene being built while a
  // builder runs, else the active scene.
  static Scene* SceneForNewObjects();

  // The scene whose objects survive scene changes.
  static Scene* PersistentScene();
  // Moves a root object into the persistent scene.
  static void KeepAcrossScenes(SceneObject* root);

  // Destroys everything: all scenes, the persistent one included, and forgets the listeners; the
  // builders stay registered (tests and shutdown).
  static void Reset();
};

}  // namespace Ostrel::Framework
