#pragma once
// Turns the player's pointer into orders. Pressing on one of the player's nodes grabs it; dragging
// towards a neighbour plans an order to it; dragging on onto a node of the player's own extends the
// path through it, so one stroke chains several nodes towards a target; releasing commits every
// planned order of the stroke at once. Dragging back takes the last steps back, and two quick
// presses on a node cancel its order. Input only sets targets; the match changes in its tick.

#include <vector>

#include "gameplay/IMatchPlayerController.h"
#include "graph/AgentSettingsID.h"
#include "platform/math/Math.h"
#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {
class OrthographicCamera;
class SceneObject;
}  // namespace Ostrel::Framework

namespace Ostrel::Game {

class Graph;
class Node;

class PlayerController : public Framework::Component, public IMatchPlayerController {
  OSTREL_KEYS(PlayerController, Framework::Component, IMatchPlayerController)

 public:
  static constexpr float RESET_TIME = -1000;

  void Init(Graph* graph) override;
  void Deinit() override;

  // Scene content: the camera the pointer is in, and optional markers on the path's head and on the
  // current candidate.
  void SetCamera(Framework::OrthographicCamera* camera);
  void SetDebugMarkers(Framework::SceneObject* startNodeMarker, Framework::SceneObject* currentNodeMarker);
  void SetRecorder(MatchRecorder* recorder) override { m_Recorder = recorder; }
  void SetReplaying(bool replaying) override { m_Replaying = replaying; }
  void Replay(const MatchEvent& event) override;

  float m_MinDistanceToFirstAttack = 0.2f;
  float m_DoubleClickTime = 0.3f;
  float m_MaxDistanceForFirstNode = 2.5f;
  float m_MaxDistanceDeltaForPlanning = 0.45f;
  float m_DistanceDeltaForPushingNodeToPath = 0.55f;
  bool m_DebugControls = false;

  Node* StartNode() const { return m_StartNode; }
  const std::vector<Node*>& PathPlan() const { return m_PathPlan; }

 protected:
  void Update() override;

 private:
  void ResetNodeStates();
  void ResetFirstInputDownOffset();
  // The pointer at `planePoint` on the board, pressed or held; `now` is the real time (double taps).
  void InputDown(Framework::Vector2 planePoint, float now);
  void InputUp();
  Framework::Vector2 GetPlanePoint() const;
  Node* GetClosestNode(Node* currentNode, Framework::Vector2 planePoint, Framework::Vector2 dragOffset,
                       float& distanceDelta) const;
  void NodeOwnershipChanged(Node* node, Node* fromNode, const AgentSettingsID& originalOwner,
                            const AgentSettingsID& newOwner);
  void PlaceMarker(Framework::SceneObject* marker, Node* node);

  Framework::ObjectRef<Framework::OrthographicCamera> m_Camera;
  Framework::ObjectRef<Framework::SceneObject> m_StartNodeMarker;
  Framework::ObjectRef<Framework::SceneObject> m_CurrentNodeNodeMarker;
  Graph* m_Graph = nullptr;
  float m_DownTime = RESET_TIME;
  AgentSettingsID m_StartNodeAgentID;  // empty when no stroke is in progress
  Node* m_StartNode = nullptr;
  Node* m_LastDownNode = nullptr;
  Framework::Vector2 m_CurrentPosition;
  std::vector<Node*> m_PathPlan;  // the stroke's path, the head at the back
  Framework::Vector2 m_FirstPlanePoint;
  Framework::Vector2 m_FirstDragNodeOffset;
  bool m_ProcessingFirstNodeAttack = false;
  int m_OwnershipToken = 0;
  MatchRecorder* m_Recorder = nullptr;
  bool m_Replaying = false;
};

}  // namespace Ostrel::Game
