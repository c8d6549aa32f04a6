/*
 * Dims the display while a screen loads, optionally rendering a background first and fading in.
 * Init must run before Show, since it finds the background and puts the panel in its hidden state.
 * Show is a coroutine that Hide can overtake at any wait, so the two communicate through the
 * visible flag, which Show checks again after waiting.
 */
#include "screens/ScreenLoadingOverlay.h"

#include "platform/objects/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/IScreenItem.h"

namespace Ostrel::Framework {

void ScreenLoadingOverlay::Build(SceneObject& root, bool fadeIn, float fadeInTime) {
  auto* transform = root.GetComponent<RectTransform>();
  if (!transform) transform = root.AddComponent<RectTransform>();
  transform->StretchToParent();
  auto* image = root.AddComponent<Image>();
  // Half-transparent black, multiplied by the group's alpha: at group alpha 1 the panel darkens by
  // 0.5, at 0 it cannot be seen.
  image->color = {0, 0, 0, 0.5f};
  image->Maskable = false;
  auto* group = root.AddComponent<CanvasGroup>();
  auto* overlay = root.AddComponent<ScreenLoadingOverlay>();
  overlay->SetCanvasGroup(group);
  overlay->SetFade(fadeIn, fadeInTime);
}

void ScreenLoadingOverlay::SetAlpha(float alpha) {
  if (auto* group = m_CanvasGroup.Get()) group->Alpha = alpha;
}

void ScreenLoadingOverlay::Init() {
  GetSceneObject().SetActive(false);
  m_Visible = false;
  SetAlpha(0);
  m_ScreenBackground = GetSceneObject().GetComponent<IScreenBackground>();
  m_HasBackgroundRenderer = m_ScreenBackground != nullptr;
  if (m_ScreenBackground) m_ScreenBackground->Init();
}

// True when Hide ran during a wait. The background may have finished rendering after Hide cleaned
// it, so it is cleaned again, unless the item has its own background.
bool ScreenLoadingOverlay::HiddenMeanwhile(IScreenItem* screenItem) {
  if (m_Visible) return false;
  if (m_HasBackgroundRenderer && !(screenItem && screenItem->HasOwnBackground()))
    m_ScreenBackground->CleanUp(m_Type);
  return true;
}

Task<> ScreenLoadingOverlay::Show(ScreenType descriptor, IScreenItem* screenItem) {
  // The overlay may be destroyed with its scene while it waits.
  ObjectRef<ScreenLoadingOverlay> self = this;
  GetSceneObject().SetAsLastSibling();
  // Set before the first wait, while the object is still inactive, so a Hide arriving during
  // rendering is noticed.
  m_Visible = true;
  if (m_HasBackgroundRenderer) {
    m_Type = descriptor;
    co_await m_ScreenBackground->RenderBackground(m_Type);
    if (!self) co_return;
  }
  if (HiddenMeanwhile(screenItem)) co_return;
  GetSceneObject().SetActive(true);
  if (!m_FadeIn) {
    SetAlpha(1);
    co_return;
  }
  SetAlpha(0);
  m_Fade = Tween::Value(0.f, 1.f, m_FadeInTime,
                        [self](float alpha) {
                          // The tween holds a checked reference, so a step after the overlay is
                          // destroyed does nothing.
                          if (self) self->SetAlpha(alpha);
                        })
               .SetEase(Ease::OutExpo)
               .SetLink(&GetSceneObject());
  Task<> fade = m_Fade.AwaitCompletion();
  co_await fade;
  if (!self) co_return;
  HiddenMeanwhile(screenItem);
}

void ScreenLoadingOverlay::Hide(bool hasOwnBackground) {
  m_Visible = false;
  // Stops the fade first; a later step would raise the alpha again after the reset below.
  m_Fade.Kill();
  if (m_HasBackgroundRenderer && !hasOwnBackground) m_ScreenBackground->CleanUp(m_Type);
  SetAlpha(0);
  GetSceneObject().SetActive(false);
}

}  // namespace Ostrel::Framework
