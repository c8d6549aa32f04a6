#pragma once
// Loading an asset through a reference, shared by the screen loader and the audio system:
//
//   ObjectTemplate* layout = co_await AssetLoadExtensions::LoadTemplateWithComponent<OptionsScreen>(ref);
//   AudioClip* clip = co_await AssetLoadExtensions::LoadObject<AudioClip>(ref, false);
//
// A load already running through the reference is waited for instead of started again. Problems are
// logged naming the requested class; the result is then null (a template reference with nothing to
// load throws after its error, as the screen cannot be made).

#include <stdexcept>

#include "platform/assets/ObjectTemplate.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/Wait.h"
#include "platform/text/Log.h"
#include "screens/AssetReference.h"
#include "screens/IAssetReference.h"
#include "screens/ScreenType.h"

namespace Ostrel::Framework {

class AssetLoadExtensions {
 public:
  // The template of the reference, meant to be instantiated for its T component (the screen loader
  // checks the component on the instance).
  template <class T>
  static Task<ObjectTemplate*> LoadTemplateWithComponent(AssetReference* assetReference) {
    return LoadTemplateFor(assetReference, FullTypeName<T>());
  }
  // The same, for the class named `typeName` (callers that hold a class identity at run time).
  static Task<ObjectTemplate*> LoadTemplateFor(AssetReference* assetReference, std::string typeName) {
    Object* loaded =
        co_await Load<ObjectTemplate>(assetReference, false, "Template reference doesn't have data for ",
                                      "Template loading Failed for ", typeName);
    auto* result = dynamic_cast<ObjectTemplate*>(loaded);
    if (!result) throw std::runtime_error("No template was loaded for " + typeName);
    co_return result;
  }

  // The asset of the reference as a T; skipFrame waits one more frame after a load of its own.
  template <class T>
  static Task<T*> LoadObject(AssetReference* assetReference, bool skipFrame) {
    Object* loaded = co_await Load<T>(assetReference, skipFrame, "Object reference doesn't have data for ",
                                      "Object loading Failed for ", FullTypeName<T>());
    T* result = dynamic_cast<T*>(loaded);
    if (!result) Log::Error("Object doesn't have component " + FullTypeName<T>());
    co_return result;
  }

 private:
  template <class TAsset>
  static Task<Object*> Load(AssetReference* reference, bool skipFrame, const char* noData, const char* failed,
                            std::string name) {
    auto* counted = dynamic_cast<IAssetReference*>(reference);
    if (counted) counted->StartLoading();
    bool valid = reference && reference->RuntimeKeyIsValid();
    if (!valid) Log::Error(noData + name);
    if (reference && reference->HasOperation()) {
      // Another user's load is running: wait for it.
      if (!reference->OperationIsDone()) {
        auto done = Wait::Until([reference] { return reference->OperationIsDone(); });
        co_await done;
      }
      if (counted) counted->Loaded(false);
    } else if (valid) {
      reference->LoadAssetAsync<TAsset>();
      auto done = Wait::Until([reference] { return reference->OperationIsDone(); });
      co_await done;
      if (skipFrame) co_await Wait::NextFrame();
      if (counted) counted->Loaded(true);
    } else if (counted) {
      counted->Loaded(false);
    }
    bool succeeded = reference && reference->OperationStatus() == AssetStatus::Succeeded;
    if (!succeeded) Log::Error(failed + name);
    co_return succeeded ? reference->OperationResult() : nullptr;
  }
};

}  // namespace Ostrel::Framework
