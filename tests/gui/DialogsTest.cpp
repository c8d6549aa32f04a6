/*
 * Works the options, exit and rating dialogs over the match screen by clicking their controls and
 * reading back labels, visibility, saved data and close states. Open shows a dialog through the
 * screen holder and runs until it is up; Press clicks and then runs frames until the screens are
 * idle, so checks see the finished result. The audio service is created here and handed to the
 * match as an extra service. The quit request and the language tables are global, so the fixture
 * resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MatchFlowFixture.h"
#include "gameaudio/AudioService.h"
#include "gui/DialogTemplates.h"
#include "gui/ExitScreen.h"
#include "gui/OptionsScreen.h"
#include "gui/RateUsScreen.h"
#include "gui/UiBuilder.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/loop/Application.h"
#include "platform/text/Localization.h"
#include "platform/ui/Dropdown.h"

namespace Ostrel::Game::Testing {
namespace {

using Framework::SceneObject;

class DialogsTest : public MatchFlowTest {
 protected:
  static constexpr const char* OPTIONS = "Screens/OptionsScreen/Dialog/";
  static constexpr const char* RATE = "Screens/RateUsScreen/Dialog/";
  static constexpr const char* EXIT = "Screens/ExitScreen/Dialog/";

  DialogsTest() {
    DialogTemplates::Register();
    Framework::Application::Reset();
    Framework::Localization::Reload();
    // The switches write their state into the same profile that Stored reads back, so the service
    // has to be bound to it before a screen is shown.
    Audio.Use(Profile, nullptr);
    ExtraServices = {&Audio};
  }
  ~DialogsTest() override {
    Framework::Application::Reset();
    Framework::Localization::Reload();
  }

  void Settle() {
    Harness->RunFrames(1);
    Harness->RunUntilIdle();
    Harness->RunFrames(1);
  }
  bool Press(const std::string& path) {
    bool reached = Harness->Click(path);
    Settle();
    return reached;
  }
  // Finds the label within a button, also while it is inactive. A missing object gives a marker
  // text instead of a crash, so the comparison fails with a readable message.
  std::string TextOf(const std::string& path) const {
    SceneObject* object = Framework::ScriptedUiInput::Find(path);
    return object ? object->GetComponentInChildren<Framework::Text>(true)->GetText() : "<none>";
  }
  bool Visible(const std::string& path) const {
    SceneObject* object = Framework::ScriptedUiInput::Find(path);
    return object && object->ActiveInHierarchy();
  }
  std::string Top() const { return Harness->VisibleNames().back(); }
  // Shows the screen and runs until it is up, plus one frame for its layout. The screen returned
  // belongs to the holder.
  template <class TScreen>
  TScreen* Open(const Framework::ScreenId<TScreen>& id) {
    TScreen* screen = Harness->RunUntilShown(Holder->Show(id));
    Harness->RunFrames(1);
    return screen;
  }

  AudioService Audio;
};

TEST_F(DialogsTest, TheOptionsButtonShowsOnceTheFirstLevelIsWonAndOpensTheOptions) {
  Data().CurrentLevelID = 0;
  Show();
  EXPECT_FALSE(Shown("Top/OptionsButton"));
  // The match screen is closed and shown anew, so the second check looks at a screen that was set
  // up with level 1.
  Harness->RunUntilDone(Holder->Close(Framework::KeyOf<MainGameScreen>()));
  Data().CurrentLevelID = 1;
  Show();
  ASSERT_TRUE(Shown("Top/OptionsButton"));
  ASSERT_TRUE(Click("Top/OptionsButton"));
  Settle();
  EXPECT_EQ(Top(), "OptionsScreen");
  // Not a tester (and no debug-key service here): no debug button.
  EXPECT_FALSE(Visible(std::string(OPTIONS) + "DebugButton"));
}

TEST_F(DialogsTest, TheSwitchesMuteThroughTheAudioServiceAndSayWhatThePlayerHears) {
  Data().CurrentLevelID = 1;
  Show();
  Open(OptionsScreen::ID);
  const std::string music = std::string(OPTIONS) + "MusicButton";
  const std::string sound = std::string(OPTIONS) + "SoundButton";
  EXPECT_EQ(TextOf(music), "Music: on");
  EXPECT_EQ(TextOf(sound), "Sound: on");
  ASSERT_TRUE(Press(music));
  EXPECT_TRUE(Audio.MusicMuted());
  EXPECT_TRUE(Stored().AudioMuteAll);  // written at once
  // Despite its name, AudioMuteAll holds the music switch alone: the sound flag is still false
  // here. The labels state the opposite of the flags, so a mute flag of true reads "off".
  EXPECT_FALSE(Stored().SoundsMuteAll);
  EXPECT_EQ(TextOf(music), "Music: off");
  ASSERT_TRUE(Press(sound));
  EXPECT_TRUE(Stored().SoundsMuteAll);
  EXPECT_EQ(TextOf(sound), "Sound: off");
  ASSERT_TRUE(Press(music));
  EXPECT_FALSE(Stored().AudioMuteAll);
  EXPECT_EQ(TextOf(music), "Music: on");
  // Reopened, the dialog shows the stored state.
  Harness->RunUntilDone(Holder->Close(Framework::KeyOf<OptionsScreen>()));
  Open(OptionsScreen::ID);
  EXPECT_EQ(TextOf(sound), "Sound: off");
}

TEST_F(DialogsTest, TheLanguageListIsTheEnabledLanguagesAndSwitchesTheLabelsAtOnce) {
  // The shipped tables beside the test's settings.
  std::filesystem::copy(std::filesystem::path(KORVANE_SOURCE_DIR) / "assets/Localization",
                        Framework::AssetDatabase::Root() / "Localization");
  // The tables were copied after the fixture had loaded its own, so they take effect only with
  // this reload.
  Framework::Localization::Reload();
  ASSERT_TRUE(Framework::Localization::SetCurrentLanguage("en"));
  Data().CurrentLevelID = 1;
  Show();
  OptionsScreen* options = Open(OptionsScreen::ID);
  ASSERT_NE(options, nullptr);
  auto* dropdown = Framework::ScriptedUiInput::Find(std::string(OPTIONS) + "LanguageDropdown")
                       ->GetComponent<Framework::Dropdown>();
  EXPECT_EQ(dropdown->Options, (std::vector<std::string>{"English", "Deutsch", "Español", "Русский"}));
  // Names and codes stand in the same order, so a dropdown index picks the code at that place:
  // index 3 shows "Русский" and selects "ru".
  EXPECT_EQ(options->GetSupportedLanguages(), (std::vector<std::string>{"en", "de", "es", "ru"}));
  EXPECT_EQ(dropdown->Value(), 0);
  struct Case {
    int index;
    const char* language;
    const char* play;
    const char* music;
  } cases[] = {{1, "de", "START", "Musik: an"},
               {3, "ru", "ИГРАТЬ", "Музыка: вкл."},
               {2, "es", "JUGAR", "Música: sí"},
               {0, "en", "PLAY", "Music: on"}};
  // The last case returns to English, which the check after the loop relies on. The play button
  // belongs to the match screen behind the dialog, so its text shows that labels outside the
  // dialog switch too.
  for (const Case& c : cases) {
    dropdown->SetValue(c.index);
    EXPECT_EQ(options->GetCurrentLanguage(), c.language);
    EXPECT_EQ(TextOf(std::string(SCREEN) + "Bottom/PausePanel/PlayButton"), c.play) << c.language;
    EXPECT_EQ(TextOf(std::string(OPTIONS) + "MusicButton"), c.music) << c.language;
    EXPECT_EQ(Framework::Preferences::GetString(Framework::Localization::LANGUAGE_KEY), c.language);
  }
  // A language the package lacks changes nothing; a region is ignored.
  options->ChangeLanguage("pt");
  EXPECT_EQ(options->GetCurrentLanguage(), "en");
  // The part after the underscore is dropped, so "de_CH" selects "de".
  options->ChangeLanguage("de_CH");
  EXPECT_EQ(options->GetCurrentLanguage(), "de");
}

TEST_F(DialogsTest, TheExitDialogSavesAndQuitsOnOkAndCancelOnlyCloses) {
  Data().CurrentLevelID = 1;
  Show();
  Open(ExitScreen::ID);
  ASSERT_TRUE(Press(std::string(EXIT) + "CancelButton"));
  EXPECT_FALSE(Framework::Application::QuitRequested());
  EXPECT_EQ(Top(), "MainGameScreen");
  Open(ExitScreen::ID);
  // Changed in memory while the dialog is open, so the 7 found in the saved data below can only
  // come from the save on OK.
  Data().CurrentLevelID = 7;  // not saved yet
  ASSERT_TRUE(Press(std::string(EXIT) + "OkButton"));
  EXPECT_TRUE(Framework::Application::QuitRequested());
  EXPECT_EQ(Stored().CurrentLevelID, 7);
}

// Gives 1 for a gold star and 0 for another color, from left to right. Red and green decide; blue
// is not compared. Three chosen stars give 1, 1, 1, 0, 0.
std::vector<int> Lit(const std::string& rate) {
  std::vector<int> lit;
  for (int i = 1; i <= RateUsScreen::STAR_COUNT; ++i) {
    auto* star = Framework::ScriptedUiInput::Find(rate + "Stars/Star" + std::to_string(i))
                     ->GetComponent<Framework::Text>();
    lit.push_back(star->color.r == UiBuilder::GOLD.r && star->color.g == UiBuilder::GOLD.g ? 1 : 0);
  }
  return lit;
}

// Counts the star effects that are switched on. Their names count from 0, while those of the stars
// count from 1.
int PlayingBursts(const std::string& rate) {
  int playing = 0;
  for (int i = 0; i < 3; ++i)
    if (Framework::ScriptedUiInput::Find(rate + "Stars/GoldStar" + std::to_string(i))->ActiveSelf())
      ++playing;
  return playing;
}

// The rate button stays hidden until a star is chosen, and a later choice replaces the earlier
// one: 3 stars first, then 5.
TEST_F(DialogsTest, TheRatingDialogLightsTheChosenStarsAndClosesWithTheAnswer) {
  Data().CurrentLevelID = 1;
  Show();
  RateUsScreen* rate = Open(RateUsScreen::ID);
  ASSERT_NE(rate, nullptr);
  EXPECT_FALSE(Visible(std::string(RATE) + "RateButton"));
  EXPECT_EQ(PlayingBursts(RATE), 0);  // no star lit, no effect
  ASSERT_TRUE(Press(std::string(RATE) + "Stars/Star3Button"));
  EXPECT_EQ(rate->Stars(), 3);
  EXPECT_EQ(Lit(RATE), (std::vector<int>{1, 1, 1, 0, 0}));
  EXPECT_TRUE(Visible(std::string(RATE) + "RateButton"));
  ASSERT_TRUE(Press(std::string(RATE) + "Stars/Star5Button"));
  EXPECT_EQ(Lit(RATE), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_GE(PlayingBursts(RATE), 1);
  // The effects end by themselves.
  RunSeconds(1);
  EXPECT_EQ(PlayingBursts(RATE), 0);
  // The idle animation stays stopped once the player has chosen.
  RunSeconds(3);
  EXPECT_EQ(rate->Stars(), 5);
  ASSERT_TRUE(Press(std::string(RATE) + "RateButton"));
  // The dialog is already closed here, but its object still exists and keeps the answer and the
  // stars.
  EXPECT_EQ(rate->GetLastCloseState(), IRateUsDialog::CloseState::RateUsClicked);
  EXPECT_EQ(rate->Stars(), 5);
  EXPECT_EQ(Top(), "MainGameScreen");
}

TEST_F(DialogsTest, TheIdleStarsCountUpEachSecondAndBackOrLaterPutsItOff) {
  Data().CurrentLevelID = 1;
  Show();
  RateUsScreen* rate = Open(RateUsScreen::ID);
  std::vector<int> seen;
  // One sample per second over seven seconds covers the full cycle of six states, 0 to 5, and its
  // restart at 1.
  for (int second = 0; second < 7; ++second) {
    RunSeconds(1);
    seen.push_back(rate->Stars());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
  EXPECT_FALSE(rate->IdleAnimationStopped());
  // Stars lit by the animation are no choice by the player, so there is nothing to send yet.
  EXPECT_FALSE(Visible(std::string(RATE) + "RateButton"));
  // Back closes it as a put-off.
  Framework::ScriptedInput keys;
  keys.BackKey(Framework::Time::FrameCount() + 1);
  Settle();
  EXPECT_EQ(Top(), "MainGameScreen");
  EXPECT_EQ(rate->GetLastCloseState(), IRateUsDialog::CloseState::RateUsLater);
  // The checks go on using the first pointer, which relies on the reopened dialog being the same
  // object.
  Open(RateUsScreen::ID);
  ASSERT_TRUE(Press(std::string(RATE) + "Stars/Star2Button"));
  ASSERT_TRUE(Press(std::string(RATE) + "LaterButton"));
  EXPECT_EQ(rate->GetLastCloseState(), IRateUsDialog::CloseState::RateUsLater);
}

}  // namespace
}  // namespace Ostrel::Game::Testing
