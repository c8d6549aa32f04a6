/*
 * Asks for confirmation before quitting: a press on OK saves the profile and then ends the
 * application. Initialize connects the button and DeInitialize disconnects it, with the screen
 * itself as the listener's key. The two fades scale the whole dialog in real time, so a stopped
 * game clock does not hold them up.
 */
#include "gui/ExitScreen.h"

#include "platform/loop/Application.h"
#include "platform/loop/Ease.h"
#include "platform/loop/Tween.h"
#include "platform/objects/SceneObject.h"
#include "profile/User.h"

namespace Ostrel::Game {

using namespace Framework;

void ExitScreen::Initialize(IContext& context) {
  // Without a locator there is no user; ExitApplication then skips the save and still quits.
  m_User = context.Locator() ? context.Locator()->Get<User>() : nullptr;
  if (Button* button = m_OkButton.Get()) button->OnClick().AddListener(this, [this] { ExitApplication(); });
}

void ExitScreen::DeInitialize() {
  if (Button* button = m_OkButton.Get()) button->OnClick().RemoveListener(this);
}

void ExitScreen::ExitApplication() {
  // What the player did since the last save is kept before the process ends.
  if (m_User) m_User->Save();
  Application::Quit();
}

Task<> ExitScreen::OnFadeIn() {
  SceneObject& self = GetSceneObject();
  // Set before the tween starts, so the dialog is never drawn at full size first.
  self.SetLocalScale(Vector3{0, 0, 0});
  co_await Tween::Scale(&self, 1.0f, FADE_IN_SECONDS).SetEase(Ease::InExpo).SetRealTime().AwaitCompletion();
}

Task<> ExitScreen::OnFadeOut() {
  co_await Tween::Scale(&GetSceneObject(), 0.0f, FADE_OUT_SECONDS)
      .SetEase(Ease::InExpo)
      .SetRealTime()
      .AwaitCompletion();
}

}  // namespace Ostrel::Game
