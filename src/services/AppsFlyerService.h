#pragma once
// Starts the attribution SDK at launch with the player's identifier and the account values of
// AppsFlyerSettings (empty when not configured: the SDK is still started, and says it has no key).

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "platform/objects/Object.h"
#include "platform/sdk/IAccountSdks.h"

namespace Ostrel::Game {

class AppsFlyerService final : public Framework::Object,
                               public Framework::IInitializable<Framework::IContext> {
  OSTREL_KEYS(AppsFlyerService, Framework::Object, Framework::IInitializable<Framework::IContext>)

 public:
  // On the installed SDK (OutsideSdks at construction).
  AppsFlyerService();
  explicit AppsFlyerService(Framework::IAttributionSdk& sdk) : m_Sdk(sdk) {}

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override {}

 private:
  Framework::IAttributionSdk& m_Sdk;
};

}  // namespace Ostrel::Game
