/*
 * Builds a graph from a parsed scenario, steps it with a fixed time step and writes one JSON
 * object per tick to standard output. RunSimCommand checks the arguments and reads the file, then
 * hands the parsed scenario to Run. Run first puts its shared pieces in place (settings, agent
 * override, packet cache), then builds nodes, edges and starting energies, and only then enters
 * the tick loop. The agent override and the scene are not local to Run, so it takes both down
 * before it returns.
 */
#include "cli/SimCommand.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <type_traits>

#include "game/SettingsManager.h"
#include "graph/AgentSettingsCollection.h"
#include "graph/EdgeRunner.h"
#include "graph/EdgeRunnerSimple.h"
#include "graph/Graph.h"
#include "graph/NodeSimple.h"
#include "graph/TemplateCache.h"
#include "harness/SimScenario.h"
#include "platform/assets/JsonFields.h"
#include "platform/objects/ComponentSystem.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

// Writes the scenario's overrides into the node's numeric fields (names without the m_ prefix).
struct OverrideWriter {
  const std::map<std::string, double>& overrides;
  template <class T>
  void operator()(const char* name, T& field) {
    // Fields that are not numbers compile to nothing here, so a type with no conversion from
    // double still builds.
    if constexpr (std::is_arithmetic_v<T>) {
      std::string key = name;
      if (key.rfind("m_", 0) == 0) key = key.substr(2);
      auto it = overrides.find(key);
      // The value is converted to the field's own type: 2.7 written to an int field becomes 2. A
      // field without an override keeps its value.
      if (it != overrides.end()) field = static_cast<T>(it->second);
    }
  }
};

Json NodeState(const Node& node) {
  return Json::array({node.AgentID.GetID(), double(node.Energy), node.CurrentShields});
}

int Run(const SimScenario& scenario, long long ticks, float dt) {
  // Identifiers register with the settings store when they resolve; the scenario's own agents stand
  // in for the shipped ones.
  SettingsManager::RegisterStoreType();
  SettingsManagerBase::LoadSetting();
  AgentSettingsCollection agents;
  for (const SimScenario::Agent& a : scenario.agents) {
    auto record = std::make_unique<AgentSettings>();
    record->AgentName = a.name;
    record->ControlledByPlayer = a.controlledByPlayer;
    record->GenerateEnergy = a.generateEnergy;
    agents.Add(a.name, std::move(record));
  }
  // The collection is a local of this function, so the override must be taken back before it goes
  // out of scope.
  AgentSettingsCollection::SetOverride(&agents);

  float speed = scenario.packetSpeed, radius = scenario.packetRadius;
  TemplateRef<EdgeRunner> packets =
      TemplateRef<EdgeRunner>::Of<EdgeRunnerSimple>([speed, radius](SceneObject* parent) {
        auto* runner = SceneObject::Create("Packet", parent)->AddComponent<EdgeRunnerSimple>();
        runner->Speed = speed;
        runner->CollisionRadius = radius;
        return runner;
      });
  SceneObject::Create("TemplateCache")
      ->AddComponent<TemplateCache>(std::vector<TemplateCacheItem>{{packets, 64, 64}});

  Graph* graph = Graph::Create("Scenario");
  // Same order as scenario.nodes: edges, orders and starting energies address nodes by their
  // position in this list.
  std::vector<Node*> nodes;
  for (const SimScenario::Node& n : scenario.nodes) {
    Node* node = graph->AddNode<NodeSimple>(n.pos, AgentSettingsID(n.owner));
    node->EnergyTemplate = packets;
    OverrideWriter writer{n.overrides};
    node->VisitFields(writer);
    nodes.push_back(node);
  }
  for (auto [a, b] : scenario.edges) graph->AddEdge(nodes[a], nodes[b]);
  graph->SetGeneralSettings(SettingsManager::GeneralSettings());
  graph->Init(scenario.chargePlayerNode);
  // Written after Init, so a starting energy in the scenario has the last word over field
  // overrides and anything Init sets.
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (scenario.nodes[i].energy) nodes[i]->Energy = *scenario.nodes[i].energy;

  for (long long tick = 0; tick < ticks; ++tick) {
    // Orders go in before the nodes update, so an order for tick 3 is in place for the update
    // printed as tick 3. An order without a target passes null.
    for (const SimScenario::Order& order : scenario.orders)
      if (order.tick == tick)
        nodes[order.from]->SetAttackDirection(order.to ? nodes[*order.to] : nullptr, false);
    for (Node* node : graph->Nodes()) node->UpdateNode(dt, 1);
    graph->ProcessRunnerContacts();
    // What the frame loop does between frames: components taken from the pool start.
    ComponentSystem::RunStarts();
    ComponentSystem::RunUpdates();

    // Tick 0 shows the state after the first update; the starting state itself is not printed.
    Json line = Json::object();
    line["tick"] = tick;
    Json states = Json::array();
    std::size_t packetCount = 0;
    for (Node* node : graph->Nodes()) {
      states.push_back(NodeState(*node));
      packetCount += node->EdgeRunners().size();
    }
    line["nodes"] = std::move(states);
    line["packets"] = packetCount;
    std::printf("%s\n", line.dump().c_str());
  }
  graph->Deinit();
  AgentSettingsCollection::SetOverride(nullptr);
  SceneManager::Reset();
  return 0;
}

}  // namespace

int RunSimCommand(CliArgs& args) {
  auto file = args.Value("--scenario");
  auto ticks = args.Integer("--ticks", 0, 10000000);
  auto dt = args.Number("--dt");
  args.RejectUnknown();
  if (!file) throw UsageError("--scenario is required");

  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", file->c_str());
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  SimScenario scenario;
  try {
    scenario = SimScenario::Parse(text.str(), *file);
  } catch (const SimScenarioError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  // With both defaults the run covers 100 x 0.02 = 2 simulated seconds.
  return Run(scenario, ticks.value_or(100), float(dt.value_or(0.02)));
}

}  // namespace Ostrel::Game
