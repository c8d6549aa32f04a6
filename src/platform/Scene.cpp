/*
 * Owns the loaded scenes in a list, with the persistent scene held apart from it, so that
 * unloading or searching the list does not touch kept objects. The active scene is a plain pointer
 * that UnloadScene moves on when its scene goes. Root objects belong to their scene and are
 * destroyed with it.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace Ostrel::Framework {

namespace {
std::vector<std::unique_ptr<Scene>> g_Scenes;
Scene* g_Active = nullptr;
std::unique_ptr<Scene> g_Persistent;
}  // namespace

Scene::Scene(std::string name) : m_Name(std::move(name)) {}

Scene::~Scene() {
  // Hooks run for all roots before the first one is freed, so a hook can still reach objects under
  // another root.
  for (auto& root : m_Roots) root->RunDestroyHooks();
  m_Roots.clear();
}

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(m_Roots.size());
  for (auto& root : m_Roots) out.push_back(root.get());
  return out;
}

Scene* SceneManager::CreateScene(const std::string& name) {
  g_Scenes.push_back(std::make_unique<Scene>(name));
  if (!g_Active) g_Active = g_Scenes.back().get();
  return g_Scenes.back().get();
}

void SceneManager::UnloadScene(Scene* scene) {
  auto it = std::find_if(g_Scenes.begin(), g_Scenes.end(), [&](auto& s) { return s.get() == scene; });
  if (it == g_Scenes.end()) return;
  // The scene leaves the list and the active pointer moves on before its objects die, so destroy
  // hooks no longer find it among the loaded scenes.
  std::unique_ptr<Scene> owned = std::move(*it);
  g_Scenes.erase(it);
  owned->m_Loaded = false;
  if (g_Active == scene) g_Active = g_Scenes.empty() ? nullptr : g_Scenes.front().get();
  owned.reset();
}

Scene* SceneManager::ActiveScene() {
  if (!g_Active) CreateScene("Untitled");
  return g_Active;
}

void SceneManager::SetActiveScene(Scene* scene) {
  g_Active = scene;
}

Scene* SceneManager::FindScene(const std::string& name) {
  for (auto& s : g_Scenes)
    if (s->Name() == name) return s.get();
  return nullptr;
}

const std::vector<std::unique_ptr<Scene>>& SceneManager::LoadedScenes() {
  return g_Scenes;
}

Scene* SceneManager::PersistentScene() {
  if (!g_Persistent) g_Persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  return g_Persistent.get();
}

void SceneManager::KeepAcrossScenes(SceneObject* root) {
  // Only a root can move; a child, null or an object already kept is left as it is.
  if (!root || root->Parent() || root->GetScene() == PersistentScene()) return;
  std::unique_ptr<SceneObject> owned = root->Detach();
  root->Adopt(std::move(owned), nullptr, PersistentScene());
}

void SceneManager::Reset() {
  while (!g_Scenes.empty()) UnloadScene(g_Scenes.back().get());
  g_Persistent.reset();
  g_Active = nullptr;
}

}  // namespace Ostrel::Framework
