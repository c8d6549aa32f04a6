/*
 * Checks the shipped translation tables against the content that uses them: the English terms, the
 * level files, the notification settings and the fonts. Each test reloads the tables first,
 * because Localization keeps them in state shared by the whole process. Most then go through the
 * enabled languages, gather what is lacking and report it in one failure per language, so a single
 * run shows all the gaps. Level hints tie the parts together: a level file's name, between a fixed
 * prefix and suffix, gives the term its translations are stored under.
 */
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/text/Localization.h"

namespace Ostrel::Framework {
namespace {

const std::string LEVEL_PREFIX = "Level.";
const std::string HINT_SUFFIX = ".Hint";

bool IsLevelHint(const std::string& term) {
  return term.starts_with(LEVEL_PREFIX) && term.ends_with(HINT_SUFFIX);
}

// Each term gets its own indented line with the break in front, so the result can directly follow
// the "lacks:" of a message.
std::string Join(const std::vector<std::string>& terms) {
  std::string out;
  for (const std::string& term : terms) out += "\n  " + term;
  return out;
}

// Decodes UTF-8, which the text is taken to be. The lead byte tells how many bytes follow, and
// each of those adds six bits. For the bytes C3 A9, one byte follows: C3 & 1F is 3, and (3 << 6) |
// 29 gives E9, the letter é.
std::vector<int> Codepoints(const std::string& text) {
  std::vector<int> out;
  for (std::size_t i = 0; i < text.size();) {
    // Plain char may be signed, in which case bytes from 0x80 up would be negative and pass for
    // ASCII in the comparison below.
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    int cp = extra == 0 ? c : c & (0x3F >> extra);
    // The bound on the index keeps a sequence cut off at the end of the text from reading past it.
    for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

// Every table holds every term of the English one; a term only other tables have is a level's hint
// (whose English text is in the level file), and names a level that exists.
TEST(LocalizationTablesTest, EveryTableHasEveryEnglishTerm) {
  Localization::Reload();
  std::vector<std::string> englishTerms = Localization::Terms("en");
  ASSERT_FALSE(englishTerms.empty());
  std::set<std::string> english(englishTerms.begin(), englishTerms.end());
  for (const auto& language : Localization::EnabledLanguages()) {
    std::vector<std::string> terms = Localization::Terms(language.Code);
    std::set<std::string> have(terms.begin(), terms.end());
    std::vector<std::string> missing, unknown;
    for (const std::string& term : english)
      if (!have.count(term)) missing.push_back(term);
    for (const std::string& term : have) {
      if (english.count(term)) continue;
      // Takes out the part between prefix and suffix: "Level.Calm.Hint" has 15 characters, less 6
      // and 5 leaves the 4 of "Calm". A term of another shape gives an empty name.
      std::string file =
          IsLevelHint(term)
              ? term.substr(LEVEL_PREFIX.size(), term.size() - LEVEL_PREFIX.size() - HINT_SUFFIX.size())
              : "";
      // The empty name is tested first, so a term that is no level hint is reported without
      // looking for a file.
      if (file.empty() || !AssetDatabase::Exists("Levels/" + file)) unknown.push_back(term);
    }
    EXPECT_TRUE(missing.empty()) << language.Code << " lacks:" << Join(missing);
    EXPECT_TRUE(unknown.empty()) << language.Code << " has terms of nothing:" << Join(unknown);
  }
}

// The first ten catalogue levels have their hints in every language.
TEST(LocalizationTablesTest, TheFirstLevelsHintsAreTranslated) {
  Localization::Reload();
  Json catalogue = AssetDatabase::ReadDocument("Resources/Settings/LevelSettings");
  const Json& configs = catalogue.at("LevelConfigs");
  for (const auto& language : Localization::EnabledLanguages()) {
    if (language.Code == Localization::FALLBACK_LANGUAGE) continue;
    std::vector<std::string> terms = Localization::Terms(language.Code);
    std::set<std::string> have(terms.begin(), terms.end());
    std::vector<std::string> missing;
    // The second bound covers a catalogue of fewer than ten entries. A level without a template is
    // skipped but still uses up one of the ten places.
    for (std::size_t level = 0; level < 10 && level < configs.size(); ++level) {
      std::string path = configs[level].value("Template", std::string());
      if (path.empty()) continue;
      // "Levels/Calm" becomes "Level.Calm.Hint". In a path without a slash, npos + 1 wraps round
      // to 0 and the whole path is taken.
      std::string term = LEVEL_PREFIX + path.substr(path.find_last_of('/') + 1) + HINT_SUFFIX;
      if (!have.count(term)) missing.push_back(std::to_string(level) + ": " + term);
    }
    EXPECT_TRUE(missing.empty()) << language.Code << " lacks:" << Join(missing);
  }
}

// Every hand-made level's hint reads in every language: its English text is the level file's own,
// the other languages need a term of their table, or the player meets the English line.
TEST(LocalizationTablesTest, EveryLevelHintIsTranslated) {
  Localization::Reload();
  std::vector<std::string> levels;
  for (const auto& entry : std::filesystem::directory_iterator(AssetDatabase::Root() / "Levels"))
    if (entry.path().extension() == ".json") levels.push_back(entry.path().stem().string());
  // Directory iteration has no fixed order; sorting makes the failure messages list the terms the
  // same way on each run.
  std::sort(levels.begin(), levels.end());
  ASSERT_FALSE(levels.empty());
  for (const auto& language : Localization::EnabledLanguages()) {
    if (language.Code == Localization::FALLBACK_LANGUAGE) continue;
    // The table is read as a document, not through Terms, because the text itself matters here: a
    // term that is present but empty counts as missing too.
    Json table = AssetDatabase::ReadDocument("Localization/" + language.Code);
    std::vector<std::string> missing;
    for (const std::string& level : levels) {
      // A level without a hint of its own, or with an empty one, needs no translation.
      if (AssetDatabase::ReadDocument("Levels/" + level).value("Hint", std::string()).empty()) continue;
      std::string term = LEVEL_PREFIX + level + HINT_SUFFIX;
      if (table.value(term, std::string()).empty()) missing.push_back(term);
    }
    EXPECT_TRUE(missing.empty()) << language.Code << " lacks:" << Join(missing);
  }
}

// The reminders' texts are terms of the tables, so a notification reads in the player's language.
TEST(LocalizationTablesTest, TheNotificationTextsAreTerms) {
  Localization::Reload();
  std::vector<std::string> english = Localization::Terms(Localization::FALLBACK_LANGUAGE);
  std::set<std::string> have(english.begin(), english.end());
  Json settings = AssetDatabase::ReadDocument("Resources/Settings/Notifications");
  int named = 0;
  for (const Json& notification : settings.at("GameNotifications"))
    for (const char* field : {"Title", "Text"}) {
      std::string term = notification.at(field).value("m_TermId", std::string());
      ++named;
      EXPECT_TRUE(have.count(term)) << field << " names " << term;
    }
  // Each notification adds two, so this demands at least one notification; with an empty list the
  // loop would pass without checking anything.
  EXPECT_GE(named, 2);
}

// The shipped fonts draw every letter of every table.
TEST(LocalizationTablesTest, TheFontsHaveEveryLetter) {
  Localization::Reload();
  // Each font has to cover all the letters by itself; a glyph found in one does not make up for
  // its absence in the other.
  for (const char* fontFile : {"Fonts/DejaVuSans.ttf", "Fonts/DejaVuSans-Bold.ttf"}) {
    std::ifstream file(AssetDatabase::Root() / fontFile, std::ios::binary);
    // The font info keeps a pointer into these bytes instead of a copy, so the vector must live as
    // long as the info is used.
    std::vector<unsigned char> data{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(data.empty()) << fontFile;
    stbtt_fontinfo info;
    ASSERT_TRUE(stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)));
    for (const auto& language : Localization::EnabledLanguages()) {
      // A set, so a letter that occurs in many texts is counted once.
      std::set<int> lacking;
      Json table = AssetDatabase::ReadDocument("Localization/" + language.Code);
      for (const auto& [term, text] : table.items())
        for (int cp : Codepoints(text.get<std::string>()))
          if (cp >= 0x20 && !stbtt_FindGlyphIndex(&info, cp)) lacking.insert(cp);
      // The language's own name comes from the language list, not from its table, so its letters
      // are checked separately.
      for (int cp : Codepoints(language.Name))
        if (!stbtt_FindGlyphIndex(&info, cp)) lacking.insert(cp);
      EXPECT_TRUE(lacking.empty()) << fontFile << " lacks " << lacking.size() << " letters of "
                                   << language.Code;
    }
  }
}

}  // namespace
}  // namespace Ostrel::Framework
