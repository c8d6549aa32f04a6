#pragma once
// An asynchronous load of one asset: its status (running, then succeeded or failed), the asset, the
// reason of a failure, and the one reference it holds until Release. Copies share the operation;
// releasing twice is harmless, and releasing a running load gives the reference back as soon as the
// load ends. A released or failed operation's Result is null.
//
// The load itself runs in the task step of the frame after LoadAsync (so a caller always sees it
// running first). ToTask() completes in that same step, with the asset or null on failure; any number
// of callers may await their own ToTask().

#include <memory>
#include <string>
#include <vector>

#include "platform/objects/Object.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskSource.h"

namespace Ostrel::Framework {

enum class AssetStatus { Running, Succeeded, Failed };

struct AssetLoadState {
  std::string Key;  // the cached asset's path
  AssetStatus Status = AssetStatus::Running;
  std::string Error;
  std::weak_ptr<Object> Asset;
  bool HoldsReference = false;
  bool Released = false;
  std::vector<std::unique_ptr<TaskSource<>>> Waiters;

  void Release();
  // Completes when the load has ended (at once when it has).
  Task<> Completion();
  // Records the end of the load and resumes every waiter.
  void Finish(AssetStatus status);
};

template <class T>
class AssetLoad {
 public:
  AssetLoad() = default;
  explicit AssetLoad(std::shared_ptr<AssetLoadState> state) : m_State(std::move(state)) {}

  bool IsValid() const { return m_State != nullptr; }
  AssetStatus Status() const { return m_State ? m_State->Status : AssetStatus::Failed; }
  bool IsDone() const { return Status() != AssetStatus::Running; }
  bool Succeeded() const { return Status() == AssetStatus::Succeeded; }
  const std::string& Error() const { return m_State->Error; }
  const std::string& Path() const { return m_State->Key; }
  T* Result() const {
    if (!m_State || !m_State->HoldsReference) return nullptr;
    auto asset = m_State->Asset.lock();
    return dynamic_cast<T*>(asset.get());
  }
  // Completes with the asset when the load ends; null when it failed or was released.
  Task<T*> ToTask() const {
    std::shared_ptr<AssetLoadState> state = m_State;
    if (!state) co_return nullptr;
    co_await state->Completion();
    co_return AssetLoad(state).Result();
  }
  // Gives the reference back; the asset is destroyed when nothing else keeps it.
  void Release() {
    if (m_State) m_State->Release();
  }

 private:
  std::shared_ptr<AssetLoadState> m_State;
};

}  // namespace Ostrel::Framework
