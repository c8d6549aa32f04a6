#pragma once
// The game's sounds: actions (what plays), clips and playlists, each found by its number, and the
// mixer names the audio manager drives. Asset references are asset paths; mixer groups are named.

#include <map>
#include <string>
#include <vector>

#include "audio/AudioSettingsIds.h"
#include "settings/ILocatorSettings.h"
#include "settings/ISettingsObject.h"
#include "settings/SettingsAsset.h"

namespace Ostrel::Game {

struct AudioActionSettings final : public ISettingsID {
  int m_ID = 0;
  bool Enabled = false;  // a disabled action plays nothing
  std::string Name;
  bool HasPlaylist = false;
  AudioClipSettingsId AudioClip;
  PlaylistSettingsId Playlist;
  float MasterVolume = 0;
  bool Loop = false;
  std::string MixerGroup;

  int ID() const override { return m_ID; }
  template <class V>
  void VisitFields(V& v) {
    v("m_ID", m_ID);
    v("Enabled", Enabled);
    v("Name", Name);
    v("HasPlaylist", HasPlaylist);
    v("AudioClip", AudioClip);
    v("Playlist", Playlist);
    v("MasterVolume", MasterVolume);
    v("Loop", Loop);
    v("MixerGroup", MixerGroup);
  }
};

struct AudioClipSettings final : public ISettingsID {
  int m_ID = 0;
  std::string Name;
  std::string AudioClipSource;
  float Volume = 0;
  float StartPos = 0;  // fraction of the clip's length where playing starts
  float EndPos = 0;    // fraction of the clip's length where it ends

  int ID() const override { return m_ID; }
  template <class V>
  void VisitFields(V& v) {
    v("m_ID", m_ID);
    v("Name", Name);
    v("AudioClipSource", AudioClipSource);
    v("Volume", Volume);
    v("StartPos", StartPos);
    v("EndPos", EndPos);
  }
};

struct PlaylistSettings final : public ISettingsID {
  int m_ID = 0;
  std::string Name;
  std::vector<AudioClipSettingsId> m_AudioClips;

  int ID() const override { return m_ID; }
  template <class V>
  void VisitFields(V& v) {
    v("m_ID", m_ID);
    v("Name", Name);
    v("m_AudioClips", m_AudioClips);
  }
};

class AudioSystemSettings final : public Framework::SettingsAsset,
                                  public Framework::ISettingsObject,
                                  public Framework::ILocatorSettings {
  OSTREL_SETTINGS(AudioSystemSettings, Framework::SettingsAsset, Framework::ISettingsObject,
                  Framework::ILocatorSettings)

  std::vector<AudioActionSettings> m_Actions;
  std::vector<AudioClipSettings> m_AudioClips;
  std::vector<PlaylistSettings> m_Playlists;
  std::string AudioSourceTemplate;
  std::string MusicVolumeParameter;
  std::string SFXVolumeParameter;
  std::string SFXMixerGroup;
  std::string MusicMixerGroup;

  // Builds the lookup tables by number; a number used twice in one array throws std::runtime_error
  // naming the file and the number.
  void Initialize() override;
  // nullptr when no entry has the number.
  const AudioActionSettings* GetAction(int id) const;
  const AudioClipSettings* GetAudioCLip(int id) const;
  const PlaylistSettings* GetPlaylist(int id) const;
  const std::vector<AudioActionSettings>& GetAllActions() const { return m_Actions; }
  const std::vector<AudioClipSettings>& GetAllAudioClips() const { return m_AudioClips; }
  const std::vector<PlaylistSettings>& GetAllPlaylists() const { return m_Playlists; }

  template <class V>
  void VisitFields(V& v) {
    v("m_Actions", m_Actions);
    v("m_AudioClips", m_AudioClips);
    v("m_Playlists", m_Playlists);
    v("AudioSourceTemplate", AudioSourceTemplate);
    v("MusicVolumeParameter", MusicVolumeParameter);
    v("SFXVolumeParameter", SFXVolumeParameter);
    v("SFXMixerGroup", SFXMixerGroup);
    v("MusicMixerGroup", MusicMixerGroup);
  }

 private:
  std::map<int, const AudioActionSettings*> m_ActionsLookUpTable;
  std::map<int, const AudioClipSettings*> m_ClipsLookUpTable;
  std::map<int, const PlaylistSettings*> m_PlaylistLookUpTable;
};

}  // namespace Ostrel::Game
