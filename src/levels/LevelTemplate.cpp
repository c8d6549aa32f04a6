/*
 * Reads level documents into a per-path store and builds graphs from them. Load, Keep and
 * ClearLoaded share that store; Problems checks a document without building anything, and
 * Instantiate runs it first, then makes the graph, its nodes, its edges and the tutorial hint in
 * that order. Node indices in edges and tutorial refer to the order of Nodes in the document.
 */
#include "levels/LevelTemplate.h"

#include <algorithm>
#include <map>
#include <memory>

#include "gameplay/TutorialDragHint.h"
#include "graph/AgentSettingsCollection.h"
#include "graph/ContentTemplate.h"
#include "graph/EdgeRunner.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "levels/NodeTemplates.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

using Framework::AssetError;

namespace {
// Levels are held by pointer, so a reference handed out by Load stays valid while other paths are
// added. It ends when ClearLoaded runs or Keep replaces the same path.
std::map<std::string, std::unique_ptr<LevelTemplate>>& LoadedLevels() {
  static std::map<std::string, std::unique_ptr<LevelTemplate>> loaded;
  return loaded;
}
}  // namespace

void LevelTemplate::ClearLoaded() {
  LoadedLevels().clear();
}

const LevelTemplate& LevelTemplate::Load(const std::string& path) {
  auto& loaded = LoadedLevels();
  auto it = loaded.find(path);
  if (it != loaded.end()) return *it->second;
  // The level enters the store only after ReadRecord returns, so a read that throws leaves no
  // half-filled entry behind and the next Load reads again.
  auto level = std::make_unique<LevelTemplate>();
  Framework::AssetDatabase::ReadRecord(path, *level);
  return *(loaded[path] = std::move(level));
}

LevelTemplate LevelTemplate::Parse(const std::string& text, const std::string& where) {
  LevelTemplate level;
  Framework::ReadFields(Framework::ParseJson(text, where), level, where);
  return level;
}

const LevelTemplate& LevelTemplate::Keep(const std::string& path, LevelTemplate level) {
  return *(LoadedLevels()[path] = std::make_unique<LevelTemplate>(std::move(level)));
}

// Gathers problems instead of stopping at the first. Templates, edges and the tutorial are checked
// in any case, owners only when an agent collection is current. The missing player node is
// reported only when nothing else is wrong.
std::vector<std::string> LevelTemplate::Problems() const {
  std::vector<std::string> problems;
  // Owners are judged only where the agents are known (the game and the tools load them).
  AgentSettingsCollection* agents = AgentSettingsCollection::Current();
  const std::vector<std::string> agentNames = agents ? agents->GetChildren() : std::vector<std::string>{};
  bool playerNode = false;
  for (std::size_t i = 0; i < Nodes.size(); ++i) {
    std::string error;
    if (!NodeTemplates::Find(Nodes[i].Template, &error))
      problems.push_back("Nodes[" + std::to_string(i) + "]: " + error);
    if (!agents) continue;
    bool known = std::find(agentNames.begin(), agentNames.end(), Nodes[i].Owner) != agentNames.end();
    const auto* owner =
        known ? dynamic_cast<const AgentSettings*>(agents->GetChild(Nodes[i].Owner)) : nullptr;
    if (!owner)
      problems.push_back("Nodes[" + std::to_string(i) + "].Owner: no agent is called '" + Nodes[i].Owner +
                         "'");
    playerNode = playerNode || (owner && owner->ControlledByPlayer);
  }
  int count = static_cast<int>(Nodes.size());
  for (std::size_t i = 0; i < Edges.size(); ++i) {
    auto [a, b] = Edges[i];
    // With 3 nodes the valid indices are 0 to 2, so [0, 3] is refused, and so is [1, 1], which
    // joins a node to itself.
    if (a < 0 || b < 0 || a >= count || b >= count || a == b)
      problems.push_back("Edges[" + std::to_string(i) + "]: [" + std::to_string(a) + ", " +
                         std::to_string(b) + "] must join two different nodes of the level");
  }
  if (Tutorial.Present()) {
    auto [from, to] = std::pair(Tutorial.From, Tutorial.To);
    bool joined = false;
    // Edges have no direction here: a drag from 1 to 0 is fine on the edge [0, 1]. A tutorial with
    // just one end set counts as present and fails the range check below, as the other end is
    // still -1.
    for (auto [a, b] : Edges) joined = joined || (a == from && b == to) || (a == to && b == from);
    if (from < 0 || to < 0 || from >= count || to >= count || !joined)
      problems.push_back("Tutorial: From " + std::to_string(from) + " and To " + std::to_string(to) +
                         " must be two nodes of the level joined by an edge");
  }
  // Without a node of the player's the match would be over before it began.
  if (agents && problems.empty() && !playerNode) problems.push_back("Nodes: no node is the player's");
  return problems;
}

Game::Graph* LevelTemplate::Instantiate(Framework::SceneObject* parent, const std::string& name,
                                        const TemplateRef<Game::Graph>& graphTemplate) const {
  // Checked before any object is made. The code below relies on it: it uses the result of Find
  // without a null test and indexes `nodes` by edge and tutorial ends without a range test.
  std::vector<std::string> problems = Problems();
  // The level's asset path names its file.
  const std::string file = name.ends_with(".json") ? name : name + ".json";
  // Only the first problem goes into the error; "Levels/FirstDrag" is named there as
  // "Levels/FirstDrag.json".
  if (!problems.empty()) throw AssetError(file + ": " + problems.front());
  Game::Graph* graph = graphTemplate ? graphTemplate.Instantiate(parent) : Game::Graph::Create(name, parent);
  graph->GetSceneObject().SetName(name);
  std::vector<Node*> nodes;
  nodes.reserve(Nodes.size());
  for (std::size_t i = 0; i < Nodes.size(); ++i) {
    const LevelTemplateNode& entry = Nodes[i];
    Node* node = NodeTemplates::Find(entry.Template)->Template.Instantiate(graph->NodesRoot());
    node->GetSceneObject().SetLocalPosition(Framework::Vector3(entry.Position));
    node->AgentID = AgentSettingsID(entry.Owner);
    try {
      const std::string fields = "Nodes[" + std::to_string(i) + "].Fields";
      // Runs on the finished instance, so only fields written in the level replace the template's
      // values. FieldProblem then judges the node with both combined.
      Framework::ReadFields(entry.Fields.Values, *node, fields);
      if (std::string problem = node->FieldProblem(); !problem.empty())
        throw Framework::JsonFieldError(fields, problem);
    } catch (const Framework::JsonFieldError& e) {
      // The graph is already in the scene under `parent`, so it is destroyed before the error
      // leaves. The error is rethrown as an AssetError, the type LevelLoader catches.
      Framework::SceneObject::Destroy(&graph->GetSceneObject());
      throw AssetError(file + ": " + e.what());
    }
    graph->CheckNewNode(node);
    nodes.push_back(node);
  }
  // Edges wait until all nodes exist, since an edge may name a node that comes later in the list.
  for (auto [a, b] : Edges)
    graph->AddEdge(nodes[static_cast<std::size_t>(a)], nodes[static_cast<std::size_t>(b)]);
  if (Tutorial.Present())
    TutorialDragHint::Create(*graph, nodes[static_cast<std::size_t>(Tutorial.From)],
                             nodes[static_cast<std::size_t>(Tutorial.To)]);
  return graph;
}

}  // namespace Ostrel::Game
