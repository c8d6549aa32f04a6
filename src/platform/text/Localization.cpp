/*
 * Looks up texts by term in the current language's table and falls back to the English one.
 * Everything is read on first use and kept in one State: the language list, the tables, and the
 * current language, which is chosen from the saved preference, then the system locale, then
 * English. SetCurrentLanguage saves the choice, raises the revision and calls the listeners, while
 * Reload forgets what was read so that the next lookup reads it again. Nothing here takes a lock.
 */
#include "platform/text/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "platform/assets/AssetDatabase.h"
#include "platform/storage/Preferences.h"
#include "platform/text/Log.h"

namespace Ostrel::Framework {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
  bool languagesRead = false;
  std::vector<Localization::Language> languages;
  // An entry without a value has not been read yet. Map nodes stay in place on insertion, so
  // Translate can hold one table while TableOf adds another.
  std::map<std::string, std::optional<Table>, std::less<>> tables;
  std::optional<std::string> current;
  std::set<std::string, std::less<>> reported;
  std::vector<std::pair<const void*, std::function<void()>>> listeners;
  int revision = 0;
};

State& S() {
  static State state;
  return state;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which UTF-8
  // bytes can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A table read once; a language without a readable table has an empty one (reported once).
const Table& TableOf(std::string_view language) {
  State& s = S();
  auto it = s.tables.find(language);
  if (it == s.tables.end()) it = s.tables.emplace(std::string(language), std::nullopt).first;
  if (!it->second) {
    Table table;
    try {
      Json document = AssetDatabase::ReadDocument("Localization/" + std::string(language));
      if (!document.is_object())
        throw AssetError("Localization/" + std::string(language) + ": not an object");
      for (auto& [term, text] : document.items())
        if (text.is_string()) table.emplace(term, text.get<std::string>());
    } catch (const AssetError& e) {
      Log::Error(e.what());
    }
    // Stored even when reading failed, so a missing document is neither read nor logged again
    // until Reload.
    it->second = std::move(table);
  }
  return *it->second;
}

void ReportOnce(const std::string& key, const std::string& line) {
  if (S().reported.insert(key).second) Log::Warning(line);
}

}  // namespace

const std::vector<Localization::Language>& Localization::EnabledLanguages() {
  State& s = S();
  if (!s.languagesRead) {
    // Set before reading, so a failed read is not retried on each call; the entries gathered
    // before the failure are kept.
    s.languagesRead = true;
    try {
      Json document = AssetDatabase::ReadDocument(LANGUAGES_PATH);
      for (const Json& entry : document.value("Enabled", Json::array())) {
        Language language{entry.value("Code", std::string()), entry.value("Name", std::string())};
        if (language.Code.empty()) continue;
        if (language.Name.empty()) language.Name = language.Code;
        s.languages.push_back(std::move(language));
      }
    } catch (const std::exception& e) {
      Log::Error(e.what());
    }
    // English always exists: it is every other table's fallback.
    auto english = [](const Language& l) { return l.Code == FALLBACK_LANGUAGE; };
    if (std::none_of(s.languages.begin(), s.languages.end(), english))
      s.languages.insert(s.languages.begin(), {FALLBACK_LANGUAGE, "English"});
  }
  return s.languages;
}

// Cuts a locale down to its lower-case language part: "de_AT.UTF-8" gives "de". "C.UTF-8" gives an
// empty string, as does a language part with anything but the letters a to z, and callers take
// that as no language.
std::string Localization::LanguageOfLocale(std::string_view locale) {
  std::size_t end = locale.find_first_of("_-.@");
  std::string language = Lower(locale.substr(0, end));
  if (language.empty() || language == "c" || language == "posix") return {};
  for (char c : language)
    if (c < 'a' || c > 'z') return {};
  return language;
}

// Tries the full code against the whole list before trying the base language, so list order cannot
// let a base match win over an exact one. With "pt" and "pt-BR" enabled, "PT-br" finds "pt-BR" and
// "pt-PT" finds "pt". The code is returned as the list spells it.
std::string Localization::FindLanguage(std::string_view language) {
  if (language.empty()) return {};
  const std::string wanted = Lower(language);
  const std::string base = LanguageOfLocale(language);
  for (const Language& l : EnabledLanguages())
    if (Lower(l.Code) == wanted) return l.Code;
  for (const Language& l : EnabledLanguages())
    if (!base.empty() && Lower(l.Code) == base) return l.Code;
  return {};
}

std::string Localization::SystemLanguage() {
  // POSIX precedence: LC_ALL over LC_MESSAGES over LANG; an empty variable does not count.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is set decides, even when it names no language: with LC_ALL=C, a
    // LANG of fr_FR is not looked at.
    if (value && *value) return LanguageOfLocale(value);
  }
  return {};
}

const std::string& Localization::CurrentLanguage() {
  State& s = S();
  if (!s.current) {
    // A saved language that is no longer enabled comes back empty and gives way to the system
    // language.
    std::string language = FindLanguage(Preferences::GetString(LANGUAGE_KEY));
    if (language.empty()) language = FindLanguage(SystemLanguage());
    if (language.empty()) language = FALLBACK_LANGUAGE;
    s.current = language;
  }
  return *s.current;
}

bool Localization::SetCurrentLanguage(std::string_view language) {
  std::string found = FindLanguage(language);
  if (found.empty()) return false;
  const bool changed = found != CurrentLanguage();
  // Saved even when nothing changes, so a language that was only detected becomes the stored
  // choice.
  Preferences::SetString(LANGUAGE_KEY, found);
  if (!changed) return true;
  State& s = S();
  s.current = found;
  // Language and revision are both updated before the listeners run, so they already see the new
  // state.
  ++s.revision;
  // A listener may remove itself or others: call a copy.
  auto listeners = s.listeners;
  for (auto& [owner, listener] : listeners) listener();
  return true;
}

std::string Localization::Translate(std::string_view term) {
  return Translate(term, {});
}

// The caller's fallback is returned only when English lacks the term too; a term missing just in
// the current language gives the English text.
std::string Localization::Translate(std::string_view term, std::string_view fallback) {
  const std::string& language = CurrentLanguage();
  const Table& table = TableOf(language);
  if (auto it = table.find(term); it != table.end()) return it->second;
  const Table& english = TableOf(FALLBACK_LANGUAGE);
  auto it = english.find(term);
  if (it == english.end()) {
    ReportOnce(std::string(term), "No translation for the term \"" + std::string(term) + "\"");
    return std::string(fallback);
  }
  // The language is part of the key, so a term missing in two languages is reported once for each.
  if (language != FALLBACK_LANGUAGE)
    ReportOnce(language + "/" + std::string(term),
               "The term \"" + std::string(term) + "\" has no " + language + " text; English is shown");
  return it->second;
}

// The same lookup order as Translate, but a missing term is not reported and gives nullopt.
std::optional<std::string> Localization::Find(std::string_view term) {
  const Table& table = TableOf(CurrentLanguage());
  if (auto it = table.find(term); it != table.end()) return it->second;
  const Table& english = TableOf(FALLBACK_LANGUAGE);
  if (auto it = english.find(term); it != english.end()) return it->second;
  return std::nullopt;
}

std::vector<std::string> Localization::Terms(std::string_view language) {
  std::vector<std::string> terms;
  for (const auto& [term, text] : TableOf(language)) terms.push_back(term);
  return terms;
}

void Localization::AddListener(const void* owner, std::function<void()> listener) {
  // Keeps one listener per owner, so adding again replaces the old one. The owner pointer is only
  // compared, never followed.
  RemoveListener(owner);
  S().listeners.emplace_back(owner, std::move(listener));
}

void Localization::RemoveListener(const void* owner) {
  auto& listeners = S().listeners;
  std::erase_if(listeners, [owner](const auto& entry) { return entry.first == owner; });
}

int Localization::Revision() {
  return S().revision;
}

// Listeners stay registered but are not called, so the raised revision is what shows that texts
// may have changed. References obtained earlier from CurrentLanguage or EnabledLanguages must not
// be used afterwards.
void Localization::Reload() {
  State& s = S();
  s.languagesRead = false;
  s.languages.clear();
  s.tables.clear();
  s.current.reset();
  s.reported.clear();
  ++s.revision;
}

}  // namespace Ostrel::Framework
