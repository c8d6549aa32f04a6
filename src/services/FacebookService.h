#pragma once
// Starts the social SDK at launch and reports an app activation once it is initialised.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "platform/objects/Object.h"
#include "platform/sdk/IAccountSdks.h"

namespace Ostrel::Game {

class FacebookService final : public Framework::Object,
                              public Framework::IInitializable<Framework::IContext> {
  OSTREL_KEYS(FacebookService, Framework::Object, Framework::IInitializable<Framework::IContext>)

 public:
  // On the installed SDK (OutsideSdks at construction).
  FacebookService();
  explicit FacebookService(Framework::ISocialSdk& sdk) : m_Sdk(sdk) {}

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override {}
  bool IsInitialized() const { return m_Sdk.IsInitialized(); }

 private:
  Framework::ISocialSdk& m_Sdk;
};

}  // namespace Ostrel::Game
