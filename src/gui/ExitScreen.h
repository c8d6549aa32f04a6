#pragma once
// The quit confirmation, shown when the player goes back from the last screen: OK saves the profile
// and quits, Cancel (or back again) closes it.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "platform/objects/ObjectRef.h"
#include "platform/ui/Button.h"
#include "screens/ScreenView.h"

namespace Ostrel::Game {

class User;

class ExitScreen final : public Framework::ScreenView<ExitScreen>,
                         public Framework::IInitializable<Framework::IContext> {
  OSTREL_KEYS(ExitScreen, Framework::Screen, Framework::IInitializable<Framework::IContext>)

 public:
  static constexpr float FADE_IN_SECONDS = 0.2f;
  static constexpr float FADE_OUT_SECONDS = 0.1f;

  // Editor-set.
  Framework::ObjectRef<Framework::Button> m_OkButton;

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override;
  // Saves the profile, then asks the application to end.
  void ExitApplication();

 protected:
  Framework::Task<> OnFadeIn() override;
  Framework::Task<> OnFadeOut() override;

 private:
  User* m_User = nullptr;
};

}  // namespace Ostrel::Game
