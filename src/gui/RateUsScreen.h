#pragma once
// The rating dialog: five stars that light one more each second until the player picks one, then
// Later or Rate. The rate-us command reads how it closed (LastCloseState) and the stars.

#include <array>
#include <string>
#include <vector>

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "gui/GoldStarBurst.h"
#include "gui/IRateUsDialog.h"
#include "platform/math/Math.h"
#include "platform/objects/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/ScreenView.h"

namespace Ostrel::Game {

class AnalyticsService;

class RateUsScreen : public Framework::ScreenView<RateUsScreen>,
                     public IRateUsDialog,
                     public Framework::IInitializable<Framework::IContext> {
  OSTREL_KEYS(RateUsScreen, Framework::Screen, IRateUsDialog, Framework::IInitializable<Framework::IContext>)

 public:
  static constexpr int STAR_COUNT = 5;

  // How the dialog was last closed: reset at every show, set only by the rate button.
  CloseState LastCloseState = CloseState::RateUsLater;

  // Editor-set.
  Framework::ObjectRef<Framework::Button> RateButton;
  Framework::ObjectRef<Framework::Button> LaterButton;
  std::array<Framework::ObjectRef<Framework::Button>, STAR_COUNT> StarButtons;
  // The star pictures, drawn as a star glyph in the lit or the unlit colour.
  std::array<Framework::ObjectRef<Framework::Text>, STAR_COUNT> m_StarList;
  Framework::Color EnabledStar{1, 1, 1, 1};
  Framework::Color DisabledStar{0.5f, 0.5f, 0.5f, 1};
  // The gold-star effects, reused in turn.
  std::vector<Framework::ObjectRef<GoldStarBurst>> m_GoldStarParticle;
  float m_animationSpeed = 1;

  CloseState GetLastCloseState() const override { return LastCloseState; }
  int Stars() const override { return m_Stars; }

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override;

  // Lights `starId` stars (0 to 5) and plays the gold star over the highest; a choice of the
  // player's (not from the idle animation) stops the animation and shows the rate button.
  void SetStar(int starId, bool isAnim);
  void LaterButtonClick();
  void RateButtonClick();
  bool IdleAnimationStopped() const { return m_animationCheck; }

 protected:
  Framework::Task<> OnSetupBeforeShow() override;
  void OnUpdate(float time, bool isTopScreen) override;

  int m_Stars = 0;

 private:
  void SpawnGoldStar(int index);
  // The dialog's choices as button clicks of the analytics service.
  void Report(const std::string& name);

  AnalyticsService* m_AnalyticsService = nullptr;

  bool m_animationCheck = false;
  float m_timer = 0;
  int m_counter = 0;
  std::size_t m_NextParticle = 0;
};

}  // namespace Ostrel::Game
