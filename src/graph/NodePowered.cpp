/*
 * Turns overdrive and shield state into visuals: the overdrive animator is enabled only in
 * overdrive, and the power ball is active only at zero shields.
 */
#include "graph/NodePowered.h"

#include "effects/TimeAnimatorEngine.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

using namespace Framework;

void NodePowered::UpdateOverdriveAnimation() {
  if (!m_OverdriveAction) return;
  if (InOverdrive()) {
    m_OverdriveAction->SetEnabled(true);
    return;
  }
  m_OverdriveAction->SetEnabled(false);
  // Disabling the animator alone would leave its object at whatever angle the spin had reached.
  m_OverdriveAction->GetSceneObject().SetLocalRotation(REST_ROTATION);
  if (m_IconHolder) m_IconHolder->SetLocalRotation(0);
}

void NodePowered::UpdateShieldVisual() {
  NodeSimple::UpdateShieldVisual();
  if (m_PowerBall) m_PowerBall->SetActive(CurrentShields == 0);
}

}  // namespace Ostrel::Game
