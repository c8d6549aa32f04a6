#include "graph/AgentSettingsCollection.h"

#include <fstream>
#include <sstream>

#include "graph/AgentSettingsID.h"
#include "platform/JsonFields.h"

namespace Ostrel::Game {

using namespace Framework;

const AgentSettingsID AgentSettingsID::NONE("None");

AgentSettingsCollection* AgentSettingsID::GetCollection() {
  return AgentSettingsCollection::Active();
}

AgentSettings* AgentSettingsID::GetSettings() const {
  if (m_CachedGeneration == AgentSettingsCollection::Generation()) return m_CachedSetting;
  AgentSettingsCollection* collection = GetCollection();
  m_CachedSetting = collection ? collection->GetChild(m_SettingsID) : nullptr;
  m_CachedGeneration = AgentSettingsCollection::Generation();
  return m_CachedSetting;
}

AgentSettingsCollection::~AgentSettingsCollection() {
  if (s_Active == this) SetActive(nullptr);
}

void AgentSettingsCollection::SetActive(AgentSettingsCollection* collection) {
  s_Active = collection;
  ++s_Generation;
}

AgentSettings* AgentSettingsCollection::Add(const std::string& id, AgentSettings settings) {
  ++s_Generation;
  for (std::size_t i = 0; i < m_Names.size(); ++i)
    if (m_Names[i] == id) {
      *m_Records[i] = std::move(settings);
      return m_Records[i].get();
    }
  m_Names.push_back(id);
  m_Records.push_back(std::make_unique<AgentSettings>(std::move(settings)));
  return m_Records.back().get();
}

AgentSettings* AgentSettingsCollection::GetChild(const std::string& id) const {
  for (std::size_t i = 0; i < m_Names.size(); ++i)
    if (m_Names[i] == id) return m_Records[i].get();
  return nullptr;
}

namespace {
Json ReadDocument(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw JsonFieldError(file.string(), "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), file.string());
}

struct CollectionDocument {
  std::vector<std::string> m_SettingsNames;
  template <class V>
  void VisitFields(V& v) {
    v("m_SettingsNames", m_SettingsNames);
  }
};
}  // namespace

void AgentSettingsCollection::Load(const std::filesystem::path& resourcesFolder) {
  std::filesystem::path index = resourcesFolder / "Settings" / "AgentSettingsCollection.json";
  CollectionDocument names;
  ReadFields(ReadDocument(index), names, index.string());
  for (const std::string& name : names.m_SettingsNames) {
    std::filesystem::path file = resourcesFolder / "Settings" / "AgentSettingsCollection" / (name + ".json");
    AgentSettings record;
    ReadFields(ReadDocument(file), record, file.string());
    Add(name, std::move(record));
  }
}

}  // namespace Ostrel::Game
