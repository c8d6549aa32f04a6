#pragma once
// The agent records by id, as authored under Settings/AgentSettingsCollection/: the neutral side
// "None", the player, and the computer opponents. The player comes first among the energy-making
// agents.
//
// Tools and tests that bring their own agents fill a collection in code with Add and make it the
// one identifiers resolve against with SetOverride.

#include <memory>
#include <string>
#include <vector>

#include "graph/AgentSettings.h"
#include "settings/StringSettingsCollection.h"

namespace Ostrel::Game {

class AgentSettingsCollection final : public Framework::StringSettingsCollection<AgentSettings> {
  OSTREL_SETTINGS(AgentSettingsCollection, Framework::StringSettingsCollection<AgentSettings>)

  // Files `settings` under `id` (replacing a record of that id); returns it.
  AgentSettings* Add(const std::string& id, std::unique_ptr<AgentSettings> settings);

  // The collection of the loaded settings store, or the override when one is set.
  static AgentSettingsCollection* Current();
  static void SetOverride(AgentSettingsCollection* collection);

 private:
  std::vector<std::unique_ptr<AgentSettings>> m_Added;
  static inline AgentSettingsCollection* s_Override = nullptr;
};

}  // namespace Ostrel::Game
