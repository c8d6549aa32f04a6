#pragma once
// Names one agent by the text id of its record in the agent collection. Two identifiers denote the
// same agent exactly when their texts are equal; the record is looked up on demand and cached.
//
// Copying keeps the cached record, and assigning an id of up to 15 characters into an existing
// identifier allocates nothing, so packets can take their launcher's id during a tick.

#include <string>
#include <utility>

#include "graph/AgentSettings.h"

namespace Ostrel::Game {

class AgentSettingsCollection;

class AgentSettingsID {
 public:
  AgentSettingsID() = default;
  explicit AgentSettingsID(std::string id) : m_SettingsID(std::move(id)) {}

  const std::string& GetID() const { return m_SettingsID; }
  bool IsEmpty() const { return m_SettingsID.empty(); }
  // The collection holding agent records (the active one; may be null in bare tests).
  static AgentSettingsCollection* GetCollection();
  // The record, or nullptr when the collection has none under this id.
  AgentSettings* GetSettings() const;

  friend bool operator==(const AgentSettingsID& a, const AgentSettingsID& b) {
    return a.m_SettingsID == b.m_SettingsID;
  }

  // The neutral side: the id "None", created once.
  static const AgentSettingsID NONE;

 private:
  std::string m_SettingsID;
  mutable AgentSettings* m_CachedSetting = nullptr;
  mutable unsigned m_CachedGeneration = 0;
};

}  // namespace Ostrel::Game
