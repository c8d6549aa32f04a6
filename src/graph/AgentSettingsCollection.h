#pragma once
// The agent records by id. One collection is active at a time (the game's, loaded from
// Resources/Settings/AgentSettingsCollection/, or one a tool or test fills in code); identifiers
// resolve against it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graph/AgentSettings.h"

namespace Ostrel::Game {

class AgentSettingsCollection {
 public:
  AgentSettingsCollection() = default;
  ~AgentSettingsCollection();
  AgentSettingsCollection(const AgentSettingsCollection&) = delete;
  AgentSettingsCollection& operator=(const AgentSettingsCollection&) = delete;

  // Adds or replaces the record filed under `id`; returns it.
  AgentSettings* Add(const std::string& id, AgentSettings settings);
  AgentSettings* GetChild(const std::string& id) const;
  // Ids in authored order.
  const std::vector<std::string>& GetChildren() const { return m_Names; }

  // Reads "<resources>/Settings/AgentSettingsCollection.json" (the ordered child names) and one
  // document per child from the folder beside it. Throws Framework::JsonFieldError naming the file.
  void Load(const std::filesystem::path& resourcesFolder);

  // The collection identifiers resolve against (nullptr: none).
  static AgentSettingsCollection* Active() { return s_Active; }
  static void SetActive(AgentSettingsCollection* collection);
  // Changes whenever the active collection or its records change, so cached lookups refresh.
  static unsigned Generation() { return s_Generation; }

 private:
  std::vector<std::string> m_Names;
  std::vector<std::unique_ptr<AgentSettings>> m_Records;
  static inline AgentSettingsCollection* s_Active = nullptr;
  static inline unsigned s_Generation = 1;
};

}  // namespace Ostrel::Game
