/*
 * Pays for a level skip with a stored credit or a rewarded video; both ways end in SkipLevel,
 * which raises the progress, saves and closes. Initialize must have fetched the user before the
 * screen is shown, because OnShow reads the credit count through it.
 */
#include "gui/SkipLevelScreen.h"

#include "platform/math/Saturating.h"
#include "profile/User.h"
#include "services/AdsService.h"

namespace Ostrel::Game {

using namespace Framework;

void SkipLevelScreen::Initialize(IContext& context) {
  m_User = context.Locator()->Get<User>();
  m_AdsService = context.Locator()->Get<AdsService>();
  if (Button* button = m_SkipButton.Get()) button->OnClick().AddListener(this, [this] { SkipButtonClick(); });
}

int SkipLevelScreen::FreeSkipCount() const {
  return m_User->Data.CommonData->FreeSkipCount;
}

void SkipLevelScreen::OnShow(bool isOnTop) {
  ScreenView::OnShow(isOnTop);
  // Read again on each show, since the credit count may have changed since the last one.
  SetupUI();
  if (HintAnimation* animation = m_IconAnimationHelper.Get()) animation->Play();
}

void SkipLevelScreen::SetupUI() {
  const int free = FreeSkipCount();
  if (FreeOrAdIndicator* icon = m_FreeAdIcon.Get()) icon->Setup(free);
  if (SceneObject* text = m_AdSkipText.Get()) text->SetActive(free <= 0);
  if (SceneObject* text = m_FreeSkipText.Get()) text->SetActive(free > 0);
}

void SkipLevelScreen::SkipButtonClick() {
  if (FreeSkipCount() > 0) {
    // The credit is taken in memory only; the save in SkipLevel stores it together with the raised
    // level.
    m_User->Data.CommonData->FreeSkipCount -= 1;
    SkipLevel();
    return;
  }
  // Without a video nothing happens and the dialog stays open.
  if (m_AdsService)
    m_AdsService->ShowRewarded([this] { SkipLevel(); }, nullptr, nullptr, RewardedPlacements::skip_level);
}

void SkipLevelScreen::SkipLevel() {
  m_User->Data.CommonData->CurrentLevelID =
      Framework::SaturatingIncrement(m_User->Data.CommonData->CurrentLevelID);
  // Also stores a spent free credit.
  m_User->Save();
  CloseScreen();
}

}  // namespace Ostrel::Game
