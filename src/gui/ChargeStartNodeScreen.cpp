#include "gui/ChargeStartNodeScreen.h"

#include "platform/loop/Tween.h"
#include "platform/objects/SceneObject.h"
#include "profile/User.h"
#include "services/AdsService.h"

namespace Ostrel::Game {

using namespace Framework;

void ChargeStartNodeScreen::Initialize(IContext& context) {
  m_AdsService = context.Locator()->Get<AdsService>();
  m_User = context.Locator()->Get<User>();
  if (Button* button = m_SuperCharge.Get()) button->OnClick().AddListener(this, [this] { SuperCharge(); });
}

void ChargeStartNodeScreen::DeInitialize() {
  if (Button* button = m_SuperCharge.Get()) button->OnClick().RemoveListener(this);
}

void ChargeStartNodeScreen::OnShow(bool isOnTop) {
  ScreenView::OnShow(isOnTop);
  if (FreeOrAdIndicator* icon = m_FreeAdIcon.Get()) icon->Setup(m_User->Data.CommonData->FreeNodeChargeCount);
  if (HintAnimation* animation = m_IconAnimationHandler.Get()) animation->Play();
  DoSuperCharge = false;
}

void ChargeStartNodeScreen::SuperCharge() {
  CommonUserData& data = *m_User->Data.CommonData;
  if (data.FreeNodeChargeCount > 0) {
    // Saved by the match screen together with the level's charge flag, right after this closes.
    data.FreeNodeChargeCount -= 1;
    DoSuperCharge = true;
    CloseScreen();
    return;
  }
  // Without a video nothing happens and the dialog stays open.
  if (m_AdsService)
    m_AdsService->ShowRewarded([this] { OnReward(); }, nullptr, nullptr, RewardedPlacements::charge_node);
}

void ChargeStartNodeScreen::OnReward() {
  DoSuperCharge = true;
  CloseScreen();
}

// Real time, so a frozen match does not hold the dialog.
Task<> ChargeStartNodeScreen::OnFadeIn() {
  SceneObject& self = GetSceneObject();
  self.SetLocalScale(Vector3{0, 0, 0});
  co_await Tween::Scale(&self, 1.0f, FADE_IN_SECONDS).SetEase(Ease::InExpo).SetRealTime().AwaitCompletion();
}

Task<> ChargeStartNodeScreen::OnFadeOut() {
  co_await Tween::Scale(&GetSceneObject(), 0.0f, FADE_OUT_SECONDS)
      .SetEase(Ease::InExpo)
      .SetRealTime()
      .AwaitCompletion();
}

}  // namespace Ostrel::Game
