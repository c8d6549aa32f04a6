/*
 * Builds the network, prepares it for a match and takes it apart again. Init turns the edge list
 * into neighbour lists, gives the nodes their starting energy and subscribes to their owner
 * changes, while Deinit undoes the links and subscriptions. A capture then travels from the node's
 * event through OwnershipChanged, which updates ActiveAgents before passing the news outward.
 * Neighbour lists are derived from the edges at Init, so an edge added later joins them at the
 * next Init. All graphs share one static list, through which a drawing callback reaches their
 * nodes.
 */
#include "graph/Graph.h"

#include <algorithm>
#include <utility>

#include "graph/Edge.h"
#include "graph/GeneralSettings.h"
#include "graph/Node.h"
#include "graph/looks/SortingLayers.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/LineRenderer.h"
#include "platform/text/Format.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
// Every graph that exists, for the looks' catching up before drawing. Never destroyed: graphs of
// scenes that go at exit still leave it then.
std::vector<Graph*>& Graphs() {
  static auto* graphs = new std::vector<Graph*>();
  return *graphs;
}
}  // namespace

Graph::Graph() {
  // A static initialiser runs once, so the callback is added with the first graph however many
  // follow. The comma expression merely gives it a value to store.
  static const bool prepared = (DrawOrder::AddPreparation(&Graph::BringLooksUpToDate), true);
  (void)prepared;
  Graphs().push_back(this);
}

Graph::~Graph() {
  auto& graphs = Graphs();
  graphs.erase(std::remove(graphs.begin(), graphs.end(), this), graphs.end());
}

void Graph::BringLooksUpToDate() {
  for (Graph* graph : Graphs())
    if (graph->IsLive)
      for (Node* node : graph->m_Nodes) node->BringLooksUpToDate();
}

void Graph::OnDestroy() {
  // The graph stays in the shared list until its destructor runs, so this flag keeps drawing away
  // from its nodes in between.
  IsLive = false;
}

Graph* Graph::Create(const std::string& name, SceneObject* parent) {
  SceneObject* object = SceneObject::Create(name, parent);
  Graph* graph = object->AddComponent<Graph>();
  graph->m_NodesRoot = SceneObject::Create("Nodes", object);
  graph->m_EdgesRoot = SceneObject::Create("Edges", object);
  // The builder runs with the object to build under. The wide line enters Lines before the thin
  // one, so index 0 is the glow.
  graph->m_EdgeTemplate = TemplateRef<Edge>::Of<Edge>([](SceneObject* under) {
    SceneObject* edgeObject = SceneObject::Create("Edge", under);
    Edge* edge = edgeObject->AddComponent<Edge>();
    // A faint wide glow under a thin core, so the network reads without competing with packets.
    for (auto [thickness, alpha] : {std::pair{0.16f, 0.08f}, std::pair{0.045f, 0.4f}}) {
      auto* line = edgeObject->AddComponent<LineRenderer>();
      line->Thickness = thickness;
      line->Color = Color(0.45f, 0.55f, 0.8f, alpha);
      line->SortingLayer = SortingLayers::Edges;
      edge->Lines.push_back(line);
    }
    return edge;
  });
  return graph;
}

void Graph::Init(bool chargePlayerNode) {
  PrepareGraph(chargePlayerNode);
}

void Graph::Deinit() {
  CleanUpGraph();
}

void Graph::PrepareGraph(bool chargePlayerNode) {
  // Makes a repeated Init harmless: without it neighbours would be listed twice and one capture
  // reported twice.
  CleanUpGraph();
  float chargeEnergy = float(m_GeneralSettings ? m_GeneralSettings->StartNodeChargeEnergy
                                               : GeneralSettings().StartNodeChargeEnergy);
  // Both ends learn of each other, so an attack order may run along an edge either way.
  for (Edge* edge : m_Edges) {
    edge->Nodes[0]->m_Neighbors.push_back(edge->Nodes[1]);
    edge->Nodes[1]->m_Neighbors.push_back(edge->Nodes[0]);
  }
  for (Node* node : m_Nodes) {
    const AgentSettings* owner = node->AgentID.GetSettings();
    bool generates = owner && owner->GenerateEnergy;
    float energy = 0;
    // Owners that generate no energy start at 0. Of the others, player nodes get the charge when
    // it is asked for, and the rest start at 10.
    if (generates) energy = chargePlayerNode && owner->ControlledByPlayer ? chargeEnergy : 10.f;
    node->Init(this, energy);
    // Node owners A, B, A give the list A, B.
    if (generates && !FindActiveAgent(node->AgentID)) ActiveAgents.push_back(node->AgentID);
    int token = node->OwnerChanged.Subscribe(
        [this](Node* changed, Node* from, const AgentSettingsID& original, const AgentSettingsID& now) {
          OwnershipChanged(changed, from, original, now);
        });
    // The token is kept with its node because CleanUpGraph needs both to unsubscribe.
    m_OwnerTokens.emplace_back(node, token);
  }
  // The box starts as a point at the graph's own position, which is therefore always inside. With
  // the graph at the origin and nodes at x = 0 and x = 2, x ends up spanning -1 to 3.
  GraphBounds = Bounds{GetSceneObject().Position(), Vector3()};
  for (Node* node : m_Nodes) GraphBounds.Encapsulate(Vector3(node->Position()));
  GraphBounds.Expand(2);
}

void Graph::CleanUpGraph() {
  for (auto& [node, token] : m_OwnerTokens) node->OwnerChanged.Unsubscribe(token);
  m_OwnerTokens.clear();
  for (Node* node : m_Nodes) {
    node->m_Neighbors.clear();
    node->Deinit();
  }
  m_Contacts.Reset();
}

void Graph::OwnershipChanged(Node* changedNode, Node* fromNode, const AgentSettingsID& originalAgentID,
                             const AgentSettingsID& newAgentID) {
  CheckAgentRemoval(originalAgentID);
  if (NodeOwnershipChanged.HasListeners())
    NodeOwnershipChanged.Invoke(changedNode, fromNode, originalAgentID, newAgentID);
}

// The node already carries its new owner here, so the scan sees the state after the capture. An
// agent with two nodes stays in play when it loses the first and leaves when it loses the second.
void Graph::CheckAgentRemoval(const AgentSettingsID& lostNodeAgentID) {
  for (Node* node : m_Nodes)
    if (node->AgentID == lostNodeAgentID) return;
  auto it = std::find(ActiveAgents.begin(), ActiveAgents.end(), lostNodeAgentID);
  if (it != ActiveAgents.end()) ActiveAgents.erase(it);
  // Packets remain with the node that launched them even after its capture, so the agent's last
  // ones may be on any node.
  for (Node* node : m_Nodes) node->DestroyAllEdgeRunners(&lostNodeAgentID);
}

// The pointer leads into ActiveAgents and holds only until that list changes.
const AgentSettingsID* Graph::FindActiveAgent(const AgentSettingsID& agentID) const {
  for (const AgentSettingsID& agent : ActiveAgents)
    if (agent == agentID) return &agent;
  return nullptr;
}

// A pair that is already joined is left as it is.
void Graph::AddEdge(Node* node, Node* neighbor) {
  for (Edge* edge : m_Edges)
    if (edge->HasNodes(node, neighbor)) return;
  Edge* edge = m_EdgeTemplate.Instantiate(m_EdgesRoot);
  edge->GetSceneObject().SetName(Format("Edge{0}", m_Edges.size()));
  edge->SetNodes(node, neighbor);
  m_Edges.push_back(edge);
}

bool Graph::RemoveEdge(Node* node, Node* neighbor) {
  // A null neighbour selects all edges of the node. Matches are collected first because
  // RemoveEdge(edge) erases from the list being searched.
  std::vector<Edge*> snapshot;
  for (Edge* edge : m_Edges)
    if (neighbor ? edge->HasNodes(node, neighbor) : edge->ContainsNode(node)) snapshot.push_back(edge);
  for (Edge* edge : snapshot) {
    // Taken off the list before its object is destroyed, so m_Edges is not left holding a dead
    // pointer.
    RemoveEdge(edge);
    SceneObject::Destroy(&edge->GetSceneObject());
  }
  return !snapshot.empty();
}

// Only unlists the edge; destroying its object is left to the caller.
void Graph::RemoveEdge(Edge* edge) {
  auto it = std::find(m_Edges.begin(), m_Edges.end(), edge);
  if (it != m_Edges.end()) m_Edges.erase(it);
}

void Graph::CheckNewNode(Node* node) {
  if (std::find(m_Nodes.begin(), m_Nodes.end(), node) == m_Nodes.end()) {
    m_Nodes.push_back(node);
  }
  CheckNodeUpdate(node);
}

void Graph::CheckNodeUpdate(Node* node) {
  if (node->GetSceneObject().Parent() != m_NodesRoot) node->GetSceneObject().SetParent(m_NodesRoot, true);
  // Edge lines depend on where their nodes are, so those touching this node are refreshed.
  for (Edge* edge : m_Edges)
    if (edge->ContainsNode(node)) edge->UpdateEdgeLine();
}

void Graph::RemoveNode(Node* node) {
  auto it = std::find(m_Nodes.begin(), m_Nodes.end(), node);
  if (it == m_Nodes.end()) return;
  // Edges go while the node is still listed. The node's own object is not destroyed here.
  RemoveEdge(node, nullptr);
  m_Nodes.erase(std::find(m_Nodes.begin(), m_Nodes.end(), node));
}

}  // namespace Ostrel::Game
