/*
 * Passes a shield slot's two colours to its shield and glow discs, skipping either one that is
 * unset.
 */
#include "graph/looks/ArcShieldWidget.h"

#include "platform/render/DiscRenderer.h"

namespace Ostrel::Game {

void ArcShieldWidget::SetColor(Framework::Color shieldColor, Framework::Color glowColor) {
  if (m_ShieldRenderer) m_ShieldRenderer->Color = shieldColor;
  if (m_GlowRenderer) m_GlowRenderer->Color = glowColor;
}

}  // namespace Ostrel::Game
