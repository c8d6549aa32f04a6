/*
 * Folds the match state into one running hash, node by node in the graph's order, so the same
 * state visited in another order gives a different result.
 */
#include "gameplay/GraphChecksum.h"

#include "graph/EdgeRunner.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "platform/math/FloatBits.h"

namespace Ostrel::Game {

namespace {

std::uint32_t Mix(std::uint32_t hash, std::uint32_t value) {
  // FNV-1a over the value's four bytes.
  for (int i = 0; i < 4; ++i) {
    hash ^= (value >> (8 * i)) & 0xFFu;
    hash *= 16777619u;
  }
  return hash;
}

std::uint32_t MixFloat(std::uint32_t hash, float value) {
  return Mix(hash, Framework::FloatBits(value));
}

std::uint32_t MixPoint(std::uint32_t hash, const Node* node) {
  // Targets are identified by position, since addresses differ between runs; a missing one still
  // mixes in a marker, so losing a target changes the hash.
  if (!node) return Mix(hash, 0xFFFFFFFFu);
  Framework::Vector2 p = node->Position();
  return MixFloat(MixFloat(hash, p.x), p.y);
}

}  // namespace

std::uint32_t GraphChecksum(const Graph& graph) {
  std::uint32_t hash = 2166136261u;
  for (const Node* node : graph.Nodes()) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // make the hash depend on the platform.
    for (char c : node->AgentID.GetID()) hash = Mix(hash, std::uint8_t(c));
    hash = MixFloat(hash, node->Energy);
    hash = Mix(hash, std::uint32_t(node->CurrentShields));
    hash = MixPoint(hash, node->AttackNode());
    hash = MixPoint(hash, node->AttackPlanNode());
    for (const EdgeRunner* runner : node->EdgeRunners()) {
      hash = MixFloat(hash, runner->Energy);
      hash = MixFloat(hash, runner->Position().x);
      hash = MixFloat(hash, runner->Position().y);
    }
  }
  return hash;
}

}  // namespace Ostrel::Game
