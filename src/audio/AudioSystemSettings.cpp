/*
 * Indexes the actions, clips and playlists of the audio settings by number and resolves the id
 * structs against them. Initialize builds three maps of pointers into the entry vectors, and the
 * getters only read those maps, so they find nothing before it has run. The vectors must not be
 * resized or reassigned afterwards without another Initialize, or the maps would point at freed
 * entries.
 */
#include "audio/AudioSystemSettings.h"

#include <stdexcept>
#include <string>

#include "settings/SettingsManagerBase.h"
#include "settings/SettingsResources.h"

namespace Ostrel::Game {

namespace {
template <class T>
const T* Find(const std::map<int, const T*>& table, int id) {
  auto it = table.find(id);
  return it == table.end() ? nullptr : it->second;
}

// Fills a table by number; a number used twice is an authoring error that stops the load.
template <class T>
void Fill(std::map<int, const T*>& table, const std::vector<T>& entries, const std::string& file,
          const char* array) {
  // Iterates by reference because the address of the entry inside the vector is what gets stored;
  // a copy would leave a dangling pointer.
  for (const auto& entry : entries)
    if (!table.emplace(entry.m_ID, &entry).second)
      throw std::runtime_error(file + ": the number " + std::to_string(entry.m_ID) + " is used twice in " +
                               array);
}

// Asks the settings store on each call. Settings given to AudioManager::UseSettings are not seen
// here, so the id structs and the manager can then resolve the same number differently.
AudioSystemSettings* LoadedAudioSettings() {
  return Framework::SettingsManagerBase::Get<AudioSystemSettings>();
}
}  // namespace

void AudioSystemSettings::Initialize() {
  // Emptying the tables lets Initialize run again; leftover numbers would otherwise be reported as
  // used twice.
  m_ActionsLookUpTable.clear();
  m_ClipsLookUpTable.clear();
  m_PlaylistLookUpTable.clear();
  // The path serves only the error text; an asset without a name is reported as Music.
  std::string file = std::string(Framework::SettingsResources::FOLDER) + "/" +
                     Framework::SettingsManagerBase::SETTINGS_CHILDREN_PATH + "/" +
                     (Name().empty() ? std::string("Music") : Name()) + ".json";
  Fill(m_ActionsLookUpTable, m_Actions, file, "m_Actions");
  Fill(m_ClipsLookUpTable, m_AudioClips, file, "m_AudioClips");
  Fill(m_PlaylistLookUpTable, m_Playlists, file, "m_Playlists");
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
// Gives nullptr both when no settings are loaded and when the number has no entry, as with the
// default id of -1 unless an entry uses it.
const AudioActionSettings* AudioActionSettingsId::GetSettings() const {
  AudioSystemSettings* settings = GetCollection();
  return settings ? settings->GetAction(m_ActionId) : nullptr;
}

}  // namespace Ostrel::Game
