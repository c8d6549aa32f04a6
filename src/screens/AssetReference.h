#pragma once
// A reference to a loadable asset by its path under assets/, with the load operation started
// through it (shared by everyone who loads through the same reference).

#include <memory>
#include <string>
#include <utility>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetLoad.h"

namespace Ostrel::Framework {

class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string path) : m_Path(std::move(path)) {}
  virtual ~AssetReference() = default;
  AssetReference(const AssetReference&) = delete;
  AssetReference& operator=(const AssetReference&) = delete;

  const std::string& Path() const { return m_Path; }
  // A reference with a path names something to load.
  bool RuntimeKeyIsValid() const { return !m_Path.empty(); }

  // The load started through this reference, if any.
  bool HasOperation() const { return m_Operation != nullptr; }
  AssetStatus OperationStatus() const { return m_Operation ? m_Operation->Status() : AssetStatus::Failed; }
  bool OperationIsDone() const { return OperationStatus() != AssetStatus::Running; }
  Object* OperationResult() const { return m_Operation ? m_Operation->Result() : nullptr; }

  // Starts loading the asset as a T (once; later calls keep the first load).
  template <class T>
  void LoadAssetAsync() {
    if (!m_Operation) m_Operation = std::make_unique<Typed<T>>(AssetDatabase::LoadAsync<T>(m_Path));
  }
  // Gives the loaded asset back and forgets the operation.
  void ReleaseAsset() {
    if (m_Operation) m_Operation->Release();
    m_Operation.reset();
  }

 private:
  struct Operation {
    virtual ~Operation() = default;
    virtual AssetStatus Status() const = 0;
    virtual Object* Result() const = 0;
    virtual void Release() = 0;
  };
  template <class T>
  struct Typed final : Operation {
    explicit Typed(AssetLoad<T> load) : Load(std::move(load)) {}
    AssetStatus Status() const override { return Load.Status(); }
    Object* Result() const override { return Load.Result(); }
    void Release() override { Load.Release(); }
    AssetLoad<T> Load;
  };

  std::string m_Path;
  std::unique_ptr<Operation> m_Operation;
};

}  // namespace Ostrel::Framework
