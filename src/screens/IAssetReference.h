#pragma once
// A reference that counts the users of its loaded asset (see AssetReferenceAuto).

namespace Ostrel::Framework {

class IAssetReference {
 public:
  virtual ~IAssetReference() = default;
  // A user begins to load through the reference.
  virtual void StartLoading() = 0;
  // A user's load completed; dataLoad: this user performed the load itself.
  virtual void Loaded(bool dataLoad) = 0;
};

}  // namespace Ostrel::Framework
