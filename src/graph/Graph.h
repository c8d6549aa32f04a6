#pragma once
// A level's network: nodes placed in the plane under the nodes root, joined by edges under the
// edges root. It prepares nodes for a match (Init), keeps the agents still in play, and relays a
// node's change of owner to the match logic (NodeOwnershipChanged).
//
// Building one in code:
//
//   Graph* graph = Graph::Create("Level");                 // object with "Nodes" and "Edges" roots
//   Node* a = graph->AddNode<NodeSimple>({0, 0}, AgentSettingsID("Player"));
//   Node* b = graph->AddNode<NodeSimple>({2, 0}, AgentSettingsID::NONE);
//   graph->AddEdge(a, b);
//   graph->Init(false);
//   for (Node* n : graph->Nodes()) n->UpdateNode(dt, 1);   // one tick, in graph order
//   graph->ProcessRunnerContacts();                         // packets meeting packets, between ticks

#include <string>
#include <utility>
#include <vector>

#include "graph/AgentSettingsID.h"
#include "graph/EdgeRunnerContacts.h"
#include "graph/GraphEvent.h"
#include "graph/TemplateRef.h"
#include "platform/math/Math.h"
#include "platform/objects/Component.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

class Edge;
class GeneralSettings;
class Node;

class Graph : public Framework::Component {
  OSTREL_KEYS(Graph, Framework::Component)

 public:
  using OwnershipEvent = GraphEvent<Node*, Node*, const AgentSettingsID&, const AgentSettingsID&>;

  Graph();
  ~Graph() override;

  TemplateRef<Edge> m_EdgeTemplate;
  Framework::SceneObject* m_EdgesRoot = nullptr;
  Framework::SceneObject* m_NodesRoot = nullptr;

  // The editor-set fields, as content templates set them (graph/ContentTemplate.h reads them).
  template <class V>
  void VisitFields(V& v) {
    v("m_EdgeTemplate", m_EdgeTemplate);
    v("m_EdgesRoot", m_EdgesRoot);
    v("m_NodesRoot", m_NodesRoot);
  }

  // The settings a charged start node's energy is read from; their defaults when not given.
  void SetGeneralSettings(const GeneralSettings* settings) { m_GeneralSettings = settings; }

  // (node, fromNode, originalAgentID, newAgentID), after the agents in play were updated.
  OwnershipEvent NodeOwnershipChanged;
  // Agents still in play, in the order they first own a node at Init; never the neutral side.
  std::vector<AgentSettingsID> ActiveAgents;
  // All node positions plus one unit of margin on every side; written by Init.
  Framework::Bounds GraphBounds;
  // True while the graph's object exists.
  bool IsLive = true;

  Framework::SceneObject* NodesRoot() const { return m_NodesRoot; }
  const std::vector<Node*>& Nodes() const { return m_Nodes; }
  const std::vector<Edge*>& Edges() const { return m_Edges; }

  void Init(bool chargePlayerNode);
  void Deinit();

  // Building and editing.
  void AddEdge(Node* node, Node* neighbor);
  bool RemoveEdge(Node* node, Node* neighbor);
  void RemoveEdge(Edge* edge);
  void CheckNewNode(Node* node);
  void RemoveNode(Node* node);
  void CheckNodeUpdate(Node* node);
  static void CheckUpdateTemplate() {}

  // A graph object named `name` with its two roots and the plain edge template.
  static Graph* Create(const std::string& name, Framework::SceneObject* parent = nullptr);
  // A node object of class TNode under the nodes root at `position`, owned by `owner`, appended to
  // the nodes.
  template <class TNode>
  TNode* AddNode(Framework::Vector2 position, const AgentSettingsID& owner) {
    auto* object = Framework::SceneObject::Create("Node" + std::to_string(m_Nodes.size()), m_NodesRoot);
    object->SetLocalPosition(Framework::Vector3(position));
    TNode* node = object->AddComponent<TNode>();
    node->AgentID = owner;
    CheckNewNode(node);
    return node;
  }

  // Brings the looks that ticks leave for drawing up to date on every node of every graph (see
  // Node::BringLooksUpToDate); it runs before each drawn frame (DrawOrder).
  static void BringLooksUpToDate();

  // Trades energy between packets of different agents whose circles have begun to touch; run after
  // every tick (packets moved), before the next.
  void ProcessRunnerContacts() { m_Contacts.Process(*this); }
  EdgeRunnerContacts& RunnerContacts() { return m_Contacts; }

 protected:
  void OnDestroy() override;

 private:
  void PrepareGraph(bool chargePlayerNode);
  void CleanUpGraph();
  void OwnershipChanged(Node* changedNode, Node* fromNode, const AgentSettingsID& originalAgentID,
                        const AgentSettingsID& newAgentID);
  void CheckAgentRemoval(const AgentSettingsID& lostNodeAgentID);
  const AgentSettingsID* FindActiveAgent(const AgentSettingsID& agentID) const;

  const GeneralSettings* m_GeneralSettings = nullptr;

  std::vector<Node*> m_Nodes;
  std::vector<Edge*> m_Edges;
  // The OwnerChanged subscription of each node, while initialised.
  std::vector<std::pair<Node*, int>> m_OwnerTokens;
  EdgeRunnerContacts m_Contacts;
};

}  // namespace Ostrel::Game
