#pragma once
// The clips the audio actions play, loaded once per path and shared by every action that plays them.
// Effects stay loaded once used, so playing one again loads and allocates nothing; a streamed clip
// (music) is released when the last action that uses it lets go.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/AssetLoad.h"
#include "platform/audio/AudioClip.h"

namespace Ostrel::Game {

class AudioClipCache {
 public:
  struct Entry {
    std::string Path;
    Framework::AssetLoad<Framework::AudioClip> Load;
    int Users = 0;
    bool IsDone() const { return Load.IsDone(); }
    // nullptr while loading or when the load failed.
    Framework::AudioClip* Clip() const { return Load.Result(); }
  };

  // Counts one user of the clip at `path`, starting its load when it is new.
  Entry* Acquire(const std::string& path);
  void Release(Entry* entry);
  void Clear();
  std::size_t Size() const { return m_Entries.size(); }

 private:
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> m_Entries;
};

}  // namespace Ostrel::Game
