// The settings documents as the game loads them at start: the input's first byte picks one shipped
// document under Resources/ (the store, every settings record kind, the agents, the catalogue, the
// audio settings, the notification schedule) or Localization/ (the languages and their tables); the
// rest replaces it. Then the whole store is loaded, every language's table is read and the reminder
// notifications are scheduled from it, as the start-up does.
//
// A document that does not read is the reader's own error (std::runtime_error naming the file), or
// a record with its defaults; any other exception, a sanitizer report or a hang is a finding.

#include <stdexcept>

#include "FuzzSupport.h"
#include "audio/AudioSystemSettings.h"
#include "game/SettingsManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/text/Localization.h"
#include "services/AndroidNotificationProvider.h"
#include "services/NotificationsSettings.h"
#include "settings/SettingsManagerBase.h"

namespace {

using namespace Ostrel;

std::vector<std::string>& Pickable() {
  static std::vector<std::string> documents;
  return documents;
}

void UseTheStore() {
  Framework::SettingsManagerBase::LoadSetting(0, true);
  Framework::Localization::Reload();
  for (const auto& language : Framework::Localization::EnabledLanguages()) {
    Framework::Localization::SetCurrentLanguage(language.Code);
    for (const std::string& term : Framework::Localization::Terms(language.Code))
      Framework::Localization::Translate(term);
    if (const Game::NotificationsSettings* settings = Game::SettingsManager::NotificationsSettings()) {
      Game::AndroidNotificationProvider notifications;
      notifications.Initialize(*settings);
      notifications.Reset();
      notifications.CreateGameNotifications();
    }
  }
  if (const Game::AudioSystemSettings* audio = Game::SettingsManager::AudioSettings())
    for (const auto& action : audio->GetAllActions()) audio->GetAction(action.m_ID);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::Initialize();
  Game::SettingsManager::RegisterStoreType();
  for (const char* folder : {"Resources", "Localization"})
    for (std::string& document : Fuzz::Documents(folder)) Pickable().push_back(std::move(document));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string& document = Pickable()[data[0] % Pickable().size()];
  Fuzz::Replace(document, Fuzz::Text(data + 1, size - 1));
  try {
    UseTheStore();
  } catch (const std::runtime_error&) {
    // The reader's own error; the start-up reports it.
  }
  Fuzz::Restore(document);
  Framework::SettingsManagerBase::Unload();
  Framework::AssetDatabase::Reset();
  return 0;
}
