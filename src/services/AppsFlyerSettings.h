#pragma once
// Account values of the attribution service; empty means "not configured".

#include <string>

#include "settings/SettingsAsset.h"

namespace Ostrel::Game {

class AppsFlyerSettings final : public Framework::SettingsAsset {
  OSTREL_SETTINGS(AppsFlyerSettings, Framework::SettingsAsset)

  std::string AppKey;
  std::string AppleId;

  template <class V>
  void VisitFields(V& v) {
    v("AppKey", AppKey);
    v("AppleId", AppleId);
  }
};

}  // namespace Ostrel::Game
