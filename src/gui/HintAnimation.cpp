/*
 * Drives a glow's alpha and size from one tween over time, with Apply computing each pose.
 */
#include "gui/HintAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Ostrel::Game {

using namespace Framework;

void HintAnimation::Play() {
  m_Tween.Kill();
  ++m_PlayCount;
  Apply(0);
  m_Tween = Tween::Value(0, LENGTH, LENGTH, [this](float t) { Apply(t); })
                .SetEase(Ease::Linear)
                .SetRealTime()
                .SetLink(&GetSceneObject());
}

void HintAnimation::ResetToStart() {
  m_Tween.Kill();
  Apply(0);
}

void HintAnimation::Apply(float time) {
  // The glow flares twice, a little weaker the second time, and grows with each flare.
  Image* glow = m_Glow.Get();
  if (!glow) return;
  float phase = std::clamp(time / LENGTH, 0.f, 1.f);
  // Two full sine waves, shifted to start at 0: the flare peaks at phases 0.25 and 0.75, where
  // alpha is about 0.79 and 0.56.
  float flare = std::sin(phase * 6.2831853f * 2 - 1.5707963f) * 0.5f + 0.5f;
  glow->color.a = phase >= 1 ? 0 : 0.9f * flare * (1 - phase * 0.5f);
  RectTransform* rect = RectTransform::Of(&glow->GetSceneObject());
  if (!rect) return;
  // Read once, while negative, so that growth never builds on an already enlarged size.
  if (m_GlowSize.x < 0) m_GlowSize = rect->SizeDelta();
  rect->SetSizeDelta(m_GlowSize * (1 + 0.35f * flare));
}

}  // namespace Ostrel::Game
