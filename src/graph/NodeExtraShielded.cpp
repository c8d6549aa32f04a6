/*
 * Runs the overdrive animation above the threshold and restores the resting look below it.
 */
#include "graph/NodeExtraShielded.h"

#include "effects/TransformAnimator.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

using namespace Framework;

void NodeExtraShielded::UpdateOverdriveAnimation() {
  if (!m_OverdriveAction) return;
  if (InOverdrive()) {
    m_OverdriveAction->SetEnabled(true);
    return;
  }
  m_OverdriveAction->SetEnabled(false);
  // Stopping may leave the object mid-pulse, so its scale is reset.
  m_OverdriveAction->GetSceneObject().SetLocalScale(Vector3::One());
}

}  // namespace Ostrel::Game
