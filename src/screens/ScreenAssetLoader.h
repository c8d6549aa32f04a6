#pragma once
// Loads screens from their templates: the screen settings (an IScreenSettingsLoader in the settings
// locator) name the template of each screen class; the template is loaded once per reference and
// instantiated under the holder's display area, inactive.

#include <map>
#include <memory>
#include <string>

#include "screens/AssetReferenceAuto.h"
#include "screens/IScreenLoader.h"

namespace Ostrel::Framework {

class IScreenSettingsLoader;

class ScreenAssetLoader final : public IScreenLoader {
 public:
  // Without a source the settings locator's IScreenSettingsLoader is used.
  explicit ScreenAssetLoader(const IScreenSettingsLoader* settings = nullptr) : m_Settings(settings) {}

 protected:
  Task<Component*> LoadScreenComponent(ScreenType type, RectTransform* parent, IsScreen isScreen) override;

 private:
  const IScreenSettingsLoader* Settings() const;
  AssetReferenceAuto* ReferenceOf(ScreenType type);

  const IScreenSettingsLoader* m_Settings;
  std::map<std::string, std::unique_ptr<AssetReferenceAuto>> m_References;  // by template path
};

}  // namespace Ostrel::Framework
