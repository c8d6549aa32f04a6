/*
 * Loads the settings store with SettingsManagerBase::LoadSetting and reads it back through the
 * static accessors of SettingsManager. One test loads the assets of the source tree and accepts no
 * log line at all. The others start from the fixture's own resources and write at most one JSON
 * file, so whatever that file leaves out shows its default. A file has to be written before
 * LoadSetting, and the accessors are read after it.
 */
#include "game/SettingsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../settings/SettingsFixture.h"
#include "audio/AudioSystemSettings.h"
#include "gameplay/AIDifficultySettings.h"
#include "graph/GeneralSettings.h"
#include "gui/ScreenSettings.h"
#include "levels/LevelSettings.h"
#include "platform/text/Log.h"
#include "services/AdsSettings.h"
#include "services/AppsFlyerSettings.h"
#include "services/NotificationsSettings.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;

namespace {

class SettingsManagerTest : public ::testing::Test {
 protected:
  // Declared before the registration, so it is built first and destroyed last: the registration
  // comes and goes while the resources exist.
  TempResources Files;
  StoreTypeRegistration<SettingsManager> Registration;
};

TEST_F(SettingsManagerTest, ShippedResourcesLoadWithoutErrors) {
  AssetDatabase::SetRoot(std::filesystem::path(KORVANE_SOURCE_DIR) / "assets");
  // Made before the load, so that messages logged during it are recorded.
  RecordingLogSink log;
  SettingsManagerBase* store = SettingsManagerBase::LoadSetting(0, false);
  ASSERT_NE(store, nullptr);
  // No filter by level: an information line fails the test as well. Each line is a failure of its
  // own, so one run shows them all.
  for (const LogLine& line : log.Lines()) ADD_FAILURE() << line.text;

  ASSERT_NE(SettingsManager::GeneralSettings(), nullptr);
  const GeneralSettings& general = *SettingsManager::GeneralSettings();
  EXPECT_FALSE(general.PackageName.empty());
  EXPECT_EQ(general.StoreUrl(), general.StoreUrlBase + general.PackageName);
  EXPECT_NE(SettingsManager::AppsFlyerSettings(), nullptr);
  EXPECT_NE(SettingsManager::AudioSettings(), nullptr);
  EXPECT_NE(SettingsManager::NotificationsSettings(), nullptr);
  ASSERT_NE(SettingsManager::DifficultySettings(), nullptr);
  EXPECT_FALSE(SettingsManager::DifficultySettings()->DifficultyLevels.empty());
  EXPECT_NE(SettingsManager::LevelSettings(), nullptr);
  ASSERT_NE(SettingsManager::AdsSettings(), nullptr);
  // Account keys ship empty: the services read that as "not configured".
  EXPECT_TRUE(SettingsManager::AdsSettings()->AppLovinSdkKey.empty());

  // The screen settings are the screen loader's source, found under its interface too.
  ScreenSettings* screens = SettingsManager::ScreenSettings();
  ASSERT_NE(screens, nullptr);
  EXPECT_EQ(SettingsManagerBase::Get<ScreenSettings>(), screens);
  // The comparison converts screens to the interface pointer first, so it tests for the same
  // object even if the interface part sits at another address.
  EXPECT_EQ(SettingsManagerBase::Get<IScreenSettingsLoader>(), screens);
  EXPECT_EQ(SettingsManagerBase::Get<AudioSystemSettings>(), SettingsManager::AudioSettings());
}

// Nothing is written to Files, so the load logs an error and still returns a usable store with all
// its children.
TEST_F(SettingsManagerTest, MissingResourcesGiveTheFieldDefaults) {
  RecordingLogSink log;
  ASSERT_NE(SettingsManagerBase::LoadSetting(0, false), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SettingsManager asset doesn't exist! Creating new!"));
  // Vectors compare element by element, so the order of the children counts as well as their
  // names. "Music" is the audio settings' entry, the name its resource file carries in the audio
  // test.
  EXPECT_EQ(SettingsManagerBase::Instance()->GetChildren(),
            (std::vector<std::string>{"GeneralSettings", "ScreenSettings", "AppsFlyerSettings", "Music",
                                      "Notifications", "AgentSettingsCollection", "LevelSettings",
                                      "AIDifficultySettings", "Ads", "DebugSettings"}));

  const GeneralSettings& general = *SettingsManager::GeneralSettings();
  EXPECT_EQ(general.ShowRateUsFromLevel, 5);
  EXPECT_EQ(general.StartNodeChargeEnergy, 40);
  EXPECT_EQ(general.GameSpeedModifier, 1.f);
  EXPECT_EQ(general.StoreUrl(), general.StoreUrlBase);  // no package name: the prefix alone
  EXPECT_EQ(general.StoreUrlBase, "https://play.google.com/store/apps/details?id=");

  const AIDifficultySettings& difficulty = *SettingsManager::DifficultySettings();
  EXPECT_EQ(difficulty.ReactionSpeedModifier, (std::pair<float, float>{1, 1}));
  EXPECT_EQ(difficulty.EnemyEnergyGenerationModifier, (std::pair<float, float>{1, 1}));
  EXPECT_EQ(difficulty.AIRandomizationModifier, (std::pair<float, float>{1, 1}));
  AIDifficultyLevel level;
  // The f matters, as EXPECT_EQ compares exactly: the float nearest to 0.1 is not equal to the
  // double 0.1.
  EXPECT_EQ(level.ModifierChange, 0.1f);

  const AdsSettings& ads = *SettingsManager::AdsSettings();
  EXPECT_TRUE(ads.AdsEnabled);
  EXPECT_TRUE(ads.RewardedVideoEnabled);
  EXPECT_FALSE(ads.SetTestDevice);
  EXPECT_TRUE(ads.TestDeviceAdvertisingId.empty());

  const LevelGeneratorSetup& endless = SettingsManager::LevelSettings()->FinalInfiniteGeneratorSetup;
  EXPECT_EQ(endless.Difficulty, (std::pair<int, int>{-1, 1}));
  EXPECT_EQ(endless.SizeXFromTo, (std::pair<int, int>{3, 10}));
  EXPECT_EQ(endless.SizeYFromTo, (std::pair<int, int>{5, 20}));
  EXPECT_EQ(endless.StepSize, 2.f);
  EXPECT_EQ(endless.MaxEdgeLength, 1);
  EXPECT_EQ(endless.MaxUnmixedRoots, 1);
  EXPECT_TRUE(SettingsManager::LevelSettings()->LevelConfigs.empty());

  // The accessors read null once the store is gone.
  SettingsManagerBase::Unload();
  // The references taken above (general, difficulty, ads, endless) belong to the unloaded store;
  // read nothing through them from here on.
  EXPECT_EQ(SettingsManager::GeneralSettings(), nullptr);
}

// The keys in the file are not always the class names asked for: the entry "MainMenuScreen"
// answers for MainGameScreen, and "SuperChargeStartNodeScreen" for ChargeStartNodeScreen.
TEST_F(SettingsManagerTest, ScreenTemplatesByScreenClass) {
  Files.Write("Settings/ScreenSettings", R"({"DebugScreen": "debug", "MainMenuScreen": "main",
                                             "SuperChargeStartNodeScreen": "charge"})");
  ASSERT_NE(SettingsManagerBase::LoadSetting(0, false), nullptr);
  const ScreenSettings& screens = *SettingsManager::ScreenSettings();
  struct Case {
    const char* screenClass;
    const char* reference;  // nullptr: the class has no entry
  };
  // Three outcomes are told apart: a reference from the file, an empty string for a known screen
  // that the file does not mention (ExitScreen), and null. DebugScreen gives null although the
  // file has a key of that name.
  const Case cases[] = {
      {"MainGameScreen", "main"}, {"ChargeStartNodeScreen", "charge"},
      {"ExitScreen", ""},         {"ServiceKeyView", ""},
      {"DebugScreen", nullptr},   {"NoSuchScreen", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenClass);
    const std::string* reference = screens.GetScreenAsset(c.screenClass);
    if (!c.reference) {
      EXPECT_EQ(reference, nullptr);
    } else {
      ASSERT_NE(reference, nullptr);
      EXPECT_EQ(*reference, c.reference);
    }
  }
}

TEST_F(SettingsManagerTest, AudioEntriesAreFoundByNumber) {
  Files.Write("Settings/Music", R"({
    "m_Actions": [{"m_ID": 4, "Name": "win", "AudioClip": {"m_AudioClipId": 9}}, {"m_ID": 7, "Name": "lose"}],
    "m_AudioClips": [{"m_ID": 9, "Name": "fanfare", "AudioClipSource": "Audio/fanfare.ogg"}],
    "m_Playlists": [{"m_ID": 1, "Name": "music", "m_AudioClips": [{"m_AudioClipId": 9}]}]})");
  ASSERT_NE(SettingsManagerBase::LoadSetting(0, false), nullptr);
  const AudioSystemSettings& audio = *SettingsManager::AudioSettings();
  // Number 7 is the second action in the list and 5 is no action's number, so a lookup by position
  // would not pass.
  ASSERT_NE(audio.GetAction(7), nullptr);
  EXPECT_EQ(audio.GetAction(7)->Name, "lose");
  EXPECT_EQ(audio.GetAction(5), nullptr);
  // Pointers are compared: the playlist entry holds only the number 9 and resolves to the very
  // clip object the settings own.
  EXPECT_EQ(audio.GetPlaylist(1)->m_AudioClips.at(0).GetSettings(), audio.GetAudioCLip(9));

  // Resolving takes no store argument, so the store must be loaded by now. Number 4 leads to the
  // action "win", whose clip number 9 leads to "fanfare"; a default id holds -1 and resolves to
  // null.
  AudioActionSettingsId win{4}, none;
  ASSERT_NE(win.GetSettings(), nullptr);
  EXPECT_EQ(win.GetSettings()->AudioClip.GetSettings()->Name, "fanfare");
  EXPECT_EQ(none.GetId(), -1);
  EXPECT_EQ(none.GetSettings(), nullptr);
}

}  // namespace
