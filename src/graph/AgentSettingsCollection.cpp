/*
 * Decides which collection agent ids resolve against, and lets code fill one by hand. Identifiers
 * reach it through GetCollection and Current, so SetOverride also has to drop their cached
 * records.
 */
#include "graph/AgentSettingsCollection.h"

#include <algorithm>

#include "graph/AgentSettingsID.h"
#include "settings/SettingsManagerBase.h"

namespace Ostrel::Game {

using namespace Framework;

const AgentSettingsID AgentSettingsID::NONE("None");

ISettingsCollection* AgentSettingsID::GetCollection() const {
  return AgentSettingsCollection::Current();
}

AgentSettingsCollection* AgentSettingsCollection::Current() {
  // The override wins even when no store is loaded; with neither, the result is null.
  if (s_Override) return s_Override;
  if (!SettingsManagerBase::Instance() || !SettingsManagerBase::Has<AgentSettingsCollection>())
    return nullptr;
  return SettingsManagerBase::Get<AgentSettingsCollection>();
}

void AgentSettingsCollection::SetOverride(AgentSettingsCollection* collection) {
  s_Override = collection;
  // Identifiers that resolved against the previous collection look again.
  if (SettingsManagerBase* store = SettingsManagerBase::Instance()) store->InvalidateSettingIdsCaches();
}

AgentSettings* AgentSettingsCollection::Add(const std::string& id, std::unique_ptr<AgentSettings> settings) {
  if (!m_KeyConvertor) Initialize("", 0, nullptr);
  settings->SetName(id);
  // Taken before the move below, which leaves `settings` empty.
  AgentSettings* raw = settings.get();
  m_Added.push_back(std::move(settings));
  // A known id keeps its slot, so replacing a record does not change the agents' order; the
  // replaced record stays owned by m_Added.
  if (SettingsAsset** existing = FindEntry(id))
    *existing = raw;
  else
    m_Settings.push_back({id, raw});
  if (std::find(m_SettingsNames.begin(), m_SettingsNames.end(), id) == m_SettingsNames.end())
    m_SettingsNames.push_back(id);
  return raw;
}

}  // namespace Ostrel::Game
