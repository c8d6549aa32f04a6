#include "audio/AudioSystemSettings.h"

#include "settings/SettingsManagerBase.h"

namespace Ostrel::Game {

namespace {
template <class T>
const T* Find(const std::map<int, const T*>& table, int id) {
  auto it = table.find(id);
  return it == table.end() ? nullptr : it->second;
}

AudioSystemSettings* LoadedAudioSettings() {
  return Framework::SettingsManagerBase::Get<AudioSystemSettings>();
}
}  // namespace

void AudioSystemSettings::Initialize() {
  m_ActionsLookUpTable.clear();
  m_ClipsLookUpTable.clear();
  m_PlaylistLookUpTable.clear();
  for (const auto& action : m_Actions) m_ActionsLookUpTable[action.m_ID] = &action;
  for (const auto& clip : m_AudioClips) m_ClipsLookUpTable[clip.m_ID] = &clip;
  for (const auto& playlist : m_Playlists) m_PlaylistLookUpTable[playlist.m_ID] = &playlist;
}

const AudioActionSettings* AudioSystemSettings::GetAction(int id) const {
  return Find(m_ActionsLookUpTable, id);
}
const AudioClipSettings* AudioSystemSettings::GetAudioCLip(int id) const {
  return Find(m_ClipsLookUpTable, id);
}
const PlaylistSettings* AudioSystemSettings::GetPlaylist(int id) const {
  return Find(m_PlaylistLookUpTable, id);
}

AudioSystemSettings* AudioClipSettingsId::GetCollection() {
  return LoadedAudioSettings();
}
const AudioClipSettings* AudioClipSettingsId::GetSettings() const {
  AudioSystemSettings* settings = GetCollection();
  return settings ? settings->GetAudioCLip(m_AudioClipId) : nullptr;
}

AudioSystemSettings* PlaylistSettingsId::GetCollection() {
  return LoadedAudioSettings();
}
const PlaylistSettings* PlaylistSettingsId::GetSettings() const {
  AudioSystemSettings* settings = GetCollection();
  return settings ? settings->GetPlaylist(m_PlaylistId) : nullptr;
}

AudioSystemSettings* AudioActionSettingsId::GetCollection() {
  return LoadedAudioSettings();
}
const AudioActionSettings* AudioActionSettingsId::GetSettings() const {
  AudioSystemSettings* settings = GetCollection();
  return settings ? settings->GetAction(m_ActionId) : nullptr;
}

}  // namespace Ostrel::Game
