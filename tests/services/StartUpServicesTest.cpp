#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "core/Context.h"
#include "core/DependencyLocator.h"
#include "platform/headless/RecordingAccountSdks.h"
#include "platform/loop/Application.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/text/Log.h"
#include "services/AppsFlyerService.h"
#include "services/DynamicFpsService.h"
#include "services/FacebookService.h"

namespace Ostrel::Game::Testing {
namespace {

using namespace Framework;
using Calls = std::vector<std::string>;

// The social SDK reports an activation once it is initialised, whether it already was or becomes so.
TEST(StartUpServicesTest, TheSocialSdkReportsAnActivationOnceInitialised) {
  struct Case {
    bool initialized, initSucceeds;
    Calls calls;
  };
  for (const Case& c :
       {Case{true, true, {"Social.ActivateApp"}}, Case{false, true, {"Social.Init", "Social.ActivateApp"}},
        Case{false, false, {"Social.Init"}}}) {
    RecordingAccountSdks sdk;
    sdk.SocialInitialized = c.initialized;
    sdk.SocialInitSucceeds = c.initSucceeds;
    GameContext context;
    FacebookService(sdk).Initialize(context);
    EXPECT_EQ(sdk.Calls(), c.calls);
  }
}

TEST(StartUpServicesTest, TheAttributionSdkGetsThePlayerAndTheAccountValuesInOrder) {
  RecordingAccountSdks sdk;
  FixedIdService ids;
  DependencyLocator<Object> locator(true);
  locator.Register(&ids);
  GameContext context;
  context.SetLocator(&locator);
  AppsFlyerService(sdk).Initialize(context);
  const std::string debug = Application::IsDebugBuild() ? "true" : "false";
  // No settings store here: the account values are empty, never made up.
  EXPECT_EQ(sdk.Calls(),
            (Calls{"Attribution.SetIsDebug(" + debug + ")", "Attribution.SetCustomerUserId(player-7)",
                   "Attribution.InitSdk(,)", "Attribution.StartSdk"}));
}

TEST(StartUpServicesTest, TheFrameRateTargetIs120WithoutVerticalSync) {
  Application::Reset();
  GameContext context;
  DynamicFpsService fps;
  fps.Initialize(context);
  EXPECT_EQ(Application::TargetFrameRate(), 120);
  EXPECT_EQ(Application::VSyncCount(), 0);
  EXPECT_EQ(fps.AvgFps, 10800);
  // The adaptation never runs unless switched on; then slow frames drop the target to 30.
  Time::Reset();
  for (int i = 0; i < 200; ++i) {
    FrameLoop::Frame(0.05f);
    fps.OnUpdate();
  }
  EXPECT_EQ(Application::TargetFrameRate(), 120);
  fps.EnableAdaptation(true);
  // One frame per second: the slow average needs some hundreds of them.
  for (int i = 0; i < 2000 && Application::TargetFrameRate() == 120; ++i) {
    FrameLoop::Frame(1.f);
    fps.OnUpdate();
  }
  EXPECT_EQ(Application::TargetFrameRate(), 30);
  EXPECT_LT(fps.AvgFps, DynamicFpsService::LOW_AVERAGE);
  Application::Reset();
  Time::Reset();
}

}  // namespace
}  // namespace Ostrel::Game::Testing
