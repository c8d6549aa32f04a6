/*
 * Starts the rewarded-video SDK and carries the outcome of a show from its events to the caller's
 * callbacks through atomic flags. Initialize reads the switches and passes on the key and user id;
 * the SDK's answer creates the unit and publishes m_Initialized. ShowRewarded stores the
 * callbacks, and the unit reports back by raising a flag, a failure also dropping the stored
 * reward. OnUpdate must keep running: it advances the clock, ticks the unit's reload timers and
 * runs what the flags announce.
 */
#include "services/AdsService.h"

#include <vector>

#include "game/SettingsManager.h"
#include "gameplay/CameraController.h"
#include "platform/loop/Application.h"
#include "platform/loop/Time.h"
#include "platform/sdk/RewardedVideoSdk.h"
#include "platform/text/Format.h"
#include "platform/text/Log.h"
#include "profile/IIdService.h"
#include "profile/User.h"
#include "services/AdsSettings.h"
#include "services/ApplovinAdRewardedVideo.h"
#include "services/IBannerSpace.h"

namespace Ostrel::Game {

using namespace Framework;

AdsService::AdsService() : AdsService(RewardedVideoSdk::Current()) {}

AdsService::AdsService(IRewardedVideoSdk& sdk) : m_Sdk(sdk) {}

AdsService::~AdsService() {
  // The SDK must not call into a service that is gone.
  m_Sdk.SetSdkInitializedCallback(nullptr);
}

const AdsSettings& AdsService::Settings() const {
  // Stands in when the manager has no settings: both switches on, key and unit id empty.
  static const AdsSettings defaults;
  const AdsSettings* settings = SettingsManager::AdsSettings();
  return settings ? *settings : defaults;
}

void AdsService::Initialize(IContext& context) {
  ILocator<Object>* locator = context.Locator();
  m_User = locator ? locator->Get<User>() : nullptr;
  m_CameraController = locator ? locator->Get<CameraController>() : nullptr;
  m_BannerSpace = locator ? locator->Get<IBannerSpace>() : nullptr;
  m_IdService = locator ? locator->Get<IIdService>() : nullptr;
  // Set before the SDK starts, since a load that fails before the first OnUpdate already counts
  // its reload time from this clock.
  m_FrameRealTime.store(Time::RealtimeSinceStartup());

  const AdsSettings& settings = Settings();
  m_AdsEnabled = settings.AdsEnabled;
  m_RewardedVideoEnabled = settings.RewardedVideoEnabled;
  InitAppLovin();
}

void AdsService::InitAppLovin() {
  const AdsSettings& settings = Settings();
  const std::string userId = m_IdService ? m_IdService->OstrelId() : std::string();
  // Installed before InitializeSdk, so an answer that comes during that call is not missed.
  m_Sdk.SetSdkInitializedCallback(
      [this](const SdkConfiguration& configuration) { OnSdkInitialized(configuration); });
  m_Sdk.SetSdkKey(settings.AppLovinSdkKey);
  m_Sdk.SetUserId(userId);
  if (settings.SetTestDevice)
    m_Sdk.SetTestDeviceAdvertisingIdentifiers(
        std::vector<std::string>{userId, settings.TestDeviceAdvertisingId});
  m_Sdk.InitializeSdk();
}

void AdsService::OnSdkInitialized(const SdkConfiguration& configuration) {
  // Unit first, flag second: the release store pairs with the acquire load in IsInitialized, so a
  // thread that sees true also sees the finished unit.
  InitAdUnits();
  Log::Info(Format(INIT_LOG, configuration.IsSuccessfullyInitialized));
  m_Initialized.store(true, std::memory_order_release);
}

void AdsService::InitAdUnits() {
  // A repeated initialised event keeps the existing unit.
  if (m_AdsEnabled && m_RewardedVideoEnabled && !m_RewardedVideo)
    m_RewardedVideo =
        std::make_unique<ApplovinAdRewardedVideo>(m_Sdk, Settings().RewardedAdUnitId, m_FrameRealTime);
}

void AdsService::ShowRewarded(Action rewardedAction, Action failAction, Action userCancelAction,
                              RewardedPlacements ePlacement) {
  if (!m_AdsEnabled || !m_RewardedVideoEnabled) return;
  if (!IsInitialized() || !m_RewardedVideo) {
    if (failAction) failAction();
    return;
  }
  m_RewardedAction.Set(std::move(rewardedAction));
  m_FailAction.Set(std::move(failAction));
  m_UserCancelAction.Set(std::move(userCancelAction));
  // An outcome of an earlier request still waiting for OnUpdate must not run the new callbacks.
  m_DispatchRewardedAction.store(false);
  m_DispatchFailAction.store(false);

  // Development grants the reward in the next OnUpdate without showing a video.
  if (Application::IsDevelopmentEnvironment()) {
    m_DispatchRewardedAction.store(true);
    return;
  }
  m_RewardedVideo->Show(
      AdsConfig::PlacementName(ePlacement), [this] { m_DispatchRewardedAction.store(true); },
      [this] { RewardFail(); });
}

void AdsService::RefreshCanvas(float shiftYBottom) {
  if (m_BannerSpace) m_BannerSpace->SetBanner(shiftYBottom);
  if (m_CameraController) m_CameraController->SetBannerVisible(shiftYBottom > 0);
}

void AdsService::RewardFail() {
  m_DispatchFailAction.store(true);
  m_RewardedAction.Reset();
}

void AdsService::OnUpdate() {
  const double now = Time::RealtimeSinceStartup();
  m_FrameRealTime.store(now);
  if (!IsInitialized()) return;
  if (m_RewardedVideo) m_RewardedVideo->Tick(now);

  // Reading and clearing are one step, so a flag raised from another thread just afterwards is
  // kept for the next frame.
  if (m_DispatchRewardedAction.exchange(false)) {
    if (Action reward = m_RewardedAction.Take()) reward();
  }
  if (m_DispatchFailAction.exchange(false)) {
    if (Action fail = m_FailAction.Get()) fail();
  }
}

}  // namespace Ostrel::Game
