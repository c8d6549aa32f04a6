/*
 * Drives the ads service against a recording SDK whose events the tests fire by hand, then checks
 * the calls the SDK received, the callbacks collected in Ran and the impressions seen on the
 * message bus. The service creates its rewarded unit when the SDK answers its start-up. From then
 * on the result of a request is held until the service's next update, so the tests fire an event,
 * check that nothing has run yet, and advance a frame. Loading the next video does not wait for
 * that update; it happens inside the SDK event.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AdsFixture.h"
#include "gui/GameScreenHolder.h"
#include "gui/ScreenHolderSetUp.h"
#include "platform/headless/RecordingRewardedVideoSdk.h"
#include "platform/objects/Scene.h"
#include "platform/sdk/RewardedVideoSdk.h"
#include "platform/text/Log.h"
#include "services/ApplovinAdRewardedVideo.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;
using namespace Ostrel::Game::Testing;

namespace {

class AdsServiceTest : public AdsFixture {
 protected:
  // Started and initialised by the SDK, with a video loaded or not.
  void StartReady(bool videoReady) {
    Start(Sdk);
    Sdk.FireInitialized(true);
    Sdk.SetReady(videoReady);
    // Drops the start-up calls and the first load, so that Calls() and Loads() show only what the
    // test itself causes.
    Sdk.ClearCalls();
  }
  // Matches the unit id in ADS_SETTINGS, so it stays 0 for a service started with another unit.
  int Loads() const { return Sdk.CountOf("LoadRewardedAd(unit-from-settings)"); }

  RecordingRewardedVideoSdk Sdk;
};

TEST_F(AdsServiceTest, StartsTheSdkWithTheAccountValuesOfTheSettings) {
  struct Case {
    const char* settings;
    bool sdkSuccess;
    std::vector<std::string> calls;
    const char* logLine;
  };
  // The vectors are compared in order, so every value must be set before InitializeSdk(). Only the
  // second case switches the test device on, and only there is the advertising id call expected,
  // after the user id.
  const Case cases[] = {
      {ADS_SETTINGS,
       false,
       {"SetSdkInitializedCallback(set)", "SetSdkKey(key-from-settings)", "SetUserId(player-7)",
        "InitializeSdk()"},
       "#### InitAppLovin, IsSuccessfullyInitialized: False"},
      {R"({"AppLovinSdkKey": "k2", "RewardedAdUnitId": "u2", "SetTestDevice": true,
           "TestDeviceAdvertisingId": "0f8fad5b-d9cb-469f-a165-70867728950e"})",
       true,
       {"SetSdkInitializedCallback(set)", "SetSdkKey(k2)", "SetUserId(player-7)",
        "SetTestDeviceAdvertisingIdentifiers(player-7,0f8fad5b-d9cb-469f-a165-70867728950e)",
        "InitializeSdk()"},
       "#### InitAppLovin, IsSuccessfullyInitialized: True"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    RecordingRewardedVideoSdk sdk;
    Start(sdk, c.settings);
    EXPECT_EQ(sdk.Calls(), c.calls);
    EXPECT_FALSE(Ads->IsInitialized());
    EXPECT_EQ(Ads->RewardedVideo(), nullptr);

    // Created after Start, so the single line expected below comes from the SDK's answer alone.
    RecordingLogSink log;
    sdk.FireInitialized(c.sdkSuccess);
    // Initialised even when the SDK reported failure; the unit loads its first video at once.
    EXPECT_TRUE(Ads->IsInitialized());
    EXPECT_NE(Ads->RewardedVideo(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, c.logLine);
    EXPECT_EQ(sdk.Calls().back(),
              "LoadRewardedAd(" + std::string(c.sdkSuccess ? "u2" : "unit-from-settings") + ")");
    EXPECT_EQ(sdk.ListenerCount(), 1);

    // The service must end while this pass's local sdk still exists; the two checks show that it
    // takes its listener and its start-up callback away with it.
    Ads.reset();
    EXPECT_EQ(sdk.ListenerCount(), 0);
    EXPECT_FALSE(sdk.HasInitializedCallback());
    SettingsManagerBase::Unload();
  }
}

TEST_F(AdsServiceTest, SwitchedOffAdsRunNeitherCallbackAndMakeNoUnit) {
  // Either switch alone is enough. The request is then dropped without a word, unlike a request
  // that finds no video, which runs the fail callback.
  for (const char* settings : {R"({"AdsEnabled": false})", R"({"RewardedVideoEnabled": false})"}) {
    SCOPED_TRACE(settings);
    RecordingRewardedVideoSdk sdk;
    Start(sdk, settings);
    EXPECT_FALSE(Ads->RewardedVideoEnabled());
    Show();  // before the SDK answered
    sdk.FireInitialized(true);
    EXPECT_EQ(Ads->RewardedVideo(), nullptr);
    EXPECT_EQ(sdk.CountOf("LoadRewardedAd()"), 0);
    Show();
    Frames(3);
    EXPECT_TRUE(Ran.empty());
    Ads.reset();
    SettingsManagerBase::Unload();
  }
}

TEST_F(AdsServiceTest, BeforeTheSdkAnswersTheFailureRunsInsideTheRequest) {
  Start(Sdk);
  EXPECT_TRUE(Ads->RewardedVideoEnabled());
  Show();
  // No frame has run since Show(), so the callback was called from within ShowRewarded. Later
  // failures wait for the update instead.
  EXPECT_EQ(Ran, std::vector<std::string>{"fail"});
  // Without callbacks nothing happens at all.
  Ads->ShowRewarded(nullptr, nullptr, nullptr, RewardedPlacements::skip_level);
  Frames(2);
  EXPECT_EQ(Ran, std::vector<std::string>{"fail"});
  // The request was refused without asking the SDK whether a video is ready.
  EXPECT_EQ(Sdk.CountOf("IsRewardedAdReady(unit-from-settings)"), 0);
}

TEST_F(AdsServiceTest, NoVideoReadyFailsInTheNextUpdate) {
  StartReady(false);
  Show();
  EXPECT_TRUE(Ran.empty());
  EXPECT_EQ(Sdk.CountOf("ShowRewardedAd(unit-from-settings)"), 0);
  Frame();
  EXPECT_EQ(Ran, std::vector<std::string>{"fail"});
  EXPECT_TRUE(Impressions.empty());
}

TEST_F(AdsServiceTest, AWatchedVideoRewardsOnceInTheNextUpdate) {
  StartReady(true);
  Show(RewardedPlacements::skip_level);
  EXPECT_EQ(Sdk.Calls(), (std::vector<std::string>{"IsRewardedAdReady(unit-from-settings)",
                                                   "ShowRewardedAd(unit-from-settings)"}));
  // Published when the show is requested, before the SDK reports the video as displayed. The 1 is
  // the ad type as the fixture's listener prints it, cast to int.
  EXPECT_EQ(Impressions, std::vector<std::string>{"1:skip_level"});
  Sdk.FireDisplayed();
  Sdk.FireRewardReceived();
  EXPECT_TRUE(Ran.empty());
  Frame();
  EXPECT_EQ(Ran, std::vector<std::string>{"reward"});
  // Closing afterwards loads the next video; the reward is not delivered twice.
  Sdk.FireRewardReceived();
  Sdk.FireHidden();
  EXPECT_EQ(Loads(), 1);
  Frames(2);
  EXPECT_EQ(Ran, std::vector<std::string>{"reward"});
}

TEST_F(AdsServiceTest, ClosingEarlyRunsNothingAndLoadsTheNextVideo) {
  StartReady(true);
  Show();
  Sdk.FireDisplayed();
  Sdk.FireHidden();
  EXPECT_EQ(Loads(), 1);
  Frames(3);
  // Show() also passed a cancel callback, and that one does not run either.
  EXPECT_TRUE(Ran.empty());
}

TEST_F(AdsServiceTest, AFailedDisplayReloadsAndFailsInTheNextUpdate) {
  StartReady(true);
  Show();
  Sdk.FireDisplayFailed();
  // The reload is made inside the failure event, while the fail callback still waits for the
  // update.
  EXPECT_EQ(Loads(), 1);
  EXPECT_TRUE(Ran.empty());
  Frame();
  EXPECT_EQ(Ran, std::vector<std::string>{"fail"});
  // The failed request's reward callback is gone: a stray reward event grants nothing.
  Sdk.FireRewardReceived();
  Frames(2);
  EXPECT_EQ(Ran, std::vector<std::string>{"fail"});
}

TEST_F(AdsServiceTest, ANewRequestReplacesTheCallbacksOfAnEarlierOne) {
  StartReady(true);
  Ads->ShowRewarded(Note("first reward"), Note("first fail"), nullptr, RewardedPlacements::charge_node);
  // Makes a video available to the second request, whatever the first show did to the ready state.
  Sdk.SetReady(true);
  Ads->ShowRewarded(Note("second reward"), Note("second fail"), nullptr, RewardedPlacements::charge_node);
  Sdk.FireRewardReceived();
  Frame();
  // The first request gets neither its reward nor a failure; its callbacks are simply dropped.
  EXPECT_EQ(Ran, std::vector<std::string>{"second reward"});
}

TEST_F(AdsServiceTest, TheDevelopmentEnvironmentGrantsOnTheNextFrameWithoutAVideo) {
  StartReady(false);
  Application::SetDevelopmentEnvironment(true);
  Show();
  EXPECT_TRUE(Ran.empty());
  Frame();
  EXPECT_EQ(Ran, std::vector<std::string>{"reward"});
  // The SDK is not even asked for readiness, and as no video is shown, no impression is published.
  EXPECT_TRUE(Sdk.Calls().empty());
  EXPECT_TRUE(Impressions.empty());
}

TEST_F(AdsServiceTest, EventsFromAnotherThreadAreDeliveredOnTheMainThreadInTheNextUpdate) {
  Start(Sdk);
  // Joining at once means the event is over before the next check, so these cases differ from the
  // others in thread and not in timing.
  std::thread([&] { Sdk.FireInitialized(true); }).join();
  EXPECT_TRUE(Ads->IsInitialized());

  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> threads;
  auto noteThread = [&](std::string what) {
    // Copies what, a parameter that is gone when the callback runs; the vector and the main
    // thread's id are locals of the test and may be held by reference.
    return [&, what] {
      threads.push_back(what + (std::this_thread::get_id() == mainThread ? ":main" : ":other"));
    };
  };
  Sdk.SetReady(true);
  Ads->ShowRewarded(noteThread("reward"), noteThread("fail"), nullptr, RewardedPlacements::charge_node);
  std::thread([&] { Sdk.FireRewardReceived(); }).join();
  EXPECT_TRUE(threads.empty());
  Frame();

  Sdk.SetReady(true);
  Ads->ShowRewarded(noteThread("reward"), noteThread("fail"), nullptr, RewardedPlacements::charge_node);
  std::thread([&] { Sdk.FireDisplayFailed(); }).join();
  // Still only the reward of the first request: the failure was reported by a finished thread but
  // waits for the update.
  EXPECT_EQ(threads.size(), 1u);
  Frame();
  EXPECT_EQ(threads, (std::vector<std::string>{"reward:main", "fail:main"}));
}

TEST_F(AdsServiceTest, FailedLoadsRetryAfterDoublingRealTimeUpToSixtyFourSeconds) {
  StartReady(false);
  // Each failure is reported between frames; the wait is measured from the last frame before it.
  auto waitForReload = [&]() {
    // The clock is moved by Frame(), 0.25 s at a time, and quarters are exact in binary, so waits
    // can be compared for equality: 2 s is 8 frames. The limit of 200 s lies well above the
    // longest wait and ends the loop if no reload comes.
    const double failedAt = Time::RealtimeSinceStartup();
    const int loads = Loads();
    Sdk.FireLoadFailed();
    while (Loads() == loads && Time::RealtimeSinceStartup() - failedAt < 200) Frame();
    return Time::RealtimeSinceStartup() - failedAt;
  };
  Frame();
  std::vector<double> waits;
  for (int i = 0; i < 8; ++i) waits.push_back(waitForReload());
  // Two to the power of the failures in a row, with the exponent held at 6: the sixth failure
  // waits 64 s, and so do the seventh and eighth.
  EXPECT_EQ(waits, (std::vector<double>{2, 4, 8, 16, 32, 64, 64, 64}));
  EXPECT_EQ(Loads(), 8);

  // A load starts the sequence over; time passing alone starts nothing.
  Sdk.FireLoaded();
  EXPECT_EQ(static_cast<ApplovinAdRewardedVideo*>(Ads->RewardedVideo())->RetryAttempt(), 0);
  // 400 frames are 100 s, longer than the longest wait, so a retry left over from before the load
  // would show up here.
  Frames(400);
  EXPECT_EQ(Loads(), 8);
  EXPECT_EQ(waitForReload(), 2);
  EXPECT_EQ(waitForReload(), 4);
}

TEST_F(AdsServiceTest, ServesTheInstalledProviderAndWithoutOneEveryRequestFails) {
  {
    RecordingRewardedVideoSdk other;
    // Used for the settings, the locator and the context; its service is replaced below by one
    // that is given no SDK and takes the installed one.
    Start(other);
    ScopedRewardedVideoSdk installed(Sdk);
    Ads = std::make_unique<AdsService>();
    Ads->Initialize(Context);
    EXPECT_EQ(Sdk.CountOf("InitializeSdk()"), 1);
  }
  // The scoped installation ended with the block, so this service finds no installed provider.
  Ads = std::make_unique<AdsService>();
  Ads->Initialize(Context);
  Frame();  // the stand-in answers its start-up on the next frame
  ASSERT_TRUE(Ads->IsInitialized());
  Show();
  Frame();
  EXPECT_EQ(Ran, std::vector<std::string>{"fail"});
  EXPECT_TRUE(Impressions.empty());
}

TEST_F(AdsServiceTest, ABannerStripRaisesTheScreensAndIsGivenBack) {
  auto* holder =
      BuildScreenHolder<GameScreenHolder>("GameScreenHolder", *SceneManager::CreateScene("MainScene"));
  // Registered before Start, so the service can find the holder from its Initialize on.
  Locator.Register(holder);
  Start(Sdk);
  RectTransform* screens = holder->GetTransform();
  for (float strip : {250.f, 0.f}) {
    Ads->RefreshCanvas(strip);
    // With a strip of 250 on a height of 1920 the screens start at 250 and are 1670 high, while
    // the background covers the 250 below them. A strip of 0 gives the full height back.
    EXPECT_EQ(screens->GetRect().y, strip);
    EXPECT_EQ(screens->GetRect().height, 1920 - strip);
    EXPECT_EQ(holder->m_BannerBackground->GetRect().height, strip);
    EXPECT_EQ(holder->m_BannerBackground->GetRect().y, 0);
  }
}

}  // namespace
