/*
 * Activates the app at once if the social SDK is already up, otherwise from its init callback.
 */
#include "services/FacebookService.h"

#include "platform/sdk/OutsideSdks.h"

namespace Ostrel::Game {

using namespace Framework;

FacebookService::FacebookService() : FacebookService(OutsideSdks::Social()) {}

void FacebookService::Initialize(IContext& /*context*/) {
  if (m_Sdk.IsInitialized()) {
    m_Sdk.ActivateApp();
    return;
  }
  // Capturing the SDK instead of this keeps the callback independent of the service's lifetime.
  ISocialSdk* sdk = &m_Sdk;
  m_Sdk.Init(
      [sdk] {
        if (sdk->IsInitialized()) sdk->ActivateApp();
      },
      [](bool /*shown*/) {});
}

}  // namespace Ostrel::Game
