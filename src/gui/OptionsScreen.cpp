/*
 * Connects the dialog's controls to the audio service, the localization and the debug menu. The
 * dialog keeps no copy of the settings: the switches and the language list change a setting at its
 * owner and then run SetupUI, which reads the state back and rewrites captions and list. OnShow
 * runs it too, so changes made elsewhere appear at the next show. Without their service, the
 * switches and the debug menu do nothing.
 */
#include "gui/OptionsScreen.h"

#include "debug/KeysService.h"
#include "debug/ServiceKeyView.h"
#include "gameaudio/AudioService.h"
#include "platform/loop/Tween.h"
#include "platform/objects/SceneObject.h"
#include "platform/text/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "profile/User.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

void Caption(const ObjectRef<Button>& button, const char* term, const char* english) {
  if (Button* b = button.Get())
    if (Text* caption = b->GetSceneObject().GetComponentInChildren<Text>(true))
      LocalizedText::Attach(*caption, term, english);
}

}  // namespace

void OptionsScreen::Initialize(IContext& context) {
  if (ILocator<Object>* locator = context.Locator()) {
    m_User = locator->Get<User>();
    m_KeyService = locator->Get<KeysService>();
    m_AudioService = locator->Get<AudioService>();
  }
  // Only testers get the way into the debug menu.
  if (Button* debug = m_DebugButton.Get()) {
    // Decided once, here, so a later change of tester status does not show or hide the button by
    // itself. The key service must be looked up before this.
    bool tester = m_KeyService && ServiceKeyView::TesterOn();
    debug->GetSceneObject().SetActive(tester);
    if (tester) debug->OnClick().AddListener(this, [this] { OpenDebugMenu(); });
  }
  if (Button* button = m_MusicButton.Get()) button->OnClick().AddListener(this, [this] { ToggleMusic(); });
  if (Button* button = m_SoundButton.Get()) button->OnClick().AddListener(this, [this] { ToggleSound(); });
  if (Dropdown* dropdown = LanguageDropdown.Get())
    dropdown->OnValueChanged().AddListener(this, [this](int index) { OnLanguageChange(index); });
}

void OptionsScreen::OpenDebugMenu() {
  if (m_KeyService) m_KeyService->ShowScreen();
}

// The listeners capture this screen, so they have to be gone before it is destroyed; the same
// pointer is the key they are removed by.
void OptionsScreen::DeInitialize() {
  if (Button* button = m_DebugButton.Get()) button->OnClick().RemoveListener(this);
  if (Button* button = m_MusicButton.Get()) button->OnClick().RemoveListener(this);
  if (Button* button = m_SoundButton.Get()) button->OnClick().RemoveListener(this);
  if (Dropdown* dropdown = LanguageDropdown.Get()) dropdown->OnValueChanged().RemoveListener(this);
}

void OptionsScreen::OnShow(bool isOnTop) {
  ScreenView::OnShow(isOnTop);
  SetupUI();
}

void OptionsScreen::SetupUI() {
  // Without an audio service both count as unmuted, and the captions say on.
  const bool musicMuted = m_AudioService && m_AudioService->MusicMuted();
  const bool soundMuted = m_AudioService && m_AudioService->SFXMuted();
  Caption(m_MusicButton, musicMuted ? "Options.MusicOff" : "Options.MusicOn",
          musicMuted ? "Music: off" : "Music: on");
  Caption(m_SoundButton, soundMuted ? "Options.SoundOff" : "Options.SoundOn",
          soundMuted ? "Sound: off" : "Sound: on");
  if (Dropdown* dropdown = LanguageDropdown.Get()) {
    // The entries are the enabled languages by their own names, in OnLanguageChange's order.
    dropdown->Options.clear();
    // Stays at the first entry when the current language is not among the enabled ones.
    int current = 0;
    const auto& languages = Localization::EnabledLanguages();
    for (std::size_t i = 0; i < languages.size(); ++i) {
      dropdown->Options.push_back(languages[i].Name);
      if (languages[i].Code == Localization::CurrentLanguage()) current = int(i);
    }
    // A notification here would run OnLanguageChange, which calls SetupUI again.
    dropdown->SetValueWithoutNotify(current);
    if (Text* caption = m_LanguageCaption.Get()) caption->SetText(dropdown->CaptionText());
  }
}

void OptionsScreen::ToggleMusic() {
  if (!m_AudioService) return;
  // The new state is the opposite of what the service reports now, so a mute changed elsewhere is
  // still switched the right way.
  m_AudioService->MuteMusic(!m_AudioService->MusicMuted(), true);
  SetupUI();
}

void OptionsScreen::ToggleSound() {
  if (!m_AudioService) return;
  m_AudioService->MuteSFX(!m_AudioService->SFXMuted(), true);
  SetupUI();
}

void OptionsScreen::OnLanguageChange(int index) {
  const auto& languages = Localization::EnabledLanguages();
  // An index outside the enabled languages leaves both the language and the list as they are.
  if (index < 0 || std::size_t(index) >= languages.size()) return;
  ChangeLanguage(languages[std::size_t(index)].Code);
  // Also puts the list back on the current language when ChangeLanguage has ignored the choice.
  SetupUI();
}

std::vector<std::string> OptionsScreen::GetSupportedLanguages() const {
  std::vector<std::string> codes;
  for (const auto& language : Localization::EnabledLanguages()) codes.push_back(language.Code);
  return codes;
}

void OptionsScreen::ChangeLanguage(const std::string& language) {
  if (Localization::HasLanguage(language)) Localization::SetCurrentLanguage(language);
}

std::string OptionsScreen::GetCurrentLanguage() const {
  return Localization::CurrentLanguage();
}

Task<> OptionsScreen::OnFadeIn() {
  SceneObject& self = GetSceneObject();
  // The dialog is shrunk first so that the tween has the whole way to grow, from nothing to full
  // size.
  self.SetLocalScale(Vector3{0, 0, 0});
  co_await Tween::Scale(&self, 1.0f, FADE_IN_SECONDS).SetEase(Ease::InExpo).SetRealTime().AwaitCompletion();
}

// Leaves the scale at 0, which OnFadeIn brings back to 1 at the next show. Real time keeps both
// fades running while the game's clock is slowed or stopped.
Task<> OptionsScreen::OnFadeOut() {
  co_await Tween::Scale(&GetSceneObject(), 0.0f, FADE_OUT_SECONDS)
      .SetEase(Ease::InExpo)
      .SetRealTime()
      .AwaitCompletion();
}

}  // namespace Ostrel::Game
