#pragma once
// A shield slot drawn as a segment of a ring around the node: a bright shield arc and a wider,
// softer glow arc under it.

#include "graph/looks/IShieldWidget.h"
#include "platform/objects/Component.h"

namespace Ostrel::Framework {
class DiscRenderer;
}

namespace Ostrel::Game {

class ArcShieldWidget : public Framework::Component, public IShieldWidget {
  OSTREL_KEYS(ArcShieldWidget, Framework::Component, IShieldWidget)

 public:
  Framework::DiscRenderer* m_ShieldRenderer = nullptr;
  Framework::DiscRenderer* m_GlowRenderer = nullptr;

  void SetColor(Framework::Color shieldColor, Framework::Color glowColor) override;
  Framework::SceneObject& WidgetObject() override { return GetSceneObject(); }
};

}  // namespace Ostrel::Game
