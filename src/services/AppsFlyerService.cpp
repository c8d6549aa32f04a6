/*
 * Gives the attribution SDK its debug flag, user id and account values before starting it, all
 * within one Initialize call.
 */
#include "services/AppsFlyerService.h"

#include <string>

#include "game/SettingsManager.h"
#include "platform/loop/Application.h"
#include "platform/sdk/OutsideSdks.h"
#include "profile/IIdService.h"
#include "services/AppsFlyerSettings.h"

namespace Ostrel::Game {

using namespace Framework;

AppsFlyerService::AppsFlyerService() : AppsFlyerService(OutsideSdks::Attribution()) {}

void AppsFlyerService::Initialize(IContext& context) {
  IIdService* ids = context.Locator() ? context.Locator()->Get<IIdService>() : nullptr;
  static const AppsFlyerSettings defaults;
  const AppsFlyerSettings* settings = SettingsManager::AppsFlyerSettings();
  // The static outlives this call and its fields are empty, so the calls below run the same way
  // without a settings asset.
  if (!settings) settings = &defaults;
  m_Sdk.SetIsDebug(Application::IsDebugBuild());
  m_Sdk.SetCustomerUserId(ids ? ids->OstrelId() : std::string());
  m_Sdk.InitSdk(settings->AppKey, settings->AppleId);
  m_Sdk.StartSdk();
}

}  // namespace Ostrel::Game
