/*
 * Keeps an edge's object and lines fitted between its two nodes; the geometry is recomputed only
 * when UpdateEdgeLine runs.
 */
#include "graph/Edge.h"

#include <stdexcept>

#include "graph/Node.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/text/Format.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

using namespace Framework;

void Edge::SetNodes(Node* a, Node* b) {
  Nodes[0] = a;
  Nodes[1] = b;
  UpdateEdgeLine();
}

void Edge::UpdateEdgeLine() {
  if (Lines.empty() || (!Nodes[0] && !Nodes[1])) {
    Log::Error(Format("Edge {0} missing data!", Name()), Name());
    return;
  }
  if (!Nodes[0] || !Nodes[1]) throw std::logic_error("Edge " + Name() + " has only one end");
  // Line ends are offsets from the midpoint: nodes at (0, 0) and (4, 2) put the object at (2, 1)
  // and run lines from (-2, -1) to (2, 1).
  Vector2 half = (Nodes[1]->Position() - Nodes[0]->Position()) * 0.5f;
  GetSceneObject().SetLocalPosition(Vector3(Nodes[0]->Position() + half));
  for (LineRenderer* line : Lines) {
    line->Start = Vector3(-half);
    line->End = Vector3(half);
  }
}

}  // namespace Ostrel::Game
