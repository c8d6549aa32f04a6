/*
 * Builds a complete world in the test's constructor and takes it down in the destructor, because
 * agents, node templates, the asset root, tasks and scene objects are reached through static
 * interfaces and would leak into the next test. The loader and its generator share one scene
 * object and point at each other. A test adds entries to the catalogue, writes the documents they
 * name, and then loads. The free functions supply node templates and generator setups, and turn a
 * graph into text that can be compared.
 */
#pragma once
// A level world for loader tests: the agents Player, Red, Purple and None, node templates made in
// code (Basic with 3 shields, Fort with 5), a loader with its generator, and a catalogue in code.
// Hand-made levels are read from small documents written to a temporary asset folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "graph/AgentSettingsCollection.h"
#include "graph/Edge.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "graph/NodeSimple.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelLoader.h"
#include "levels/LevelSettings.h"
#include "levels/LevelTemplate.h"
#include "levels/NodeTemplates.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/tasks/TaskScheduler.h"

namespace Ostrel::Game {

// The shield count is captured by value because the factory runs later, each time a node is made.
inline TemplateRef<Node> ShieldedTemplate(int maxShields) {
  return TemplateRef<Node>::Of<NodeSimple>([maxShields](Framework::SceneObject* parent) {
    auto* node = Framework::SceneObject::Create("Node", parent)->AddComponent<NodeSimple>();
    node->MaxShields = maxShields;
    return node;
  });
}

// Setups differ in nothing but the seed, so a difference between two generated levels comes from
// the seed alone.
inline LevelGeneratorSetup TestSetup(int seed) {
  LevelGeneratorSetup setup;
  setup.NodesSetup = {{"Test/Basic", 10}, {"Test/Fort", 3}};
  setup.Seed = seed;
  return setup;
}

// The network of a graph as text: positions, owners, shields and edges in order.
inline std::string Signature(const Graph* graph) {
  std::string out;
  for (const Node* n : graph->Nodes())
    out += std::to_string(n->Position().x) + "," + std::to_string(n->Position().y) + ":" +
           n->AgentID.GetID() + ":" + std::to_string(n->CurrentShields) + ";";
  // Edges are written with node positions in the list rather than addresses, so that two
  // separately built graphs can give equal text. An edge from the first node to the second reads
  // "0-1 ".
  auto index = [&](const Node* n) {
    return std::to_string(std::find(graph->Nodes().begin(), graph->Nodes().end(), n) -
                          graph->Nodes().begin());
  };
  for (const Edge* e : graph->Edges()) out += index(e->Nodes[0]) + "-" + index(e->Nodes[1]) + " ";
  return out;
}

class LevelWorldTest : public ::testing::Test {
 protected:
  LevelWorldTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-levels-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string holds the real folder name only
    // after this call.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    m_Root = pattern;
    Framework::AssetDatabase::SetRoot(m_Root);
    AddAgent("None", false, false);
    AddAgent("Player", true, true);
    AddAgent("Red", false, true);
    AddAgent("Purple", false, true);
    AgentSettingsCollection::SetOverride(&Agents);
    // The shield count stands both in the factory and in the info beside it, so change the two
    // together.
    NodeTemplates::Register("Test/Basic", ShieldedTemplate(3), {3, 0});
    NodeTemplates::Register("Test/Fort", ShieldedTemplate(5), {5, 0});
    auto* object = Framework::SceneObject::Create("LevelLoader");
    Loader = object->AddComponent<LevelLoader>();
    Generator = object->AddComponent<LevelGenerator>();
    Loader->m_Generator = Generator;
    Generator->m_LevelLoader = Loader;
    Loader->m_LevelSettings = &Catalogue;
    Catalogue.FinalInfiniteGeneratorSetup = TestSetup(0);
  }
  ~LevelWorldTest() override {
    // Tasks go before the scene objects they may still use. The agent override points at a member
    // of this fixture and must be cleared before that member is destroyed.
    Framework::TaskScheduler::Reset();
    Framework::SceneManager::Reset();
    AgentSettingsCollection::SetOverride(nullptr);
    NodeTemplates::Clear();
    LevelTemplate::ClearLoaded();
    Framework::AssetDatabase::Reset();
    Framework::AssetDatabase::SetRoot({});
    std::error_code ignored;
    // The overload with an error code does not throw on a file system error, which matters because
    // an exception leaving a destructor ends the program.
    std::filesystem::remove_all(m_Root, ignored);
  }

  // Writes <root>/<path>.json.
  void Write(const std::string& path, const std::string& text) const {
    // The path has to be relative: joining an absolute one would discard the temporary root.
    std::filesystem::path file = m_Root / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is closed at the end of this statement and can be
    // loaded right away.
    std::ofstream(file, std::ios::binary) << text;
  }

  // Graphs under the loader's object that are still alive.
  int LiveGraphs() const {
    // Looks at direct children only. A replaced graph can still be listed as a child while it is
    // being destroyed, so those are skipped.
    int count = 0;
    const Framework::SceneObject& object = Loader->GetSceneObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
      if (object.GetChild(i)->GetComponent<Graph>() && !object.GetChild(i)->IsDestroying()) ++count;
    return count;
  }

  void AddAgent(const std::string& id, bool player, bool generates) {
    auto agent = std::make_unique<AgentSettings>();
    agent->AgentName = id;
    agent->ControlledByPlayer = player;
    agent->GenerateEnergy = generates;
    Agents.Add(id, std::move(agent));
  }

  // The override and the loader hold plain pointers to these two, so both are released in the
  // destructor's body, which runs before members are destroyed.
  AgentSettingsCollection Agents;
  LevelSettings Catalogue;
  LevelLoader* Loader = nullptr;
  LevelGenerator* Generator = nullptr;

 private:
  std::filesystem::path m_Root;
};

}  // namespace Ostrel::Game
