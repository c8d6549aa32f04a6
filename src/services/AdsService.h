#pragma once
// The game's one entry to advertisements: starts the rewarded-video SDK, owns the rewarded unit and
// shows a rewarded video at a placement, with callbacks for the reward and for failure.
//
// SDK events may arrive on any thread, so they only set flags (and the unit is created in the SDK's
// initialised event); the callers' callbacks run on the main thread, in the next OnUpdate. The one
// exception is the immediate failure when nothing can be shown at all, which runs inside
// ShowRewarded. The service counts as initialised once the SDK has answered, even with a failure.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IStarteable.h"
#include "core/IUpdateable.h"
#include "platform/objects/Object.h"
#include "platform/sdk/IRewardedVideoSdk.h"
#include "platform/tasks/SharedAction.h"
#include "services/IAdRewardedVideo.h"
#include "services/RewardedPlacements.h"

namespace Ostrel::Game {

class AdsSettings;
class CameraController;
class IBannerSpace;
class IIdService;
class User;

class AdsService final : public Framework::Object,
                         public Framework::IInitializable<Framework::IContext>,
                         public Framework::IStarteable,
                         public Framework::IUpdateable {
  OSTREL_KEYS(AdsService, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IStarteable, Framework::IUpdateable)

 public:
  using Action = std::function<void()>;

  static constexpr const char* INIT_LOG = "#### InitAppLovin, IsSuccessfullyInitialized: {0}";

  // On the installed SDK (RewardedVideoSdk::Current at construction).
  AdsService();
  explicit AdsService(Framework::IRewardedVideoSdk& sdk);
  ~AdsService() override;

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override {}
  void OnStart() override {}
  void OnUpdate() override;

  // Shows a rewarded video at the placement. Ads switched off: nothing runs. Not initialised or no
  // unit: failAction runs at once. Otherwise rewardedAction or failAction runs in a later OnUpdate,
  // or neither when the player closes the video early. A new request replaces an earlier one's
  // callbacks. userCancelAction is kept but never called: no SDK event reports a cancel.
  void ShowRewarded(Action rewardedAction, Action failAction, Action userCancelAction,
                    RewardedPlacements ePlacement);
  bool RewardedVideoEnabled() const { return m_AdsEnabled && m_RewardedVideoEnabled; }
  // Reserves shiftYBottom units at the bottom of the screen for a banner (0: none): the screens'
  // lower edge rises, and the camera frames the board smaller and higher while a strip is reserved.
  void RefreshCanvas(float shiftYBottom);
  // Testers: the advertising SDK's mediation debugger.
  void ShowMediationDebugger() { m_Sdk.ShowMediationDebugger(); }

  bool IsInitialized() const { return m_Initialized.load(std::memory_order_acquire); }
  IAdRewardedVideo* RewardedVideo() const { return IsInitialized() ? m_RewardedVideo.get() : nullptr; }

 private:
  void InitAppLovin();
  void OnSdkInitialized(const Framework::SdkConfiguration& configuration);
  void InitAdUnits();
  void RewardFail();
  const AdsSettings& Settings() const;

  bool m_AdsEnabled = false;
  bool m_RewardedVideoEnabled = false;
  // Written by the SDK's initialised event before m_Initialized; read after it.
  std::unique_ptr<IAdRewardedVideo> m_RewardedVideo;
  // Shared between threads.
  Framework::SharedAction m_RewardedAction;
  std::atomic<bool> m_DispatchRewardedAction{false};
  std::atomic<bool> m_Initialized{false};
  Framework::SharedAction m_FailAction;
  Framework::SharedAction m_UserCancelAction;
  std::atomic<bool> m_DispatchFailAction{false};
  User* m_User = nullptr;
  CameraController* m_CameraController = nullptr;
  IBannerSpace* m_BannerSpace = nullptr;
  IIdService* m_IdService = nullptr;

  Framework::IRewardedVideoSdk& m_Sdk;
  // The real time of the latest frame, for reload timers started from SDK threads.
  std::atomic<double> m_FrameRealTime{0};
};

}  // namespace Ostrel::Game
