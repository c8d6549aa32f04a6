#pragma once
// Shown over the screens while a screen class loads for the first time: it waits for its background
// (when it has a renderer), then appears, fading in when set to. A screen that finishes loading first
// hides it before it ever becomes visible.

#include "platform/loop/Tween.h"
#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/IScreenBackground.h"
#include "screens/IScreenLoadingOverlay.h"

namespace Ostrel::Framework {

class ScreenLoadingOverlay : public Component, public IScreenLoadingOverlay {
  OSTREL_KEYS(ScreenLoadingOverlay, Component, IScreenLoadingOverlay)

 public:
  // Fills a template root: a full-area, input-catching dimmed panel with a group alpha and this
  // overlay (fade in over `fadeInTime` seconds when `fadeIn`).
  static void Build(SceneObject& root, bool fadeIn = true, float fadeInTime = 0.25f);

  // Editor-set fields.
  void SetCanvasGroup(CanvasGroup* group) { m_CanvasGroup = group; }
  void SetFade(bool fadeIn, float fadeInTime) {
    m_FadeIn = fadeIn;
    m_FadeInTime = fadeInTime;
  }

  void Init() override;
  Task<> Show(ScreenType descriptor, IScreenItem* screenItem) override;
  void Hide(bool hasOwnBackground) override;

  bool IsVisible() const { return m_Visible; }

 private:
  void SetAlpha(float alpha);
  bool HiddenMeanwhile(IScreenItem* screenItem);

  ObjectRef<CanvasGroup> m_CanvasGroup;
  float m_FadeInTime = 0.25f;
  bool m_FadeIn = true;
  IScreenBackground* m_ScreenBackground = nullptr;
  bool m_HasBackgroundRenderer = false;
  ScreenType m_Type = KeyOf<void>();
  bool m_Visible = false;
  Tween m_Fade;
};

}  // namespace Ostrel::Framework
