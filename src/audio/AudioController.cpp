/*
 * Connects scene components to the audio manager. The players pick a controller, their own or the
 * manager's main one, and the controller passes the action id to the manager together with itself
 * as the place to play on. With no manager the calls return null and nothing sounds, so callers
 * check what they get.
 */
#include "audio/AudioController.h"

#include "audio/AudioManager.h"
#include "platform/objects/ComponentRegistry.h"
#include "platform/objects/SceneObject.h"
#include "platform/ui/Button.h"

namespace Ostrel::Game {

IAudioAction* AudioController::PlaySong(int actionId) {
  AudioManager* manager = AudioManager::Instance();
  return manager ? manager->PlayAction(this, actionId) : nullptr;
}

IAudioAction* AudioController::PlayPlaylist(int actionId) {
  // The running playlist is stopped first, so this controller does not play two at once.
  if (IAudioAction* running = m_Playlist.Get()) running->Stop();
  AudioManager* manager = AudioManager::Instance();
  m_Playlist = manager ? manager->PlayPlaylist(this, actionId, nullptr) : nullptr;
  return m_Playlist.Get();
}

void MainAudioControllerParent::Update() {
  if (AudioManager* manager = AudioManager::Instance())
    manager->SetMainAudioControllerPosition(m_Priority, GetSceneObject().Position());
}

namespace {
// The controller set on the component wins over the main one. The result is null when there is
// neither, and both Play methods check for that.
AudioController* ControllerOr(const Framework::ObjectRef<AudioController>& controller) {
  if (AudioController* set = controller.Get()) return set;
  AudioManager* manager = AudioManager::Instance();
  return manager ? manager->GetMainController() : nullptr;
}
}  // namespace

void PlaylistPlayer::Play() {
  AudioController* controller = ControllerOr(m_ParentController);
  // Kept so that OnDestroy can stop it; null when no controller was found.
  m_AudioAction = controller ? controller->PlayPlaylist(m_Action.GetId()) : nullptr;
}

void PlaylistPlayer::Start() {
  if (m_PlayOnStart) Play();
}

void PlaylistPlayer::OnDestroy() {
  if (!m_StopOnDestroy) return;
  if (IAudioAction* action = m_AudioAction.Get()) action->Stop();
}

void SoundPlayer::Play() {
  if (AudioController* controller = ControllerOr(m_ParentController)) controller->PlaySong(m_Action.GetId());
}

// Hooks Play to the control on the same object. A press works with any Selectable, but ClickUp
// needs a Button, and on another control it adds no listener.
void SoundPlayer::OnEnable() {
  auto* control = GetSceneObject().GetComponent<Framework::Selectable>();
  if (!control) return;
  if (m_PlayOnEvent == PlayOnAction::ClickDown) control->OnPress().AddListener(this, [this] { Play(); });
  if (m_PlayOnEvent == PlayOnAction::ClickUp)
    if (auto* button = dynamic_cast<Framework::Button*>(control))
      button->OnClick().AddListener(this, [this] { Play(); });
}

// Takes this component off both events, whichever one m_PlayOnEvent chose, so no callback holding
// this pointer stays behind while it is disabled.
void SoundPlayer::OnDisable() {
  auto* control = GetSceneObject().GetComponent<Framework::Selectable>();
  if (!control) return;
  control->OnPress().RemoveListener(this);
  if (auto* button = dynamic_cast<Framework::Button*>(control)) button->OnClick().RemoveListener(this);
}

// Ties each type to the name that templates give it, so it has to run before a template using one
// of them is instantiated.
void RegisterAudioComponents() {
  using Framework::ComponentRegistry;
  ComponentRegistry::Register<MainAudioControllerParent>("MainAudioControllerParent");
  ComponentRegistry::Register<PlaylistPlayer>("PlaylistPlayer");
  ComponentRegistry::Register<SoundPlayer>("SoundPlayer");
}

}  // namespace Ostrel::Game
