/*
 * Requests the unload, then waits frame by frame until the listener sets the flag that ends the
 * job.
 */
#include "core/UnloadSceneJob.h"

#include "platform/tasks/Wait.h"

namespace Ostrel::Framework {

namespace {

// Keeps the unloaded listener for as long as the job's coroutine frame lives.
class UnloadedListenerScope {
 public:
  explicit UnloadedListenerScope(SceneManager::UnloadedListener listener)
      : m_Id(SceneManager::AddUnloadedListener(std::move(listener))) {}
  ~UnloadedListenerScope() { Remove(); }
  UnloadedListenerScope(const UnloadedListenerScope&) = delete;
  UnloadedListenerScope& operator=(const UnloadedListenerScope&) = delete;
  void Remove() {
    // The id becomes -1 after removal, so the destructor does nothing when Remove was already
    // called.
    if (m_Id >= 0) SceneManager::RemoveUnloadedListener(m_Id);
    m_Id = -1;
  }

 private:
  int m_Id;
};

}  // namespace

Task<> UnloadSceneJob::Execute() {
  if (!LoadContext->GetMainScene()) {
    SetProgress(1);
    co_return;
  }
  SetProgress(0);
  // Registered before the unload is requested, so a report that arrives during the request still
  // sets the flag.
  UnloadedListenerScope listener([this](Scene*) { isDone = true; });
  m_Operation = SceneManager::UnloadSceneAsync(LoadContext->Scene.Get());
  while (true) {
    if (isDone) {
      listener.Remove();
      SetProgress(1);
      co_return;
    }
    co_await Wait::NextFrame();
    // LoadAsync only selects the progress value; the unload is requested asynchronously either
    // way.
    SetProgress(LoadAsync ? m_Operation->Progress() : (isDone ? 1.0f : 0.0f));
  }
}

}  // namespace Ostrel::Framework
