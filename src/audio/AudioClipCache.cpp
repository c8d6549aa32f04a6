/*
 * Counts the users of each path's load. When the count reaches zero, only an entry with a loaded,
 * streamed clip is dropped.
 */
#include "audio/AudioClipCache.h"

#include "platform/assets/AssetDatabase.h"

namespace Ostrel::Game {

AudioClipCache::Entry* AudioClipCache::Acquire(const std::string& path) {
  auto found = m_Entries.find(path);
  if (found == m_Entries.end()) {
    Framework::AudioClip::RegisterKind();
    auto entry = std::make_unique<Entry>();
    entry->Path = path;
    entry->Load = Framework::AssetDatabase::LoadAsync<Framework::AudioClip>(path);
    found = m_Entries.emplace(path, std::move(entry)).first;
  }
  ++found->second->Users;
  return found->second.get();
}

void AudioClipCache::Release(Entry* entry) {
  if (!entry || --entry->Users > 0) return;
  Framework::AudioClip* clip = entry->Clip();
  // An entry whose load is pending or has failed also stays, and a later Acquire gets it again.
  if (!clip || !clip->Streamed()) return;
  entry->Load.Release();
  // This destroys the entry, so the caller's pointer is dead afterwards.
  m_Entries.erase(entry->Path);
}

void AudioClipCache::Clear() {
  for (auto& [path, entry] : m_Entries) entry->Load.Release();
  m_Entries.clear();
}

}  // namespace Ostrel::Game
