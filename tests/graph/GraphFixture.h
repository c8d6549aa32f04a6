#pragma once
// A small world for graph tests: agents P (player), X and Y (opponents) and None, a template cache
// with plain packets, and helpers to build a graph in a few lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "graph/AgentSettingsCollection.h"
#include "graph/EdgeRunnerSimple.h"
#include "graph/Graph.h"
#include "graph/NodeSimple.h"
#include "graph/TemplateCache.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

inline TemplateRef<EdgeRunner> PacketTemplate(float speed = 2, float radius = 0.1f) {
  return TemplateRef<EdgeRunner>::Of<EdgeRunnerSimple>([speed, radius](Framework::SceneObject* parent) {
    auto* runner = Framework::SceneObject::Create("Packet", parent)->AddComponent<EdgeRunnerSimple>();
    runner->Speed = speed;
    runner->CollisionRadius = radius;
    return runner;
  });
}

inline std::unique_ptr<AgentSettings> Agent(bool player, bool generates) {
  auto agent = std::make_unique<AgentSettings>();
  agent->ControlledByPlayer = player;
  agent->GenerateEnergy = generates;
  return agent;
}

class GraphTest : public ::testing::Test {
 protected:
  GraphTest() {
    Agents.Add("P", Agent(true, true));
    Agents.Add("X", Agent(false, true));
    Agents.Add("Y", Agent(false, true));
    Agents.Add("None", Agent(false, false));
    AgentSettingsCollection::SetOverride(&Agents);
    auto* cacheObject = Framework::SceneObject::Create("TemplateCache");
    Cache = cacheObject->AddComponent<TemplateCache>(
        std::vector<TemplateCacheItem>{{TemplateRef<CachedTemplate<>>(Packets), 4, 4}});
    G = Graph::Create("Graph");
  }
  ~GraphTest() override {
    AgentSettingsCollection::SetOverride(nullptr);
    Framework::SceneManager::Reset();
  }

  NodeSimple* AddNode(Framework::Vector2 position, const char* owner, float radius = 0.5f) {
    NodeSimple* node = G->AddNode<NodeSimple>(position, AgentSettingsID(owner));
    node->Radius = radius;
    node->EnergyTemplate = Packets;
    return node;
  }
  // Every node once, in graph order, then the packet contacts: one tick of a match.
  void Tick(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) {
      for (Node* node : G->Nodes()) node->UpdateNode(dt, 1);
      G->ProcessRunnerContacts();
    }
  }

  AgentSettingsCollection Agents;
  TemplateRef<EdgeRunner> Packets = PacketTemplate();
  TemplateCache* Cache = nullptr;
  Graph* G = nullptr;
};

}  // namespace Ostrel::Game
