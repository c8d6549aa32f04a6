#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GraphFixture.h"
#include "platform/render/DiscRenderer.h"

namespace Ostrel::Game {
namespace {

using namespace Framework;

using EdgeRunnerSimpleTest = GraphTest;

// The roll reaches exactly the listed horseshoes however the list is edited between updates: a disc
// swapped in place, a list longer than the packet keeps at hand, a list emptied and refilled, and a
// dropped disc destroyed before the next update (which must not be touched again).
TEST_F(EdgeRunnerSimpleTest, RollTurnsExactlyTheListedHorseshoes) {
  auto* packet = SceneObject::Create("Packet")->AddComponent<EdgeRunnerSimple>();
  packet->m_RotationSpeed = 10;
  std::vector<DiscRenderer*> discs;
  for (const char* name : {"A", "B", "C", "D", "E"})
    discs.push_back(SceneObject::Create(name, &packet->GetSceneObject())->AddComponent<DiscRenderer>());
  auto rotation = [&](std::size_t i) { return discs[i]->GetSceneObject().LocalRotation(); };

  struct Step {
    const char* edit;
    std::vector<std::size_t> listed;
  } steps[] = {
      {"two discs", {0, 1}},   {"second swapped in place", {0, 2}}, {"beyond the cache", {0, 2, 3, 1}},
      {"back to two", {3, 2}}, {"emptied and refilled", {1}},       {"none", {}}};
  for (const Step& step : steps) {
    packet->m_HorseShoes.clear();
    for (std::size_t i : step.listed) packet->m_HorseShoes.push_back(discs[i]);
    std::vector<float> before;
    for (std::size_t i = 0; i < discs.size(); ++i) before.push_back(rotation(i));
    packet->UpdateAnimations(0.5f);
    for (std::size_t i = 0; i < discs.size(); ++i) {
      bool listed = std::find(step.listed.begin(), step.listed.end(), i) != step.listed.end();
      EXPECT_EQ(rotation(i), listed ? packet->Roll() : before[i]) << step.edit << " disc " << i;
    }
  }

  packet->m_HorseShoes = {discs[0], discs[1]};
  packet->UpdateAnimations(0.5f);
  packet->m_HorseShoes = {discs[1]};
  SceneObject::Destroy(&discs[0]->GetSceneObject());
  packet->UpdateAnimations(0.5f);
  EXPECT_EQ(discs[1]->GetSceneObject().LocalRotation(), packet->Roll());
}

}  // namespace
}  // namespace Ostrel::Game
