/*
 * Turns a test setup document into the generator's input and writes a generated layout back out as
 * JSON. FromJson reads the document into a SetupFile through the VisitFields methods, then splits
 * it into the generator setup, the template infos and the agents. LevelLayoutJson needs the setup
 * the layout was generated with, because it looks template names up there.
 */
#include "harness/LevelTestSetup.h"

namespace Ostrel::Game {

using Framework::Json;

namespace {

struct TemplateEntry {
  std::string name;
  int weight = 0;
  int maxShields = 0;
  template <class V>
  void VisitFields(V& v) {
    v("name", name);
    v("weight", weight);
    v("maxShields", maxShields);
  }
};

struct AgentEntry {
  std::string name;
  bool generateEnergy = true;
  template <class V>
  void VisitFields(V& v) {
    v("name", name);
    v("generateEnergy", generateEnergy);
  }
};

// Mirrors the flat shape of the document: the generator's settings sit beside the templates and
// agents at the top level, though they land in the nested setup.
struct SetupFile {
  std::vector<TemplateEntry> templates;
  std::vector<AgentEntry> agents;
  LevelGeneratorSetup setup;
  template <class V>
  void VisitFields(V& v) {
    v("templates", templates);
    v("difficulty", setup.Difficulty);
    v("sizeX", setup.SizeXFromTo);
    v("sizeY", setup.SizeYFromTo);
    v("stepSize", setup.StepSize);
    v("maxEdgeLength", setup.MaxEdgeLength);
    v("totalNodeCount", setup.TotalNodeCount);
    v("maxUnmixedRoots", setup.MaxUnmixedRoots);
    v("seed", setup.Seed);
    v("agents", agents);
  }
};

}  // namespace

LevelTestSetup LevelTestSetup::FromJson(const Json& document) {
  SetupFile file;
  Framework::ReadFields(document, file);
  LevelTestSetup out;
  out.Setup = file.setup;
  // Both lists grow together, so index i names the same template in each.
  for (auto& t : file.templates) {
    out.Setup.NodesSetup.emplace_back(t.name, t.weight);
    out.Templates.push_back({t.maxShields, 0});
  }
  // The first agent that generates energy is the player.
  bool playerTaken = false;
  for (auto& a : file.agents) {
    // Agents with generateEnergy false, true, true get player flags false, true, false; if none
    // generates energy, nobody is the player.
    bool player = a.generateEnergy && !playerTaken;
    playerTaken = playerTaken || player;
    out.Agents.push_back({a.name, a.generateEnergy, player});
  }
  return out;
}

Json LevelLayoutJson(const LevelLayout& layout, const LevelGeneratorSetup& setup) {
  using Framework::FloatForJson;
  Json nodes = Json::array();
  for (auto& n : layout.Nodes) {
    Json node = Json::object();
    node["cell"] = Json::array({n.Cell.x, n.Cell.y});
    node["pos"] = Json::array({FloatForJson(n.Position.x), FloatForJson(n.Position.y)});
    // The index is not checked here, so it must lie within this setup's NodesSetup.
    node["template"] = setup.NodesSetup[static_cast<std::size_t>(n.TemplateIndex)].Template;
    node["owner"] = n.AgentID;
    node["shields"] = n.CurrentShields;
    nodes.push_back(std::move(node));
  }
  Json edges = Json::array();
  for (auto [a, b] : layout.Edges) edges.push_back(Json::array({a, b}));
  Json out = Json::object();
  out["size"] = Json::array({layout.Size.x, layout.Size.y});
  out["nodes"] = std::move(nodes);
  out["edges"] = std::move(edges);
  out["startNodes"] = layout.StartNodes;
  // Written as null when absent, so the key is there either way.
  out["unmixedRoots"] = layout.UnmixedRoots ? Json(*layout.UnmixedRoots) : Json(nullptr);
  return out;
}

}  // namespace Ostrel::Game
