/*
 * Checks the shipped agent list through the same settings lookup the game uses, with no fixtures
 * of its own. One pass over the child ids collects the agents that generate energy, in list order,
 * and the later checks read that order: the player at index 0, opponents after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LoadedSettings.h"
#include "graph/AgentSettingsCollection.h"
#include "graph/AgentSettingsID.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {
namespace {

TEST(AgentSettingsCollectionTest, ShippedAgentsHaveTheNeutralSideThePlayerFirstAndDistinctOpponents) {
  LoadedSettings settings;
  Framework::RecordingLogSink log;
  AgentSettingsCollection* agents = SettingsManager::AgentSettingsCollection();
  ASSERT_NE(agents, nullptr);
  EXPECT_EQ(AgentSettingsCollection::Current(), agents);
  AgentSettings* none = AgentSettingsID::NONE.GetSettings();
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(none->GenerateEnergy);
  EXPECT_FALSE(none->ControlledByPlayer);

  std::vector<const AgentSettings*> generating;
  for (const std::string& id : agents->GetChildren()) {
    AgentSettings* agent = AgentSettingsID(id).GetSettings();
    ASSERT_NE(agent, nullptr) << id;
    EXPECT_LE(id.size(), 15u) << "ids stay short enough to copy without allocating";
    if (agent->GenerateEnergy) generating.push_back(agent);
  }
  // At least one player and three opponents; this must hold before index 0 is read below.
  ASSERT_GE(generating.size(), 4u);
  EXPECT_TRUE(generating[0]->ControlledByPlayer) << "the player is the first energy-making agent";
  for (std::size_t i = 1; i < generating.size(); ++i) {
    EXPECT_FALSE(generating[i]->ControlledByPlayer);
    for (std::size_t j = 0; j < i; ++j) {
      const Framework::Color a = generating[i]->Color, b = generating[j]->Color;
      // The sum of the channel differences, alpha left out: reds of 1.0 and 0.8 with equal green
      // and blue give 0.2 and fail.
      float distance = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      EXPECT_GT(distance, 0.3f) << generating[i]->AgentName << " and " << generating[j]->AgentName;
    }
  }
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace Ostrel::Game
