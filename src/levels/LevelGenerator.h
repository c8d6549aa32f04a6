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
#include "platform/Vector2Int.h"

namespace Ostrel::Game {

// What the generator reads of a node template before placing it.
struct NodeTemplateInfo {
  int MaxShields = 0;
  int CurrentShields = 0;
};

// One record of the agent collection, in authored order.
struct GeneratorAgent {
  std::string Name;
  bool GenerateEnergy = true;
  bool ControlledByPlayer = false;
};

class LevelGenerator {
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

  LevelGeneratorSetup Setup;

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

  Framework::Vector2Int m_Size;
  Framework::Vector2 m_NoiseShift;
};

}  // namespace Ostrel::Game
