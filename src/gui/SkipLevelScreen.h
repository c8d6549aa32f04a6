#pragma once
// The dialog that skips the level on the board: a free skip credit if one is left, otherwise a
// rewarded video. A granted skip raises the player's progress and saves; the match screen then
// loads the next level. Closing it any other way (the back key) changes nothing.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "gui/FreeOrAdIndicator.h"
#include "gui/HintAnimation.h"
#include "platform/objects/ObjectRef.h"
#include "platform/objects/SceneObject.h"
#include "platform/ui/Button.h"
#include "screens/ScreenView.h"

namespace Ostrel::Game {

class AdsService;
class User;

class SkipLevelScreen final : public Framework::ScreenView<SkipLevelScreen>,
                              public Framework::IInitializable<Framework::IContext> {
  OSTREL_KEYS(SkipLevelScreen, Framework::Screen, Framework::IInitializable<Framework::IContext>)

 public:
  // Editor-set.
  Framework::ObjectRef<Framework::Button> m_SkipButton;
  Framework::ObjectRef<FreeOrAdIndicator> m_FreeAdIcon;
  // The wording for a skip that costs a video, and for a free one.
  Framework::ObjectRef<Framework::SceneObject> m_AdSkipText;
  Framework::ObjectRef<Framework::SceneObject> m_FreeSkipText;
  // Plays the icon's animation (the clip is the helper's own).
  Framework::ObjectRef<HintAnimation> m_IconAnimationHelper;

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override {}

  void SetupUI();
  // The skip button: a free credit if one is left, otherwise a rewarded video.
  void SkipButtonClick();
  // Raises the player's progress by one level, saves, and closes.
  void SkipLevel();

 protected:
  void OnShow(bool isOnTop) override;

 private:
  int FreeSkipCount() const;

  User* m_User = nullptr;
  AdsService* m_AdsService = nullptr;
};

}  // namespace Ostrel::Game
