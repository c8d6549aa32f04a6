#pragma once
// An asynchronous load of one asset: its status (running, then succeeded or failed), the asset, the
// reason of a failure, and the one reference it holds until Release. Copies share the operation;
// releasing twice is harmless. A released or failed operation's Result is null.

#include <memory>
#include <string>

#include "platform/Object.h"

namespace Ostrel::Framework {

enum class AssetStatus { Running, Succeeded, Failed };

struct AssetLoadState {
  std::string Key;  // the cached asset's path
  AssetStatus Status = AssetStatus::Running;
  std::string Error;
  std::weak_ptr<Object> Asset;
  bool HoldsReference = false;
  void Release();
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
  // Gives the reference back; the asset is destroyed when nothing else keeps it.
  void Release() {
    if (m_State) m_State->Release();
  }

 private:
  std::shared_ptr<AssetLoadState> m_State;
};

}  // namespace Ostrel::Framework
