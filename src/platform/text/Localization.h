#pragma once
// The localisation package: the enabled languages, the current language and the translation of a
// term, from JSON term tables under assets/Localization/.
//
// "Localization/Languages.json" lists the enabled languages in the order the options list them
// ({"Enabled": [{"Code": "en", "Name": "English"}, ...]}); "Localization/<code>.json" is one flat
// object of term to text. English is the fallback: a term missing from the current table is taken
// from the English one (logged once per language and term), a term missing there too reads empty.
//
// The current language is the preference LANGUAGE_KEY when it names an enabled language; without
// one (a first start), the system's language when it is enabled (LC_ALL, LC_MESSAGES, then LANG:
// "de_AT.UTF-8" gives "de"), else English. Only a language the player picks is stored. Numbers are
// formatted the English way in every language.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Framework {

class Localization {
 public:
  static constexpr const char* LANGUAGE_KEY = "Language";
  static constexpr const char* FALLBACK_LANGUAGE = "en";
  static constexpr const char* LANGUAGES_PATH = "Localization/Languages";

  struct Language {
    std::string Code;
    // The language's own name ("Deutsch"), as its speakers look for it.
    std::string Name;
  };

  static const std::vector<Language>& EnabledLanguages();
  // The enabled language a code or locale names, matching without region ("de-AT", "de_AT.UTF-8"
  // find "de"); empty when none.
  static std::string FindLanguage(std::string_view language);
  static bool HasLanguage(std::string_view language) { return !FindLanguage(language).empty(); }
  // The language part of a locale name ("de_AT.UTF-8" → "de"; "C" and "POSIX" give nothing).
  static std::string LanguageOfLocale(std::string_view locale);
  // The system's language from the environment, or empty.
  static std::string SystemLanguage();

  static const std::string& CurrentLanguage();
  // Makes `language` current and stores it, when the package has it; tells the listeners when it
  // changed. False when the package does not have it.
  static bool SetCurrentLanguage(std::string_view language);

  // The term in the current language, else in English, else empty.
  static std::string Translate(std::string_view term);
  // The same, with `fallback` for a term that no table has.
  static std::string Translate(std::string_view term, std::string_view fallback);
  // The term in the current language, else in English, else nothing; logs nothing (for terms that
  // only some languages have, such as the level hints, whose English text is the level's own).
  static std::optional<std::string> Find(std::string_view term);
  // The terms of one language's table, sorted (tests compare the tables with it).
  static std::vector<std::string> Terms(std::string_view language);

  // Called after every change of the current language. One listener per owner.
  static void AddListener(const void* owner, std::function<void()> listener);
  static void RemoveListener(const void* owner);
  // Counts the changes of the current language, so a label can tell that it missed one.
  static int Revision();

  // Forgets the tables and the current language; the next call reads them again (tests).
  static void Reload();
};

}  // namespace Ostrel::Framework
