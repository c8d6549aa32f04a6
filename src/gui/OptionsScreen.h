#pragma once
// The options dialog: music and sound switches on the audio service's mute switches, the language
// list, and a debug button that only testers see. A switch's caption says what the player hears
// ("Music: off" while the music is muted), so a switch whose "on" means muted still reads right.

#include <string>
#include <vector>

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "platform/objects/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "screens/ScreenView.h"

namespace Ostrel::Game {

class AudioService;
class KeysService;
class User;

class OptionsScreen final : public Framework::ScreenView<OptionsScreen>,
                            public Framework::IInitializable<Framework::IContext> {
  OSTREL_KEYS(OptionsScreen, Framework::Screen, Framework::IInitializable<Framework::IContext>)

 public:
  static constexpr float FADE_IN_SECONDS = 0.2f;
  static constexpr float FADE_OUT_SECONDS = 0.1f;

  // Editor-set.
  Framework::ObjectRef<Framework::Button> m_DebugButton;
  Framework::ObjectRef<Framework::Dropdown> LanguageDropdown;
  Framework::ObjectRef<Framework::Text> m_LanguageCaption;
  Framework::ObjectRef<Framework::Button> m_MusicButton;
  Framework::ObjectRef<Framework::Button> m_SoundButton;

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override;

  // The index-th enabled language becomes current.
  void OnLanguageChange(int index);
  // The enabled languages' codes, in the order the list shows them.
  std::vector<std::string> GetSupportedLanguages() const;
  // Makes `language` current if the package has it (a region is ignored).
  void ChangeLanguage(const std::string& language);
  std::string GetCurrentLanguage() const;

  void ToggleMusic();
  void ToggleSound();
  // Shows the debug menu of the debug-key service (testers only).
  void OpenDebugMenu();

 protected:
  void OnShow(bool isOnTop) override;
  Framework::Task<> OnFadeIn() override;
  Framework::Task<> OnFadeOut() override;

 private:
  void SetupUI();

  User* m_User = nullptr;
  KeysService* m_KeyService = nullptr;
  AudioService* m_AudioService = nullptr;
};

}  // namespace Ostrel::Game
