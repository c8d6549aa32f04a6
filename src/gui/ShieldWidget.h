#pragma once
// Colours the two sprites of a node's shield: the shield itself and its glow.

#include "platform/math/Math.h"
#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrel::Game {

class ShieldWidget : public Framework::Component {
  OSTREL_KEYS(ShieldWidget, Framework::Component)

 public:
  // Editor-set fields.
  Framework::ObjectRef<Framework::SpriteRenderer> m_ShieldRenderer;
  Framework::ObjectRef<Framework::SpriteRenderer> m_GlowRenderer;

  void SetColor(Framework::Color shieldColor, Framework::Color glowColor) {
    if (auto* shield = m_ShieldRenderer.Get()) shield->Color = shieldColor;
    if (auto* glow = m_GlowRenderer.Get()) glow->Color = glowColor;
  }
};

}  // namespace Ostrel::Game
