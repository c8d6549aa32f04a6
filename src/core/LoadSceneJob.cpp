#include "core/LoadSceneJob.h"

#include "platform/tasks/Wait.h"

namespace Ostrel::Framework {

namespace {

// Keeps a scene listener for as long as the job's coroutine frame lives, so a job that fails or is
// torn down mid-load leaves no listener pointing at it.
class LoadedListenerScope {
 public:
  explicit LoadedListenerScope(SceneManager::LoadedListener listener)
      : m_Id(SceneManager::AddLoadedListener(std::move(listener))) {}
  ~LoadedListenerScope() { Remove(); }
  LoadedListenerScope(const LoadedListenerScope&) = delete;
  LoadedListenerScope& operator=(const LoadedListenerScope&) = delete;
  void Remove() {
    if (m_Id >= 0) SceneManager::RemoveLoadedListener(m_Id);
    m_Id = -1;
  }

 private:
  int m_Id;
};

}  // namespace

void LoadSceneJob::OnSceneLoaded(Scene* scene, LoadSceneMode /*mode*/) {
  m_IsDone = true;
  m_LoadContext->Scene = scene;
  if (m_MainScene) SceneManager::SetActiveScene(scene);
}

Task<> LoadSceneJob::Execute() {
  SetProgress(0);
  LoadedListenerScope listener([this](Scene* scene, LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
  if (m_LoadAsync)
    m_Operation = SceneManager::LoadSceneAsync(m_SceneName, m_LoadMode);
  else
    SceneManager::LoadScene(m_SceneName, m_LoadMode);
  while (true) {
    if (m_IsDone) {
      listener.Remove();
      SetProgress(1);
      co_return;
    }
    co_await Wait::NextFrame();
    SetProgress(m_LoadAsync ? m_Operation->Progress() : (m_IsDone ? 1.0f : 0.0f));
  }
}

}  // namespace Ostrel::Framework
