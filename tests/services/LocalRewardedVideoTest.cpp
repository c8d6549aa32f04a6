/*
 * Runs rewarded requests through the SDK that plays a local clip and checks what follows from
 * watching it, closing it, pressing the back key or a failure set in the options. The usual path
 * is StartLocal, frames until Ready(), Show(), then frames until the clip is gone. A frame is 0.25
 * s, so a load of 1 s takes about 4 frames and a clip of 3 s about 12; the tighter frame limits
 * sit just above these.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/input/Input.h"
#include "platform/objects/SceneObject.h"
#include "platform/sdk/LocalRewardedClip.h"
#include "platform/sdk/LocalRewardedVideoSdk.h"
#include "platform/ui/ScriptedUiInput.h"
#include "platform/ui/Text.h"
#include "services/ApplovinAdRewardedVideo.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;
using namespace Ostrel::Game::Testing;

namespace {

// Reads the back key every frame, as the screen holders do.
class BackKeyReader final : public Component {
  OSTREL_KEYS(BackKeyReader, Component)

 public:
  int Presses = 0;

 protected:
  void Update() override { Presses += Input::BackKeyDown(); }
};

class LocalRewardedVideoTest : public AdsFixture {
 protected:
  void StartLocal(LocalRewardedVideoOptions options) {
    // Both durations are overwritten, so a test's options matter only for their failure switches.
    options.LoadSeconds = 1;
    options.ClipSeconds = 3;
    Sdk = std::make_unique<LocalRewardedVideoSdk>(options);
    Start(*Sdk);
    Frame();  // the SDK answers its start-up on the next frame
    ASSERT_TRUE(Ads->IsInitialized());
  }
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 100) {
    // Tests done before each frame, so nothing runs if it already holds; the last call tells
    // success from running out of frames.
    for (int i = 0; i < maxFrames && !done(); ++i) Frame();
    return done();
  }
  bool Ready() { return Sdk->IsRewardedAdReady("unit-from-settings"); }

  void TearDown() override {
    // Ends the service first, as it was built on Sdk, which may go only afterwards.
    AdsFixture::TearDown();
    Sdk.reset();
  }

  std::unique_ptr<LocalRewardedVideoSdk> Sdk;
};

TEST_F(LocalRewardedVideoTest, WatchingTheClipToTheEndRewardsAndClosingEarlyDoesNot) {
  StartLocal({});
  Show();  // nothing loaded yet
  Frame();
  EXPECT_EQ(Ran, std::vector<std::string>{"fail"});
  ASSERT_TRUE(RunUntil([&] { return Ready(); }));

  Show();
  ASSERT_NE(Sdk->Clip(), nullptr);
  EXPECT_EQ(Impressions, std::vector<std::string>{"1:charge_node"});
  EXPECT_EQ(Sdk->Clip()->Countdown()->GetText(), "Reward in 3");
  Frames(2);
  EXPECT_EQ(Sdk->Clip()->Countdown()->GetText(), "Reward in 3");  // 2.5 s left, shown rounded up
  ASSERT_TRUE(ScriptedUiInput::Click("RewardedVideo/CloseButton"));
  EXPECT_EQ(Sdk->Clip(), nullptr);
  Frames(2);
  EXPECT_EQ(ScriptedUiInput::Find("RewardedVideo"), nullptr);
  EXPECT_EQ(Ran, std::vector<std::string>{"fail"});

  // The next video was asked for when the clip closed.
  ASSERT_TRUE(RunUntil([&] { return Ready(); }, 5));
  Show();
  ASSERT_NE(Sdk->Clip(), nullptr);
  // 13 frames are 3.25 s, one frame more than the clip needs.
  ASSERT_TRUE(RunUntil([&] { return Sdk->Clip() == nullptr; }, 13));
  Frame();
  EXPECT_EQ(Ran, (std::vector<std::string>{"fail", "reward"}));
  EXPECT_TRUE(RunUntil([&] { return Ready(); }, 5));
}

TEST_F(LocalRewardedVideoTest, TheBackKeyDuringTheClipClosesOnlyTheClip) {
  StartLocal({});
  ASSERT_TRUE(RunUntil([&] { return Ready(); }));
  auto* screens = SceneObject::Create("Screens")->AddComponent<BackKeyReader>();
  ScriptedInput keys;
  Show();
  ASSERT_NE(Sdk->Clip(), nullptr);
  keys.BackKey(Time::FrameCount() + 1);
  Frame();
  EXPECT_EQ(Sdk->Clip(), nullptr);
  // The press that closes the clip is kept from other readers in the same frame.
  EXPECT_EQ(screens->Presses, 0);
  Frame();
  EXPECT_TRUE(Ran.empty());  // closed early: no reward

  // With the clip gone the screens hear the back key again.
  keys.BackKey(Time::FrameCount() + 1);
  Frame();
  EXPECT_EQ(screens->Presses, 1);
  // The fixture's TearDown resets UiInput but not Input, so it is done here.
  Input::Reset();
}

TEST_F(LocalRewardedVideoTest, WithoutFillLoadsKeepFailingAndRequestsFail) {
  StartLocal({.NoFill = true});
  auto* unit = static_cast<ApplovinAdRewardedVideo*>(Ads->RewardedVideo());
  // The first load fails after 1 s; the retry waits 2 s and needs 1 s to fail again, about 16
  // frames in all.
  ASSERT_TRUE(RunUntil([&] { return unit->RetryAttempt() == 2; }, 20));  // 1 s, then 2 s later
  EXPECT_FALSE(Ready());
  Show();
  Frame();
  EXPECT_EQ(Ran, std::vector<std::string>{"fail"});
  EXPECT_EQ(Sdk->Clip(), nullptr);
}

TEST_F(LocalRewardedVideoTest, FailingOnDisplayFailsTheRequestAndLoadsAgain) {
  StartLocal({.FailOnDisplay = true});
  ASSERT_TRUE(RunUntil([&] { return Ready(); }));
  Show();
  EXPECT_EQ(Sdk->Clip(), nullptr);
  // The failed display used up the loaded video, and the reload needs its own second.
  EXPECT_FALSE(Ready());
  Frame();
  EXPECT_EQ(Ran, std::vector<std::string>{"fail"});
  EXPECT_TRUE(RunUntil([&] { return Ready(); }, 5));
}

}  // namespace
