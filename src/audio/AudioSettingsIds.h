#pragma once
// Numbered references to the entries of the audio settings; -1 names no entry.

#include "settings/SettingsAsset.h"

namespace Ostrel::Game {

class AudioSystemSettings;
struct AudioActionSettings;
struct AudioClipSettings;
struct PlaylistSettings;

// The entries' own number.
class ISettingsID {
 public:
  virtual ~ISettingsID() = default;
  virtual int ID() const = 0;
};

struct AudioClipSettingsId {
  int m_AudioClipId = -1;
  int GetId() const { return m_AudioClipId; }
  static AudioSystemSettings* GetCollection();
  const AudioClipSettings* GetSettings() const;
  template <class V>
  void VisitFields(V& v) {
    v("m_AudioClipId", m_AudioClipId);
  }
};

struct PlaylistSettingsId {
  int m_PlaylistId = -1;
  int GetId() const { return m_PlaylistId; }
  static AudioSystemSettings* GetCollection();
  const PlaylistSettings* GetSettings() const;
  template <class V>
  void VisitFields(V& v) {
    v("m_PlaylistId", m_PlaylistId);
  }
};

struct AudioActionSettingsId {
  int m_ActionId = -1;
  int GetId() const { return m_ActionId; }
  static AudioSystemSettings* GetCollection();
  const AudioActionSettings* GetSettings() const;
  // Plays the action on the audio manager's main controller; nothing when the id is below 0.
  void PlayOnMainController() const;
  template <class V>
  void VisitFields(V& v) {
    v("m_ActionId", m_ActionId);
  }
};

}  // namespace Ostrel::Game
