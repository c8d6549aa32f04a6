#pragma once
// An asset reference that counts its users and releases the asset when the last one unloads it.

#include "screens/AssetReference.h"
#include "screens/IAssetReference.h"

namespace Ostrel::Framework {

class AssetReferenceAuto : public AssetReference, public IAssetReference {
 public:
  using AssetReference::AssetReference;

  void StartLoading() override { ++m_Loading; }
  void Loaded(bool dataLoad) override {
    ++m_References;
    if (dataLoad) m_Loaded = true;
    --m_Loading;
  }
  // One user is done with the asset; the last one (the one count before) releases it.
  void UnloadAsset() {
    int before = m_References--;
    if (before <= 1 && m_Loaded) {
      ReleaseAsset();
      m_Loaded = false;
    }
  }

  int References() const { return m_References; }
  int LoadsInFlight() const { return m_Loading; }
  bool IsLoaded() const { return m_Loaded; }

 private:
  int m_References = 0;
  bool m_Loaded = false;
  int m_Loading = 0;
};

}  // namespace Ostrel::Framework
