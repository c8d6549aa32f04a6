#pragma once
// The dialog that super-charges the player's start node of the level on the board. The first
// charges are free credits, later ones cost a rewarded video. The dialog only records the decision
// (DoSuperCharge); the match screen reads it once the dialog has closed and applies the charge.
// Closing it any other way (the back key) leaves DoSuperCharge false.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "gui/FreeOrAdIndicator.h"
#include "gui/HintAnimation.h"
#include "platform/objects/ObjectRef.h"
#include "platform/ui/Button.h"
#include "screens/ScreenView.h"

namespace Ostrel::Game {

class AdsService;
class User;

class ChargeStartNodeScreen final : public Framework::ScreenView<ChargeStartNodeScreen>,
                                    public Framework::IInitializable<Framework::IContext> {
  OSTREL_KEYS(ChargeStartNodeScreen, Framework::Screen, Framework::IInitializable<Framework::IContext>)

 public:
  static constexpr float FADE_IN_SECONDS = 0.2f;
  static constexpr float FADE_OUT_SECONDS = 0.1f;

  // Editor-set.
  Framework::ObjectRef<Framework::Button> m_SuperCharge;
  Framework::ObjectRef<FreeOrAdIndicator> m_FreeAdIcon;
  // Plays the icon's animation (the clip is the handler's own).
  Framework::ObjectRef<HintAnimation> m_IconAnimationHandler;

  // The player's decision at the last show; reset to false by every show.
  bool DoSuperCharge = false;

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override;

  // The charge button: a free credit if one is left, otherwise a rewarded video.
  void SuperCharge();
  void OnReward();

 protected:
  void OnShow(bool isOnTop) override;
  Framework::Task<> OnFadeIn() override;
  Framework::Task<> OnFadeOut() override;

 private:
  AdsService* m_AdsService = nullptr;
  User* m_User = nullptr;
};

}  // namespace Ostrel::Game
