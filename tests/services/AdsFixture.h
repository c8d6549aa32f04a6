#pragma once
// An ads service on a given rewarded-video SDK, with a settings store to read its switches and
// account values from, a player identifier, and a log of the callbacks it ran.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../settings/SettingsFixture.h"
#include "core/ChannelId.h"
#include "core/Context.h"
#include "core/DependencyLocator.h"
#include "core/Messages.h"
#include "game/SettingsManager.h"
#include "platform/loop/Application.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/objects/Scene.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/ui/UiInput.h"
#include "profile/IIdService.h"
#include "services/AdsService.h"

namespace Ostrel::Game::Testing {

class FixedIdService final : public Framework::Object, public IIdService {
  OSTREL_KEYS(FixedIdService, Framework::Object, IIdService)

 public:
  const std::string& OstrelId() override { return m_Id; }
  std::string GetDeviceId() override { return "device"; }

 private:
  std::string m_Id = "player-7";
};

inline constexpr const char* ADS_SETTINGS =
    R"({"AppLovinSdkKey": "key-from-settings", "RewardedAdUnitId": "unit-from-settings"})";

class AdsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Framework::Time::Reset();
    Framework::UiInput::Reset();
    Framework::Application::SetDevelopmentEnvironment(false);
    Framework::Messages::Subscribe(Framework::ChannelId::AD_IMPRESSION, m_OnImpression);
  }
  void TearDown() override {
    Framework::Messages::Unsubscribe(Framework::ChannelId::AD_IMPRESSION, m_OnImpression);
    Ads.reset();
    Framework::TaskScheduler::Reset();
    Framework::SceneManager::Reset();
    Framework::UiInput::Reset();
    Framework::Application::Reset();
    Framework::Time::Reset();
  }

  // Loads the settings and initialises a service on `sdk`.
  void Start(Framework::IRewardedVideoSdk& sdk, const std::string& adsSettings = ADS_SETTINGS) {
    Files.Write("Settings/Ads", adsSettings);
    ASSERT_NE(Framework::SettingsManagerBase::LoadSetting(0, false), nullptr);
    Locator.Register(&Ids);
    Context.SetLocator(&Locator);
    Ads = std::make_unique<AdsService>(sdk);
    Ads->Initialize(Context);
  }

  // One frame of the engine, then the service's update, as the main scene ticks it.
  void Frame(float step = 0.25f) {
    Framework::FrameLoop::Frame(step);
    Ads->OnUpdate();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // A callback that writes `what` to Ran.
  AdsService::Action Note(std::string what) {
    return [this, what] { Ran.push_back(what); };
  }
  void Show(RewardedPlacements placement = RewardedPlacements::charge_node) {
    Ads->ShowRewarded(Note("reward"), Note("fail"), Note("cancel"), placement);
  }

  Framework::TempResources Files;
  Framework::StoreTypeRegistration<SettingsManager> Registration;
  FixedIdService Ids;
  Framework::DependencyLocator<Framework::Object> Locator{true};
  Framework::GameContext Context;
  std::unique_ptr<AdsService> Ads;
  std::vector<std::string> Ran;
  std::vector<std::string> Impressions;

 private:
  Framework::Callback<Framework::AdType, std::string> m_OnImpression{
      [this](Framework::AdType type, const std::string& placement) {
        Impressions.push_back(std::to_string(int(type)) + ":" + placement);
      }};
};

}  // namespace Ostrel::Game::Testing
