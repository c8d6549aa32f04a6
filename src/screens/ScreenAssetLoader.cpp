/*
 * Turns a screen class into an inactive object: the class's short name gives a template path, the
 * path gives a cached reference, and the instance made from it is searched for the component the
 * caller's predicate accepts.
 */
#include "screens/ScreenAssetLoader.h"

#include "platform/objects/SceneObject.h"
#include "platform/text/Log.h"
#include "platform/ui/RectTransform.h"
#include "screens/AssetLoadExtensions.h"
#include "screens/IScreenSettingsLoader.h"
#include "settings/SettingsManagerBase.h"

namespace Ostrel::Framework {

const IScreenSettingsLoader* ScreenAssetLoader::Settings() const {
  // The locator is asked on each call, so settings registered after this loader was built are
  // still found.
  if (m_Settings) return m_Settings;
  return SettingsManagerBase::Has<IScreenSettingsLoader>() ? SettingsManagerBase::Get<IScreenSettingsLoader>()
                                                           : nullptr;
}

AssetReferenceAuto* ScreenAssetLoader::ReferenceOf(ScreenType type) {
  const IScreenSettingsLoader* settings = Settings();
  const std::string* path = settings ? settings->GetScreenAsset(ShortTypeName(type)) : nullptr;
  if (!path) return nullptr;
  // Keyed by path, so two classes naming the same template share one reference.
  auto& reference = m_References[*path];
  if (!reference) reference = std::make_unique<AssetReferenceAuto>(*path);
  return reference.get();
}

Task<Component*> ScreenAssetLoader::LoadScreenComponent(ScreenType type, RectTransform* parent,
                                                        IsScreen isScreen) {
  AssetReferenceAuto* reference = ReferenceOf(type);
  std::string name = FullTypeName(type);
  ObjectTemplate* layout = co_await AssetLoadExtensions::LoadTemplateFor(reference, name);
  SceneObject* object = layout->Instantiate(parent ? &parent->GetSceneObject() : nullptr);
  object->SetActive(false);
  for (auto& component : object->Components())
    if (isScreen(component.get())) co_return component.get();
  // The caller gets only null and could not release the object, so it is destroyed here.
  Log::Error("Template doesn't have component " + name);
  SceneObject::Destroy(object);
  co_return nullptr;
}

}  // namespace Ostrel::Framework
