#pragma once
// Grows a node network on a grid outward from the centre cell, spreads the agents' start nodes far
// apart on well-connected nodes, picks node templates by weight, balances the shields around the
// start nodes and joins the nodes with edges. One SeedRandom made from the seed makes every draw, in
// a fixed order, so a seed is the same level on every device.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "levels/DirMap.h"
#include "levels/Extensions.h"
#include "levels/LevelGeneratorSetup.h"
#include "levels/LevelLayout.h"
#include "levels/SeedRandom.h"
#include "platform/math/Vector2Int.h"
#include "platform/objects/Component.h"

namespace Ostrel::Game {

class Graph;
class LevelLoader;
class Node;
struct NodeTemplate;

// What the generator asks of the camera once a level stands (the camera rig implements it).
class IGraphLoaderTargets {
 public:
  virtual ~IGraphLoaderTargets() = default;
  virtual void SetGraphLoaderTargets() = 0;
};

// What the generator reads of a node template before placing it.
struct NodeTemplateInfo {
  int MaxShields = 0;
  int CurrentShields = 0;

  template <class V>
  void VisitFields(V& v) {
    v("MaxShields", MaxShields);
    v("CurrentShields", CurrentShields);
  }
};

// One record of the agent collection, in authored order.
struct GeneratorAgent {
  std::string Name;
  bool GenerateEnergy = true;
  bool ControlledByPlayer = false;
};

class LevelGenerator : public Framework::Component {
  OSTREL_KEYS(LevelGenerator, Framework::Component)

 public:
  // A cell of the network while it grows.
  class GrowNode final : public Extensions::IWeightRandomItem {
   public:
    std::string AgentID;
    Framework::Vector2Int Position;
    DirMap Directions;
    LevelLayoutNode* Node = nullptr;
    std::vector<GrowNode*> Neighbors;
    int RootIndex = 0;
    int NeighborsWeight = 0;

    // Coming from `fromDirection`, the way back, its two sides and straight ahead are closed.
    GrowNode(Framework::Vector2Int pos, const Direction* fromDirection, int rootIndex);
    int Weight() const override { return m_Weight; }
    void SetWeight(int weight) { m_Weight = weight; }

   private:
    int m_Weight = 0;
  };

  LevelLoader* m_LevelLoader = nullptr;
  IGraphLoaderTargets* m_CameraController = nullptr;
  LevelGeneratorSetup Setup;

  // Sets Setup to `setup` and builds its seed's level into a fresh graph of the level loader.
  // `setupName` names the setup in errors. Throws LevelSetupError before anything is drawn or
  // cleared when the setup cannot be built.
  void Generate(const LevelGeneratorSetup& setup, const std::string& setupName = "generator setup");
  void Generate(int seed);
  // Authoring aids: a new seed from the platform's source written into Setup.Seed, or Setup.Seed again.
  void GenerateNew();
  void ReGenerate();
  // Places a node of `templ` at grid cell `pos` under the graph's nodes root.
  Node* PlaceNodeTemplate(Framework::Vector2Int pos, const NodeTemplate& templ);

  // The graph built last, and its layout (cells, start nodes, unmixed roots) for tools.
  Game::Graph* GeneratedGraph() const { return m_Graph; }
  const LevelLayout& LastLayout() const { return m_LastLayout; }

  // Throws LevelSetupError naming `setupName` and the broken limit. Draws nothing.
  static void ValidateSetup(const LevelGeneratorSetup& setup, const std::vector<NodeTemplateInfo>& templates,
                            const std::vector<GeneratorAgent>& agents, const std::string& setupName);

  // Builds the level of `seed` from Setup. `templates` are the NodesSetup entries' shields, in
  // order; `agents` is the agent collection in authored order. Validates first.
  LevelLayout GenerateLayout(int seed, const std::vector<NodeTemplateInfo>& templates,
                             const std::vector<GeneratorAgent>& agents,
                             const std::string& setupName = "setup");

  static bool IsInBounds(Framework::Vector2Int position, Framework::Vector2Int size) {
    return position.x >= 0 && position.x < size.x && position.y >= 0 && position.y < size.y;
  }
  // Raise every neighbour to at least minShield; the smallest of g's MaxShields and the neighbours'.
  static int MinNeighborsShields(const GrowNode& growNode, int minShield);
  // Lower every neighbour to at most maxShield; the largest neighbour value (0 without neighbours).
  static int MaxNeighborsShields(const GrowNode& growNode, int maxShield);

  Framework::Vector2Int Size() const { return m_Size; }
  Framework::Vector2 NoiseShift() const { return m_NoiseShift; }

 private:
  struct Run;

  Game::Graph* m_Graph = nullptr;
  Framework::Vector2Int m_Size;
  Framework::Vector2 m_NoiseShift;
  std::string m_SetupName = "generator setup";
  LevelLayout m_LastLayout;
};

}  // namespace Ostrel::Game
