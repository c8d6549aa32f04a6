#pragma once
// Names one agent by the text id of its record in the agent collection. Two identifiers denote the
// same agent exactly when their texts are equal; the record is resolved on demand and cached.
//
// An identifier registers with the settings store the first time it resolves, so a store must be
// loaded before records are read. Assigning an id of up to 15 characters into an existing
// identifier, and resolving it again, allocates nothing: packets take their launcher's id during
// a tick.

#include <string>

#include "graph/AgentSettings.h"
#include "settings/SettingsID.h"

namespace Ostrel::Game {

class AgentSettingsID : public Framework::SettingsID<AgentSettings> {
 public:
  AgentSettingsID() = default;
  explicit AgentSettingsID(std::string id) : SettingsID(std::move(id)) {}

  Framework::ISettingsCollection* GetCollection() const override;

  // The neutral side: the id "None", created once.
  static const AgentSettingsID NONE;
};

}  // namespace Ostrel::Game
