/*
 * Checks how the current language is chosen and how terms are looked up in it. A stored choice
 * comes first if it is enabled, then the language of the locale variables, then English.
 * Localization holds its state statically, so tests set the variables through LocaleEnvironment,
 * whose constructor and destructor reload that state. Tests with their own tables write them
 * before that reload. Labels are covered as well, both when the language changes and when they are
 * shown again.
 */
#include "platform/text/Localization.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "TempAssets.h"
#include "TempDataFolder.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/text/Log.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Ostrel::Framework;

namespace {

// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnvironment {
 public:
  // All three variables are cleared first, so the machine's own locale cannot leak into a test; a
  // null argument leaves its variable unset. The reload comes last, because the language has to be
  // chosen from the new values.
  explicit LocaleEnvironment(const char* lcAll, const char* lang = nullptr) {
    for (const char* name : NAMES) {
      const char* value = getenv(name);
      // The text is copied at once, since later setenv and unsetenv calls may invalidate getenv's
      // pointer. An unset variable is kept as nullopt, apart from one set to an empty string, so
      // that it can be unset again.
      m_Saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    if (lcAll) setenv("LC_ALL", lcAll, 1);
    if (lang) setenv("LANG", lang, 1);
    Localization::Reload();
  }
  ~LocaleEnvironment() {
    for (std::size_t i = 0; i < std::size(NAMES); ++i) {
      if (m_Saved[i])
        setenv(NAMES[i], m_Saved[i]->c_str(), 1);
      else
        unsetenv(NAMES[i]);
    }
    // Tests declare this guard after their temporary folders, so it is destroyed first and this
    // reload runs while those still exist.
    Localization::Reload();
  }

 private:
  // m_Saved follows this order, so one index pairs a name with its old value.
  static constexpr const char* NAMES[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> m_Saved;
};

// Two languages, the second missing one term of the first.
void WriteTables(const TempAssets& assets) {
  assets.Write("Localization/Languages.json",
               R"({"Enabled": [{"Code": "en", "Name": "English"}, {"Code": "de", "Name": "Deutsch"}]})");
  assets.Write("Localization/en.json", R"({"Play": "PLAY", "Quit": "QUIT"})");
  assets.Write("Localization/de.json", R"({"Play": "START"})");
}

TEST(LocalizationTest, LocaleNamesGiveTheirLanguage) {
  // Region, encoding and modifier are dropped and the rest is lowercased. C and POSIX name no
  // language, with or without an encoding, and neither does 1x_y, whose first part has a digit.
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {{"de_AT.UTF-8", "de"}, {"ru_RU", "ru"}, {"en-US", "en"}, {"ES", "es"},
               {"sr_RS@latin", "sr"}, {"C", ""},       {"POSIX", ""},   {"", ""},
               {"C.UTF-8", ""},       {"1x_y", ""}};
  for (const Case& c : cases) EXPECT_EQ(Localization::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST(LocalizationTest, ALanguageIsFoundWithoutItsRegion) {
  TempDataFolder folder;
  LocaleEnvironment locale(nullptr);
  // Case and region do not matter, but the code must match as a whole: "english" is not cut down
  // to "en". An empty result means that no enabled language fits.
  struct Case {
    const char* asked;
    const char* found;
  } cases[] = {{"de", "de"}, {"DE", "de"},  {"de-AT", "de"}, {"es_ES.UTF-8", "es"},
               {"ru", "ru"}, {"pt_BR", ""}, {"", ""},        {"english", ""}};
  for (const Case& c : cases) EXPECT_EQ(Localization::FindLanguage(c.asked), c.found) << c.asked;
  // The shipped languages, in the order the options list them.
  std::vector<std::string> codes;
  for (const auto& language : Localization::EnabledLanguages()) codes.push_back(language.Code);
  EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "es", "ru"}));
}

TEST(LocalizationTest, AFirstStartTakesTheSystemLanguageWhenThePackageHasIt) {
  TempDataFolder folder;
  // In the fifth case LC_ALL names no language and still hides LANG, so the result is English and
  // not German.
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* current;
  } cases[] = {{"de_AT.UTF-8", nullptr, "de"},
               {nullptr, "ru_RU.UTF-8", "ru"},
               {"es_MX.UTF-8", "de_DE.UTF-8", "es"},  // LC_ALL rules over LANG
               {"pt_BR.UTF-8", nullptr, "en"},
               {"C", "de_DE.UTF-8", "en"},
               {nullptr, nullptr, "en"}};
  for (const Case& c : cases) {
    // Built anew for each case, so its reload sees just that case's variables.
    LocaleEnvironment locale(c.lcAll, c.lang);
    EXPECT_EQ(Localization::CurrentLanguage(), c.current)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
  }
  // Only a choice of the player's is stored.
  EXPECT_FALSE(Preferences::HasKey(Localization::LANGUAGE_KEY));
}

TEST(LocalizationTest, AChosenLanguageIsStoredAndToldOnce) {
  TempDataFolder folder;
  LocaleEnvironment locale("de_DE.UTF-8");
  int told = 0;
  // The counter's address is the listener's key. RemoveListener takes the same address while the
  // counter is still in scope, as the callback holds a reference to it.
  Localization::AddListener(&told, [&] { ++told; });
  // True means that the language is available, not that it changed: asking for the current one
  // again below also gives true.
  EXPECT_TRUE(Localization::SetCurrentLanguage("ru_RU"));
  EXPECT_EQ(Localization::CurrentLanguage(), "ru");
  EXPECT_EQ(told, 1);
  // The same language again, or one the package does not have, changes nothing.
  EXPECT_TRUE(Localization::SetCurrentLanguage("ru"));
  EXPECT_FALSE(Localization::SetCurrentLanguage("xx"));
  EXPECT_EQ(Localization::CurrentLanguage(), "ru");
  EXPECT_EQ(told, 1);
  Localization::RemoveListener(&told);
  // A new run reads the stored choice over the system's language.
  Preferences::Reload();
  // Preferences are reloaded first, because Localization takes the stored choice from them.
  Localization::Reload();
  EXPECT_EQ(Preferences::GetString(Localization::LANGUAGE_KEY), "ru");
  EXPECT_EQ(Localization::CurrentLanguage(), "ru");
  EXPECT_EQ(Localization::Translate("Main.Play"), "ИГРАТЬ");
  // A stored language that is no longer enabled falls back to the system's.
  Preferences::SetString(Localization::LANGUAGE_KEY, "xx");
  Localization::Reload();
  EXPECT_EQ(Localization::CurrentLanguage(), "de");
}

TEST(LocalizationTest, AMissingTermFallsBackToEnglishAndIsReportedOnce) {
  TempDataFolder folder;
  TempAssets assets;
  // The tables must be in place before the locale guard below reloads Localization.
  WriteTables(assets);
  LocaleEnvironment locale("de_DE.UTF-8");
  RecordingLogSink log;
  EXPECT_EQ(Localization::Translate("Play"), "START");
  EXPECT_EQ(Localization::Translate("Quit"), "QUIT");
  EXPECT_EQ(Localization::Translate("Quit"), "QUIT");
  // Two lookups of the same missing term give one warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Quit\" has no de text"));
  // A term that no table has reads empty, or as the given English text; Find tells it apart silently.
  EXPECT_EQ(Localization::Translate("Nope"), "");
  EXPECT_EQ(Localization::Translate("Nope", "Nope!"), "Nope!");
  // One warning for "Quit" and one for "Nope"; passing an English text does not add another.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(Localization::Find("Nope"), std::nullopt);
  EXPECT_EQ(Localization::Find("Quit"), "QUIT");
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(LocalizationTest, LabelsFollowTheLanguageAtOnceAndWhenShownAgain) {
  TempDataFolder folder;
  TempAssets assets;
  WriteTables(assets);
  LocaleEnvironment locale(nullptr);
  DisplayArea* area = DisplayArea::Create("Ui", {1000, 2000});
  SceneObject& root = area->GetSceneObject();
  RectTransform* shown = CreateUiObject("Shown", &root);
  RectTransform* hidden = CreateUiObject("Hidden", &root);
  Text* shownLabel = shown->GetSceneObject().AddComponent<Text>();
  Text* hiddenLabel = hidden->GetSceneObject().AddComponent<Text>();
  LocalizedText::Attach(*shownLabel, "Play");
  LocalizedText::Attach(*hiddenLabel, "Quit");
  EXPECT_EQ(shownLabel->GetText(), "PLAY");
  EXPECT_EQ(hiddenLabel->GetText(), "QUIT");
  hidden->GetSceneObject().SetActive(false);
  ASSERT_TRUE(Localization::SetCurrentLanguage("de"));
  EXPECT_EQ(shownLabel->GetText(), "START");
  // The German table lacks "Quit": English shows.
  hidden->GetSceneObject().SetActive(true);
  EXPECT_EQ(hiddenLabel->GetText(), "QUIT");
  // Attaching again replaces the label's term and sets its text in the current language straight
  // away.
  LocalizedText::Attach(*hiddenLabel, "Play");
  EXPECT_EQ(hiddenLabel->GetText(), "START");
  // The scene is shared and outlives this function, so it is reset by hand.
  SceneManager::Reset();
}

}  // namespace
