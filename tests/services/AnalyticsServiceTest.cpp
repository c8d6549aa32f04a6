/*
 * Runs the analytics service through the Firebase provider into a recording back end and compares
 * the entries that arrive as text lines. Input comes from direct calls, from messages on the bus
 * and from the player's data, while screen times come from a wall clock the tests move by hand.
 * The provider works on its own thread, so entries are compared only after Sent() has ended the
 * service. A last test checks the provider's parameter conversion without any service.
 */
#include "services/AnalyticsService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../platform/TempDataFolder.h"
#include "AdsFixture.h"
#include "core/ChannelId.h"
#include "core/Context.h"
#include "core/DependencyLocator.h"
#include "core/Messages.h"
#include "platform/headless/RecordingAccountSdks.h"
#include "platform/headless/RecordingAnalyticsSdk.h"
#include "platform/loop/WallClock.h"
#include "platform/objects/Scene.h"
#include "platform/tasks/TaskScheduler.h"
#include "profile/User.h"
#include "services/FirebaseAnalyticsProvider.h"
#include "services/FirebaseService.h"

namespace Ostrel::Game {
namespace {

using namespace Framework;
using Entries = std::vector<std::string>;

// One entry as "Name key=value ...", text values quoted, numbers bare.
std::string Summary(const RecordingAnalyticsSdk::Entry& entry) {
  // A property carries one value and no parameters, and is written as Session_counter="5".
  if (entry.IsProperty) return entry.Name + "=\"" + entry.Value + "\"";
  std::string out = entry.Name;
  for (const AnalyticsParameter& p : entry.Parameters) {
    // The quotes show the type that reached the back end: Level_id="12" was sent as text, while a
    // number would appear bare.
    bool text = std::holds_alternative<std::string>(p.Value);
    out += " " + p.Name + "=" + (text ? "\"" : "") + ParameterText(p) + (text ? "\"" : "");
  }
  return out;
}

class AnalyticsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TaskScheduler::Reset();
    SceneManager::CreateScene("InitScene");
    Player = User::CreateUser();
    Player->Load();
    CommonUserData& data = *Player->Data.CommonData;
    // Starting the service counts this session, so 4 here becomes the 5 in PROPERTIES.
    data.SessionCounter = 4;
    data.CurrentLevelID = 9;
    data.TotalPlayTimeSeconds = 62.5f;  // a half: to the even neighbour
    // Reads Now at each call, so Advance() changes the time the service sees. The lambda holds
    // this, which is why TearDown takes it out again before the fixture is gone.
    WallClock::SetSource([this] { return Now; });
  }
  void TearDown() override {
    // The reverse of the order in Start: analytics ends first, while Firebase and the recorders
    // behind it still exist.
    Service.reset();
    Firebase.reset();
    WallClock::SetSource({});
    SceneManager::Reset();
    TaskScheduler::Reset();
  }

  // The application services as the game starts them: the back end, Firebase, then analytics on a
  // provider with its own worker thread.
  void Start(AnalyticsDependencyStatus status = AnalyticsDependencyStatus::Available, bool deferred = false) {
    // Builds fresh recorders, so a test that calls Start again begins with no entries from the
    // earlier round.
    Sdk.emplace(status, deferred);
    Crash.emplace();
    Firebase = std::make_unique<FirebaseService>(*Sdk, *Crash);
    Locator = std::make_unique<DependencyLocator<Object>>(true);
    Locator->Register(Player);
    Locator->Register(Firebase.get());
    Locator->Register(&Ids);
    Context.SetLocator(Locator.get());
    Firebase->Initialize(Context);
    Service =
        std::make_unique<AnalyticsService>(std::make_unique<FirebaseAnalyticsProvider>(Worker::Mode::Thread));
    Service->Initialize(Context);
    Service->OnStart();
  }
  // Ends the service: its worker finishes what was handed over, so all of it reached the back end.
  Entries Sent() {
    Service->DeInitialize();
    Entries out;
    for (const auto& entry : Sdk->Entries()) out.push_back(Summary(entry));
    return out;
  }
  void Advance(double seconds) {
    Now += std::chrono::duration_cast<WallClock::TimePoint::duration>(std::chrono::duration<double>(seconds));
  }

  TempDataFolder Folder;
  User* Player = nullptr;
  // A fixed moment, 50 years of 365 days after the clock's epoch, so that results do not depend on
  // when the test runs.
  WallClock::TimePoint Now = WallClock::TimePoint{} + std::chrono::hours(24 * 365 * 50);
  std::optional<RecordingAnalyticsSdk> Sdk;
  std::optional<RecordingAccountSdks> Crash;
  Testing::FixedIdService Ids;
  std::unique_ptr<DependencyLocator<Object>> Locator;
  GameContext Context;
  std::unique_ptr<FirebaseService> Firebase;
  std::unique_ptr<AnalyticsService> Service;
};

// The values SetUp gives the player as they are sent with a screen change: the session counter
// raised by one, the level as it is, and 62.5 s as 62.
const Entries PROPERTIES = {R"(Session_counter="5")", R"(User_max_level_id="9")",
                            R"(a_total_played_seconds="62")"};

TEST_F(AnalyticsServiceTest, TheFirstScreenOnlyRecordsAndTheSecondSendsTheViewOfTheFirst) {
  Start();
  EXPECT_EQ(AnalyticsService::Instance, Service.get());
  EXPECT_EQ(Sdk->UserId(), "player-7");
  Service->OnScreenChanged("MainGameScreen");
  // Expected as 7 below: the time on a screen is cut to whole seconds, not rounded to 8.
  Advance(7.9);
  Service->OnScreenChanged("SkipLevelScreen");
  Advance(3);
  Service->OnScreenChanged("SkipLevelScreen");  // replaces itself: nothing at all
  Entries expected = PROPERTIES;
  // Both real screen changes send the three properties, the second one ahead of its view. The
  // first has no earlier screen to report and sends nothing more, and the repeated screen adds
  // neither properties nor a view.
  expected.insert(expected.end(), PROPERTIES.begin(), PROPERTIES.end());
  expected.push_back(
      R"(Game_screen_view Screen_name="SkipLevelScreen" Last_screen_name="MainGameScreen" Last_screen_time="7")");
  EXPECT_EQ(Sent(), expected);
}

TEST_F(AnalyticsServiceTest, TheSessionCounterStopsAtTheLargestInt) {
  // One more would overflow a signed int, which is undefined behaviour, so the counter has to stay
  // where it is.
  Player->Data.CommonData->SessionCounter = std::numeric_limits<int>::max();
  Start();
  EXPECT_EQ(Player->Data.CommonData->SessionCounter, std::numeric_limits<int>::max());
}

TEST_F(AnalyticsServiceTest, FinishedLevelsAndImpressionsFromTheBusAreSentAsText) {
  Start();
  Messages::Publish(ChannelId::LEVEL_FINISHED, 12, true);
  Messages::Publish(ChannelId::LEVEL_FINISHED, 3, false);
  Messages::Publish(ChannelId::AD_IMPRESSION, AdType::RewardedVideo, std::string("skip_level"));
  // The text sent is spelled differently from the enum name: it goes out as interstitial.
  Messages::Publish(ChannelId::AD_IMPRESSION, AdType::Intersticial, std::string("charge_node"));
  Service->OnButtonClick("RateUsStar5");  // no event listens to buttons
  EXPECT_EQ(Sent(), (Entries{
                        R"(Level_finished Level_id="12" Level_win="True")",
                        R"(Level_finished Level_id="3" Level_win="False")",
                        R"(AdImpression ad_type="rewarded" reward_type="skip_level")",
                        R"(AdImpression ad_type="interstitial" reward_type="charge_node")",
                    }));
  // Gone from the bus with the service.
  Messages::Publish(ChannelId::LEVEL_FINISHED, 4, true);
  EXPECT_EQ(Sdk->Entries().size(), 4u);
}

TEST_F(AnalyticsServiceTest, ButtonClicksSendNothing) {
  Start();
  for (const char* name : {"RateUsStar1", "RateUsLater", "RateUsClicked"}) Service->OnButtonClick(name);
  // This also shows that Start by itself sends no properties; they wait for a screen change.
  EXPECT_EQ(Sent(), Entries{});
}

// Whatever comes before the back end is ready is lost, and with a failed check everything is.
TEST_F(AnalyticsServiceTest, NothingIsSentWhileTheBackEndIsNotInitialised) {
  struct Case {
    AnalyticsDependencyStatus status;
    Entries sent;
  };
  for (const Case& c :
       {Case{AnalyticsDependencyStatus::Unavailable, {}},
        Case{AnalyticsDependencyStatus::Available, {R"(Level_finished Level_id="2" Level_win="True")"}}}) {
    // The deferred check gives no answer until AnswerCheck(), which opens a span where the service
    // already runs but Firebase is not ready.
    Start(c.status, /*deferred=*/true);
    Service->OnScreenChanged("MainGameScreen");
    Messages::Publish(ChannelId::LEVEL_FINISHED, 1, true);
    EXPECT_FALSE(Firebase->IsInitialized());
    Sdk->AnswerCheck();
    EXPECT_EQ(Firebase->IsInitialized(), c.status == AnalyticsDependencyStatus::Available);
    Messages::Publish(ChannelId::LEVEL_FINISHED, 2, true);
    // The screen change and level 1 came before the answer and are not kept for later, so even a
    // successful check lets only level 2 through.
    EXPECT_EQ(Sent(), c.sent);
    // The crash recorder is given the user id only when the check succeeds.
    EXPECT_EQ(Crash->Calls(), c.sent.empty() ? Entries{} : Entries{"Crash.SetUserId(player-7)"});
    // Both must end before the next Start replaces the recorders and the locator they were built
    // on.
    Service.reset();
    Firebase.reset();
  }
}

TEST(FirebaseAnalyticsProviderTest, KeepsTheFirst25ParametersAndConvertsThemByKind) {
  // The shifted value needs more than 32 bits, so it shows that a 64-bit integer arrives whole.
  // Doubles and 64-bit integers keep their type, while a plain int and a bool become text.
  AnalyticsParams params{
      {"d", 1.5}, {"l", std::int64_t(1) << 40}, {"i", 7}, {"b", false}, {"s", std::string("x")}};
  for (int i = 0; i < 30; ++i) params.push_back({"p" + std::to_string(i), i});
  std::vector<AnalyticsParameter> converted = FirebaseAnalyticsProvider::Convert(params);
  ASSERT_EQ(converted.size(), 25u);
  EXPECT_EQ(std::get<double>(converted[0].Value), 1.5);
  EXPECT_EQ(std::get<std::int64_t>(converted[1].Value), std::int64_t(1) << 40);
  EXPECT_EQ(std::get<std::string>(converted[2].Value), "7");
  EXPECT_EQ(std::get<std::string>(converted[3].Value), "False");
  EXPECT_EQ(std::get<std::string>(converted[4].Value), "x");
  // The five named parameters come first, so index 24 holds p19 (5 + 19), and p20 to p29 are cut
  // off.
  EXPECT_EQ(converted[24].Name, "p19");
}

}  // namespace
}  // namespace Ostrel::Game
