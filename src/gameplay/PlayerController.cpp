/*
 * Turns touch and mouse samples, or recorded ones, into attack plans along a path of nodes. Live
 * and replayed input meet in InputDown and InputUp, so both follow the same rules. A stroke starts
 * on a player's node, grows or shrinks the path as the pointer moves, and has its plans applied on
 * release. Between calls m_StartNode is the last node of m_PathPlan, or null when the path is
 * empty.
 */
#include "gameplay/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "gameplay/MatchRecord.h"
#include "gameplay/MatchRecorder.h"
#include "graph/AgentSettings.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "platform/input/CameraRay.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/Time.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/ui/UiInput.h"

namespace Ostrel::Game {

using Framework::Vector2;

namespace {

bool IsPlayer(const AgentSettingsID& agent) {
  const AgentSettings* settings = agent.GetSettings();
  return settings && settings->ControlledByPlayer;
}

float Length(Vector2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

// A vector too short to have a direction gives zero, which then matches no neighbour in
// GetClosestNode.
Vector2 Unit(Vector2 v) {
  float length = Length(v);
  return length > 1e-5f ? Vector2{v.x / length, v.y / length} : Vector2{};
}

bool IsNeighbor(const Node* a, const Node* b) {
  const auto& n = a->Neighbors();
  return std::find(n.begin(), n.end(), b) != n.end();
}

bool Contains(const std::vector<Node*>& path, const Node* node) {
  return std::find(path.begin(), path.end(), node) != path.end();
}

}  // namespace

void PlayerController::SetCamera(Framework::OrthographicCamera* camera) {
  m_Camera = camera;
}

void PlayerController::SetDebugMarkers(Framework::SceneObject* startNodeMarker,
                                       Framework::SceneObject* currentNodeMarker) {
  m_StartNodeMarker = startNodeMarker;
  m_CurrentNodeNodeMarker = currentNodeMarker;
}

void PlayerController::Init(Graph* graph) {
  m_Graph = graph;
  // The handler captures this controller, so the controller must stay where it is while
  // subscribed.
  m_OwnershipToken = graph->NodeOwnershipChanged.Subscribe([this](Node* node, Node* fromNode,
                                                                  const AgentSettingsID& originalOwner,
                                                                  const AgentSettingsID& newOwner) {
    NodeOwnershipChanged(node, fromNode, originalOwner, newOwner);
  });
  ResetNodeStates();
}

// Must run while the graph and its nodes still exist, as both the unsubscribing and the reset
// reach into them.
void PlayerController::Deinit() {
  if (!m_Graph) return;
  m_Graph->NodeOwnershipChanged.Unsubscribe(m_OwnershipToken);
  ResetNodeStates();
}

void PlayerController::Update() {
  using Framework::Input;
  using Framework::TouchPhase;
  // During a replay the live pointer is ignored, or it would mix with the recorded strokes.
  if (m_Replaying) return;
  // A press that the interface took (a button, the speed slider) is not an order.
  if (Input::TouchCount() > 0) {
    // Only the first touch gives orders, and the mouse is not asked while a finger is down.
    const Framework::Touch& touch = Input::GetTouch(0);
    m_CurrentPosition = touch.Position;
    if (Framework::UiInput::IsPointerCaptured(touch.FingerId)) return;
    if (touch.Phase == TouchPhase::Began || touch.Phase == TouchPhase::Moved)
      InputDown(GetPlanePoint(), float(Framework::Time::RealtimeSinceStartup()));
    if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) InputUp();
  } else {
    m_CurrentPosition = Input::MousePosition();
    if (Framework::UiInput::IsPointerCaptured(Input::MOUSE_POINTER_ID)) return;
    if (Input::GetMouseButton(0)) InputDown(GetPlanePoint(), float(Framework::Time::RealtimeSinceStartup()));
    if (Input::GetMouseButtonUp(0)) InputUp();
  }
}

void PlayerController::Replay(const MatchEvent& event) {
  if (event.Kind == MatchEventKind::PointerDown) InputDown(event.Point, event.Now);
  if (event.Kind == MatchEventKind::PointerUp) InputUp();
}

Vector2 PlayerController::GetPlanePoint() const {
  Framework::OrthographicCamera* camera = m_Camera ? m_Camera.Get() : Framework::OrthographicCamera::Main();
  if (!camera) return m_CurrentPosition;
  const Framework::SceneObject& rig = camera->GetSceneObject();
  Framework::Ray ray = Framework::CameraRay::ScreenPointToRay(
      rig.Position(), rig.Rotation(), camera->OrthographicSize, camera->Aspect, m_CurrentPosition,
      Framework::Application::ScreenSize());
  // The graph plane is z = 0; a ray running along it meets it nowhere, so its origin stands in.
  if (std::abs(ray.direction.z) < 1e-7f) return {ray.origin.x, ray.origin.y};
  // Solves origin.z + direction.z * distance = 0: from z = -10 with direction.z = 1 the distance
  // is 10.
  float distance = -ray.origin.z / ray.direction.z;
  return {ray.origin.x + ray.direction.x * distance, ray.origin.y + ray.direction.y * distance};
}

// Without a current node this picks the nearest node within reach; with one it picks the neighbour
// lying best in the pointer's direction. distanceDelta tells how far along the edge the pointer
// has come.
Node* PlayerController::GetClosestNode(Node* currentNode, Vector2 planePoint, Vector2 dragOffset,
                                       float& distanceDelta) const {
  distanceDelta = 0;
  if (!m_Graph || m_Graph->Nodes().empty()) return nullptr;

  if (!currentNode) {
    distanceDelta = 1;
    Node* nearest = nullptr;
    float nearestDistance = 0;
    for (Node* node : m_Graph->Nodes()) {
      float d = Length(node->Position() - planePoint);
      if (d <= m_MaxDistanceForFirstNode && (!nearest || d < nearestDistance)) {
        nearest = node;
        nearestDistance = d;
      }
    }
    return nearest;
  }

  Vector2 from = currentNode->Position();
  // The offset moves the pointer as if the press had hit the node's centre. For a node at (2, 0)
  // pressed at (2.3, 0), a drag to (2.3, 1) aims at (2, 1), straight up.
  Vector2 dir = Unit(planePoint + dragOffset - from);
  // The smallest cosine accepted, about 84 degrees off the pointer's direction; with no neighbour
  // inside that the result is null.
  float best = 0.1f;
  Node* chosen = nullptr;
  for (Node* n : currentNode->Neighbors()) {
    Vector2 toNeighbor = Unit(n->Position() - from);
    float c = dir.x * toNeighbor.x + dir.y * toNeighbor.y;
    if (c > best) {
      chosen = n;
      best = c;
    }
  }
  // With the pointer 3 units out, the neighbour 4 away and a cosine of 1 this gives 0.75. A
  // neighbour at the node's own position has a zero direction and is never chosen, so the divisor
  // is not zero.
  if (chosen) distanceDelta = best * Length(planePoint - from) / Length(chosen->Position() - from);
  return chosen;
}

void PlayerController::InputDown(Vector2 p, float now) {
  // The camera moves with the looks, so the record keeps where the pointer met the board.
  if (m_Recorder) m_Recorder->PointerDown(p, now);
  float delta = 0;
  Node* node = GetClosestNode(m_StartNode, p, m_FirstDragNodeOffset, delta);

  // Dead zone: the stroke stays on its head until the pointer has clearly moved.
  if (m_ProcessingFirstNodeAttack) {
    // On the first leg the distance from the press point decides; after that the share of the edge
    // does.
    if (Length(p - m_FirstPlanePoint) < m_MinDistanceToFirstAttack) node = m_StartNode;
  } else if (delta < m_MaxDistanceDeltaForPlanning) {
    node = m_StartNode;
  }

  if (m_DebugControls) {
    PlaceMarker(m_StartNodeMarker.Get(), m_StartNode);
    if (node) PlaceMarker(m_CurrentNodeNodeMarker.Get(), node);
  }
  if (!node) return;

  if (!m_StartNode) {
    // The stroke is not begun, but the next sample tries again, so a pointer dragged onto a
    // player's node can still start one.
    if (!IsPlayer(node->AgentID)) return;
    m_StartNode = node;
    // Kept apart from the node, whose owner may change during the stroke.
    m_StartNodeAgentID = node->AgentID;
    m_FirstPlanePoint = p;
    m_ProcessingFirstNodeAttack = true;
    m_FirstDragNodeOffset = node->Position() - p;
    m_PathPlan.push_back(node);
    // The time comes in as an argument and not from the clock, so a replayed double tap is judged
    // by the recorded times.
    if (m_LastDownNode == node && now - m_DownTime < m_DoubleClickTime)
      node->SetAttackDirection(nullptr, false);
    m_LastDownNode = node;
    m_DownTime = now;
    return;
  }

  if (!IsPlayer(m_StartNodeAgentID)) return;

  Node* head = m_StartNode;
  if (node == head) {
    // Returning to the head withdraws the order planned from it.
    if (head->AttackPlanNode()) head->SetAttackDirection(nullptr, true);
    return;
  }
  // No order is given against a node already planning towards the head, which is the case when the
  // pointer goes back along the path.
  if (IsNeighbor(head, node) && head->AttackPlanNode() != node && node->AttackPlanNode() != head)
    head->SetAttackDirection(node, true);

  // A shorter drag only plans the order; the head moves on once the pointer has come far enough
  // along the edge.
  if (delta <= m_DistanceDeltaForPushingNodeToPath) return;
  ResetFirstInputDownOffset();

  if (Contains(m_PathPlan, node)) {
    // Going back from C to B on the path A, B, C drops C with its plan and makes B the head. The
    // node is known to be in the path, so the loop ends before it is empty.
    while (m_PathPlan.back() != node) {
      m_PathPlan.back()->SetAttackDirection(nullptr, true);
      m_PathPlan.pop_back();
    }
    m_StartNode = node;
    node->SetAttackDirection(nullptr, true);
    return;
  }
  if (IsNeighbor(head, node) && node->AgentID == m_StartNodeAgentID) {
    m_StartNode = node;
    m_PathPlan.push_back(node);
  }
  // Otherwise the target is an enemy or neutral node: the plan stands and the path ends at the head.
}

// Recorded even if no stroke is running. The plans are applied from the head back to the first
// node.
void PlayerController::InputUp() {
  if (m_Recorder) m_Recorder->PointerUp();
  while (!m_PathPlan.empty()) {
    Node* node = m_PathPlan.back();
    m_PathPlan.pop_back();
    node->ApplyAttackPlan();
  }
  ResetFirstInputDownOffset();
  m_StartNode = nullptr;
  m_StartNodeAgentID = AgentSettingsID();
}

void PlayerController::ResetFirstInputDownOffset() {
  m_FirstPlanePoint = {};
  m_FirstDragNodeOffset = {};
  m_ProcessingFirstNodeAttack = false;
}

// Unlike a release, this clears each direction before applying, so the broken-off stroke leaves no
// order behind. Forgetting the last pressed node keeps the next press from counting as a double
// tap.
void PlayerController::ResetNodeStates() {
  m_StartNode = nullptr;
  m_StartNodeAgentID = AgentSettingsID();
  m_LastDownNode = nullptr;
  m_DownTime = RESET_TIME;
  while (!m_PathPlan.empty()) {
    Node* node = m_PathPlan.back();
    m_PathPlan.pop_back();
    node->SetAttackDirection(nullptr, true);
    node->ApplyAttackPlan();
  }
}

void PlayerController::NodeOwnershipChanged(Node* node, Node*, const AgentSettingsID& originalOwner,
                                            const AgentSettingsID&) {
  // An empty id means that no stroke is running; otherwise only nodes lost by the stroke's own
  // agent matter.
  if (m_StartNodeAgentID.GetID().empty() || !(originalOwner == m_StartNodeAgentID)) return;
  // Removes the lost node and all that were added after it: if B is lost from A, B, C, then C and
  // B go and A becomes the head.
  while (Contains(m_PathPlan, node)) {
    Node* top = m_PathPlan.back();
    m_PathPlan.pop_back();
    top->SetAttackDirection(nullptr, true);
    top->ApplyAttackPlan();
  }
  if (m_PathPlan.empty()) {
    m_StartNode = nullptr;
    m_StartNodeAgentID = AgentSettingsID();
  } else {
    m_StartNode = m_PathPlan.back();
  }
}

void PlayerController::PlaceMarker(Framework::SceneObject* marker, Node* node) {
  if (!marker) return;
  // A null node hides the marker.
  marker->SetActive(node != nullptr);
  if (node) marker->SetLocalPosition({node->Position().x, node->Position().y, 0});
}

}  // namespace Ostrel::Game
