/*
 * Animates one glow through its object's active flag: Play switches it on, Update runs it and
 * switches it off at the end, and Playing just reads the flag.
 */
#include "gui/GoldStarBurst.h"

#include <algorithm>

#include "platform/loop/Time.h"
#include "platform/objects/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Ostrel::Game {

using namespace Framework;

void GoldStarBurst::Play(Vector2 position) {
  SceneObject& self = GetSceneObject();
  if (auto* rect = self.GetComponent<RectTransform>()) rect->SetAnchoredPosition(position);
  m_Elapsed = 0;
  self.SetLocalScale(Vector3{0.4f, 0.4f, 1});
  if (Image* glow = m_Glow.Get()) glow->color.a = 1;
  self.SetActive(true);
}

bool GoldStarBurst::Playing() const {
  return GetSceneObject().ActiveSelf();
}

void GoldStarBurst::Update() {
  // Real time: the dialog may open while the match's end has slowed the clock.
  m_Elapsed += Time::UnscaledDeltaTime();
  float t = std::min(m_Elapsed / SECONDS, 1.0f);
  // Grows from 0.4 to 1.5 while fading: after 0.3 s t is 0.5, the scale 0.95 and the alpha 0.5.
  float scale = 0.4f + 1.1f * t;
  GetSceneObject().SetLocalScale(Vector3{scale, scale, 1});
  if (Image* glow = m_Glow.Get()) glow->color.a = 1 - t;
  if (t >= 1) GetSceneObject().SetActive(false);
}

}  // namespace Ostrel::Game
