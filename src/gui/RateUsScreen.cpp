/*
 * Sets the stars from two sides: OnUpdate lights them in a loop while the player has not chosen,
 * and the star buttons set the choice. Both go through SetStar, whose isAnim tells them apart; a
 * choice of at least one star stops the loop. Later and Rate record the outcome, close the screen
 * and then report. Without an analytics service the reports are skipped and the rest works the
 * same.
 */
#include "gui/RateUsScreen.h"

#include <cmath>

#include "platform/loop/Time.h"
#include "platform/objects/SceneObject.h"
#include "platform/text/Format.h"
#include "platform/ui/RectTransform.h"
#include "services/AnalyticsService.h"

namespace Ostrel::Game {

using namespace Framework;

void RateUsScreen::Initialize(IContext& context) {
  ILocator<Object>* locator = context.Locator();
  m_AnalyticsService = locator ? locator->Get<AnalyticsService>() : nullptr;
  if (Button* button = RateButton.Get()) button->OnClick().AddListener(this, [this] { RateButtonClick(); });
  if (Button* button = LaterButton.Get()) button->OnClick().AddListener(this, [this] { LaterButtonClick(); });
  // The number is captured by value, so each button keeps its own star.
  for (int star = 1; star <= STAR_COUNT; ++star)
    if (Button* button = StarButtons[std::size_t(star - 1)].Get())
      button->OnClick().AddListener(this, [this, star] { SetStar(star, false); });
}

void RateUsScreen::DeInitialize() {
  for (auto* button : {&RateButton, &LaterButton})
    if (Button* b = button->Get()) b->OnClick().RemoveListener(this);
  for (auto& star : StarButtons)
    if (Button* b = star.Get()) b->OnClick().RemoveListener(this);
}

Task<> RateUsScreen::OnSetupBeforeShow() {
  if (Button* button = RateButton.Get()) button->GetSceneObject().SetActive(false);
  // Zero stars count as no choice, so this darkens the row without stopping the loop, showing the
  // rate button or reporting.
  SetStar(0, false);
  LastCloseState = CloseState::RateUsLater;
  return Task<>::Completed();
}

void RateUsScreen::OnUpdate(float, bool) {
  if (m_animationCheck) return;
  // Real time: the dialog opens right after a match, whose end slows the clock.
  m_timer += Time::UnscaledDeltaTime() * m_animationSpeed;
  int a = int(std::floor(m_timer));
  // Acts only when a new whole number is reached; a long frame from 1.9 to 3.2 goes straight to
  // three stars.
  if (a <= m_counter) return;
  m_counter = a;
  if (a > STAR_COUNT) {
    // At speed 1 all five stars are lit from second 5 to 6, then the row stays dark for a second
    // before the first lights again.
    m_timer = 0;
    m_counter = 0;
    SetStar(0, true);
  } else {
    SetStar(a, true);
  }
}

void RateUsScreen::SetStar(int starId, bool isAnim) {
  m_Stars = std::clamp(starId, 0, STAR_COUNT);
  for (int i = 0; i < STAR_COUNT; ++i)
    if (Text* star = m_StarList[std::size_t(i)].Get()) star->color = i < m_Stars ? EnabledStar : DisabledStar;
  // No lit star, no effect (the highest lit star is at m_Stars - 1).
  if (m_Stars >= 1) SpawnGoldStar(m_Stars - 1);
  // Runs again when the player picks another star, so a changed choice is reported too.
  if (m_Stars >= 1 && !isAnim) {
    m_animationCheck = true;
    if (Button* button = RateButton.Get()) button->GetSceneObject().SetActive(true);
    Report(Format("RateUsStar{0}", m_Stars));
  }
}

void RateUsScreen::Report(const std::string& name) {
  if (m_AnalyticsService) m_AnalyticsService->OnButtonClick(name);
}

void RateUsScreen::SpawnGoldStar(int index) {
  // Also keeps the remainder further down from dividing by zero.
  if (m_GoldStarParticle.empty()) return;
  Text* star = m_StarList[std::size_t(index)].Get();
  RectTransform* rect = star ? star->GetSceneObject().GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  // A free effect if there is one, else the one started longest ago.
  GoldStarBurst* burst = nullptr;
  for (auto& candidate : m_GoldStarParticle)
    if (GoldStarBurst* b = candidate.Get(); b && !b->Playing()) {
      burst = b;
      break;
    }
  if (!burst) {
    // The counter keeps going up and the remainder makes it an index: 4 with three effects gives
    // 1.
    burst = m_GoldStarParticle[m_NextParticle % m_GoldStarParticle.size()].Get();
    ++m_NextParticle;
  }
  if (burst) burst->Play(rect->AnchoredPosition());
}

void RateUsScreen::LaterButtonClick() {
  LastCloseState = CloseState::RateUsLater;
  CloseScreen();
  Report("RateUsLater");
}

void RateUsScreen::RateButtonClick() {
  // Set before CloseScreen, so code that runs on closing already reads this outcome.
  LastCloseState = CloseState::RateUsClicked;
  CloseScreen();
  Report("RateUsClicked");
}

}  // namespace Ostrel::Game
