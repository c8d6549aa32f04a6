/*
 * Owns the loaded scenes, the active scene pointer, the persistent scene, the builders and the
 * listeners as file-level state. Both the immediate and the delayed load end in Build, which
 * creates a scene, runs its builder, unloads the others in Single mode and then tells the
 * listeners. Both ways of unloading end in UnloadScene, which takes the scene off the list before
 * destroying its objects. The delayed versions are tasks that report through an AsyncOperation.
 */
#include "platform/objects/Scene.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/loop/Time.h"
#include "platform/objects/SceneObject.h"
#include "platform/tasks/Wait.h"

namespace Ostrel::Framework {

namespace {
std::vector<std::unique_ptr<Scene>> g_Scenes;
Scene* g_Active = nullptr;
std::unique_ptr<Scene> g_Persistent;
std::map<std::string, SceneManager::Builder> g_Builders;
std::vector<Scene*> g_Building;  // innermost last: a builder may load another scene at once
// One counter serves both listener lists, so an id belongs to a single listener across the two.
int g_NextListenerId = 1;
std::vector<std::pair<int, SceneManager::LoadedListener>> g_LoadedListeners;
std::vector<std::pair<int, SceneManager::UnloadedListener>> g_UnloadedListeners;

const SceneManager::Builder& BuilderOf(const std::string& name) {
  auto it = g_Builders.find(name);
  if (it == g_Builders.end())
    throw std::invalid_argument("No scene is registered under the name '" + name + "'");
  return it->second;
}

bool IsLoadedScene(const Scene* scene) {
  return std::any_of(g_Scenes.begin(), g_Scenes.end(), [&](auto& s) { return s.get() == scene; });
}

template <class Listeners, class... A>
void Notify(const Listeners& listeners, A... args) {
  auto copy = listeners;  // a listener may add or remove listeners
  for (auto& [id, listener] : copy) listener(args...);
}

Scene* Build(const std::string& name, LoadSceneMode mode) {
  // Looked up before the scene is created, so an unknown name throws without leaving an empty
  // scene behind.
  const SceneManager::Builder& builder = BuilderOf(name);
  Scene* scene = SceneManager::CreateScene(name);
  // While the builder runs, SceneForNewObjects returns this scene, so root objects land here even
  // though another scene may be active.
  g_Building.push_back(scene);
  try {
    builder(*scene);
  } catch (...) {
    g_Building.pop_back();
    // Undoes a half-built scene: the objects made so far are destroyed and the unloaded listeners
    // hear of it, though the loaded listeners never did.
    SceneManager::UnloadScene(scene);
    throw;
  }
  g_Building.pop_back();
  if (mode == LoadSceneMode::Single) {
    // UnloadScene erases from g_Scenes, so the scenes to drop are gathered first. A pointer whose
    // scene has gone in the meantime is only compared there, not followed.
    std::vector<Scene*> others;
    for (auto& s : g_Scenes)
      if (s.get() != scene) others.push_back(s.get());
    for (Scene* other : others) SceneManager::UnloadScene(other);
    SceneManager::SetActiveScene(scene);
  }
  Notify(g_LoadedListeners, scene, mode);
  return scene;
}

// The name is taken by value because the task outlives the caller's string.
Task<> RunLoad(std::string name, LoadSceneMode mode, AsyncOperationRef operation) {
  try {
    co_await Wait::NextFrame();
    operation->SetProgress(0.5f);
    co_await Wait::NextFrame();
    Build(name, mode);
  } catch (...) {
    operation->Finish(std::current_exception());
    throw;
  }
  operation->Finish();
}

Task<> RunUnload(ObjectRef<Scene> scene, AsyncOperationRef operation) {
  co_await Wait::NextFrame();
  // The scene may have been unloaded during the wait; the handle then reads as null and the
  // operation still finishes.
  if (Scene* s = scene.Get(); s && IsLoadedScene(s)) SceneManager::UnloadScene(s);
  operation->Finish();
}
}  // namespace

Scene::Scene(std::string name)
    : m_Name(std::move(name)), m_LifeId(LifeRegistry::Acquire()), m_LoadTime(Time::TimeSinceStart()) {}

Scene::~Scene() {
  // The destroy hooks of every root run before the first root is freed, so a hook can still reach
  // objects under the other roots.
  for (auto& root : m_Roots) root->RunDestroyHooks();
  m_Roots.clear();
  LifeRegistry::Release(m_LifeId);
}

// The pointers are a snapshot; the scene keeps ownership.
std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(m_Roots.size());
  for (auto& root : m_Roots) out.push_back(root.get());
  return out;
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  g_Builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
  return g_Builders.count(name) != 0;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  return Build(name, mode);
}

AsyncOperationRef SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  BuilderOf(name);  // an unknown name fails now, not two frames later
  auto operation = std::make_shared<AsyncOperation>();
  RunLoad(name, mode, operation).Forget();
  return operation;
}

AsyncOperationRef SceneManager::UnloadSceneAsync(Scene* scene) {
  if (!IsLoadedScene(scene)) throw std::invalid_argument("UnloadSceneAsync: not a loaded scene");
  auto operation = std::make_shared<AsyncOperation>();
  RunUnload(ObjectRef<Scene>(scene), operation).Forget();
  return operation;
}

int SceneManager::AddLoadedListener(LoadedListener listener) {
  g_LoadedListeners.emplace_back(g_NextListenerId, std::move(listener));
  return g_NextListenerId++;
}
void SceneManager::RemoveLoadedListener(int id) {
  std::erase_if(g_LoadedListeners, [&](auto& entry) { return entry.first == id; });
}
int SceneManager::AddUnloadedListener(UnloadedListener listener) {
  g_UnloadedListeners.emplace_back(g_NextListenerId, std::move(listener));
  return g_NextListenerId++;
}
void SceneManager::RemoveUnloadedListener(int id) {
  std::erase_if(g_UnloadedListeners, [&](auto& entry) { return entry.first == id; });
}

Scene* SceneManager::CreateScene(const std::string& name) {
  g_Scenes.push_back(std::make_unique<Scene>(name));
  Scene* scene = g_Scenes.back().get();
  // Also covers scenes made by Build, so a first additive load becomes active before its builder
  // runs.
  if (!g_Active) SetActiveScene(scene);
  return scene;
}

void SceneManager::UnloadScene(Scene* scene) {
  auto it = std::find_if(g_Scenes.begin(), g_Scenes.end(), [&](auto& s) { return s.get() == scene; });
  if (it == g_Scenes.end()) return;
  // Taking ownership here keeps the scene object valid until the function returns, while hooks and
  // listeners no longer find it among the loaded scenes.
  std::unique_ptr<Scene> owned = std::move(*it);
  g_Scenes.erase(it);
  owned->m_Loaded = false;
  if (g_Active == scene) {
    g_Active = nullptr;
    // The oldest remaining scene takes over. With none left, the active pointer stays null until
    // ActiveScene or CreateScene makes a new scene.
    if (!g_Scenes.empty()) SetActiveScene(g_Scenes.front().get());
  }
  for (auto& root : owned->m_Roots) root->RunDestroyHooks();
  owned->m_Roots.clear();
  // The life id is released only in the destructor, so an ObjectRef to the scene still resolves
  // inside these listeners.
  Notify(g_UnloadedListeners, scene);
}

Scene* SceneManager::ActiveScene() {
  // CreateScene makes the new scene active because there is none, so the result is not null.
  if (!g_Active) CreateScene("Untitled");
  return g_Active;
}

void SceneManager::SetActiveScene(Scene* scene) {
  g_Active = scene;
  if (scene) Time::MarkLevelLoaded(scene->LoadTime());
}

Scene* SceneManager::FindScene(const std::string& name) {
  for (auto& s : g_Scenes)
    if (s->Name() == name) return s.get();
  return nullptr;
}

const std::vector<std::unique_ptr<Scene>>& SceneManager::LoadedScenes() {
  return g_Scenes;
}

Scene* SceneManager::SceneForNewObjects() {
  // With nested loads the innermost scene being built wins; once its builder returns, the outer
  // one is current again.
  return g_Building.empty() ? ActiveScene() : g_Building.back();
}

Scene* SceneManager::PersistentScene() {
  // Kept outside g_Scenes, so FindScene, LoadedScenes and Single loads do not touch it.
  if (!g_Persistent) g_Persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  return g_Persistent.get();
}

void SceneManager::KeepAcrossScenes(SceneObject* root) {
  // Child objects are left where they are, and a repeated call for the same root does nothing.
  if (!root || root->Parent() || root->GetScene() == PersistentScene()) return;
  std::unique_ptr<SceneObject> owned = root->Detach();
  root->Adopt(std::move(owned), nullptr, PersistentScene());
}

void SceneManager::Reset() {
  // Cleared first, so the unloads below notify nobody.
  g_LoadedListeners.clear();
  g_UnloadedListeners.clear();
  while (!g_Scenes.empty()) UnloadScene(g_Scenes.back().get());
  // The persistent scene goes after the loaded ones, and its destructor runs the destroy hooks of
  // its objects.
  g_Persistent.reset();
  g_Active = nullptr;
  g_Building.clear();
}

}  // namespace Ostrel::Framework
