/*
 * Switches the overdrive animation with the energy level and records where the arrows rest.
 */
#include "graph/NodeCharged.h"

#include "effects/TimeAnimatorEngine.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

using namespace Framework;

void NodeCharged::Start() {
  NodeSimple::Start();
  // Emptied first, so positions match m_Arrows index for index.
  m_ArrowsOriginalPositions.clear();
  for (SceneObject* arrow : m_Arrows) m_ArrowsOriginalPositions.push_back(arrow->LocalPosition());
}

void NodeCharged::UpdateOverdriveAnimation() {
  if (m_OverdriveAction) m_OverdriveAction->SetEnabled(InOverdrive());
}

}  // namespace Ostrel::Game
