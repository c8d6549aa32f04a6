/*
 * Plays randomly picked clips of a playlist back to back by alternating between two audio sources.
 * Play starts a small state machine that Update drives: wait for both sources, wait for the clip
 * to load, then run until the current song nears its end. At that point NextSong switches to the
 * other source and sets up the next clip while the current one is still sounding.
 * m_CurrentClipEndTime links the songs, being the end of one and the scheduled start of the next.
 * Init has to precede each Play, and FinishAndReturn gives back the sources and clips.
 */
#include "audio/PlaylistAudioAction.h"

#include <algorithm>
#include <chrono>

#include "audio/AudioController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

namespace {
double AudioClock() {
  return Framework::AudioMixer::Instance().Clock();
}
}  // namespace

void PlaylistAudioAction::Init() {
  // A new serial here and another in FinishAndReturn make handles to an earlier use read null.
  NextSerial();
  m_AudioClip1 = m_AudioClip2 = {};
  m_AudioSource1 = m_AudioSource2 = nullptr;
  m_Settings = nullptr;
  m_Stop = m_Paused = false;
  m_PlaylistSettings = nullptr;
  m_AudioSourceProvider = nullptr;
  m_CurrentClipEndTime = -1;
  m_FirstAudioSource = false;
  m_PreparingNewSong = false;
  m_Step = Step::None;
  m_Controller = nullptr;
  m_Clip1 = m_Clip2 = m_SetupClip = nullptr;
  m_SetupClipId = -1;
  m_SetupClipSettings = nullptr;
  // Zero means not yet seeded. A reused action keeps its state, so its sequence continues rather
  // than starting over.
  if (m_RandomState == 0) {
    // Seeded once per action from the clock: playlists never draw from the shared random source.
    static std::uint64_t counter = 0;
    // The counter keeps two actions seeded on the same clock tick from sharing a sequence.
    m_RandomState = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                    (++counter * 0x9E3779B97F4A7C15ull);
  }
}

std::uint32_t PlaylistAudioAction::NextRandom() {
  // splitmix64
  std::uint64_t z = (m_RandomState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return std::uint32_t((z ^ (z >> 31)) >> 32);
}

// Missing settings do not fail here; they leave m_PlaylistSettings null, which Advance turns into
// a stop. Advance is called at once, so with sources and clip ready the first song is scheduled
// within this call.
void PlaylistAudioAction::Play(AudioController* playOnController, IAudioSourceProvider& audioSourceProvider,
                               int actionId) {
  m_AudioSourceProvider = &audioSourceProvider;
  m_Controller = playOnController;
  const AudioSystemSettings* settings = audioSourceProvider.Settings();
  m_Settings = settings ? settings->GetAction(actionId) : nullptr;
  m_PlaylistSettings = m_Settings && settings ? settings->GetPlaylist(m_Settings->Playlist.GetId()) : nullptr;
  m_Step = Step::Sources;
  Advance();
}

void PlaylistAudioAction::Advance() {
  if (m_Step == Step::Sources) {
    // Each source is requested only while its slot is empty, so one obtained earlier is kept while
    // the other is still awaited.
    if (!m_AudioSource1) m_AudioSource1 = m_AudioSourceProvider->Get();
    if (!m_AudioSource2) m_AudioSource2 = m_AudioSourceProvider->Get();
    if (!m_AudioSource1 || !m_AudioSource2) return;  // the source template is still loading
    // Stop may have been called while the sources were awaited; they stay held until
    // FinishAndReturn.
    if (m_Stop) {
      m_Step = Step::None;
      return;
    }
    for (Framework::AudioSource* source : {m_AudioSource1.Get(), m_AudioSource2.Get()}) {
      if (m_Controller) source->GetSceneObject().SetParent(&m_Controller->GetSceneObject(), false);
      source->SetOutputGroup(m_Settings ? m_Settings->MixerGroup : std::string());
    }
    if (!m_PlaylistSettings || m_PlaylistSettings->m_AudioClips.empty()) {
      m_Stop = true;
      m_Step = Step::None;
      return;
    }
    m_FirstAudioSource = true;
    SetupAudioSource(true);
  }
  if (m_Step == Step::Setup && m_SetupClip && m_SetupClip->IsDone()) FinishSetup();
}

void PlaylistAudioAction::SetupAudioSource(bool first) {
  m_PreparingNewSong = true;
  m_SetupFirst = first;
  const auto& clips = m_PlaylistSettings->m_AudioClips;
  // The modulo keeps the index in range: a draw of 17 with 5 clips gives index 2. The list must
  // not be empty, which Advance checks beforehand. Draws are independent, so the same clip can
  // come up twice in a row.
  m_SetupClipId = clips[NextRandom() % clips.size()].GetId();
  const AudioSystemSettings* settings = m_AudioSourceProvider->Settings();
  m_SetupClipSettings = settings ? settings->GetAudioCLip(m_SetupClipId) : nullptr;
  if (!m_SetupClipSettings) {
    m_Stop = true;
    m_Step = Step::None;
    return;
  }
  m_SetupClip = m_AudioSourceProvider->Clips().Acquire(m_SetupClipSettings->AudioClipSource);
  m_Step = Step::Setup;
  if (m_SetupClip->IsDone()) FinishSetup();
}

// Takes the loaded entry out of m_SetupClip and moves it to the slot of its source, so that just
// one field holds it for release.
void PlaylistAudioAction::FinishSetup() {
  AudioClipCache::Entry* entry = m_SetupClip;
  m_SetupClip = nullptr;
  m_Step = Step::Running;
  Framework::AudioClip* clip = entry->Clip();
  Framework::AudioSource* source = (m_SetupFirst ? m_AudioSource1 : m_AudioSource2).Get();
  if (m_Stop || !clip || !source) {
    // The entry is in neither clip slot yet, so it has to be released here. A clip that failed to
    // load also stops the whole playlist.
    m_AudioSourceProvider->Clips().Release(entry);
    if (!clip) m_Stop = true;
    return;
  }
  double length = double(clip->Samples()) / double(clip->Frequency());
  // The first song starts a moment from now (the 32-bit 0.1), so it is scheduled, never late.
  if (m_CurrentClipEndTime < 0) m_CurrentClipEndTime = AudioClock() + double(0.1f);
  source->SetClip(clip);
  source->SetTime(float(double(m_SetupClipSettings->StartPos) * length));
  // Both volumes are clamped before multiplying, so a clip volume of 2 with a master volume of 0.5
  // gives 0.5, not 1. m_Settings is set here, because the playlist was found through it.
  source->SetVolume(std::clamp(m_SetupClipSettings->Volume, 0.f, 1.f) *
                    std::clamp(m_Settings->MasterVolume, 0.f, 1.f));
  source->PlayScheduled(m_CurrentClipEndTime);
  m_PreparingNewSong = false;
  // Moves the end time on from the scheduled start, not from the current clock, so delays do not
  // add up. With the clock at 10 the first song starts at 10.1; at 200 s long with EndPos 1 it
  // ends at 210.1, where the second one starts.
  m_CurrentClipEndTime += length * double(m_SetupClipSettings->EndPos);
  (m_SetupFirst ? m_AudioClip1 : m_AudioClip2).m_AudioClipId = m_SetupClipId;
  (m_SetupFirst ? m_Clip1 : m_Clip2) = entry;
}

void PlaylistAudioAction::Update(float /*time*/) {
  if (m_Step == Step::Sources || m_Step == Step::Setup) {
    Advance();
    return;
  }
  if (m_Paused || m_Stop || m_PreparingNewSong) return;
  // Compares against the mixer clock, which also times PlayScheduled, so the scaled frame time is
  // ignored. Starting early gives the next clip time to load.
  if (AudioClock() > m_CurrentClipEndTime - PREPARE_AHEAD_SECONDS) NextSong();
}

// The source switched to last played the song before the current one, so its clip can be detached
// and released while the current song goes on in the other source.
void PlaylistAudioAction::NextSong() {
  m_FirstAudioSource = !m_FirstAudioSource;
  bool first = m_FirstAudioSource;
  Framework::AudioSource* source = (first ? m_AudioSource1 : m_AudioSource2).Get();
  if (source) source->SetClip(nullptr);
  AudioClipCache::Entry*& held = first ? m_Clip1 : m_Clip2;
  AudioClipSettingsId& heldId = first ? m_AudioClip1 : m_AudioClip2;
  if (held && heldId.GetId() >= 0) m_AudioSourceProvider->Clips().Release(held);
  held = nullptr;
  heldId = {};
  SetupAudioSource(first);
}

// Silences the sources but keeps them and the clips; the manager gets them back through
// FinishAndReturn when it recycles the action.
void PlaylistAudioAction::Stop() {
  if (m_Stop) return;
  m_Stop = true;
  for (Framework::AudioSource* source : {m_AudioSource1.Get(), m_AudioSource2.Get()})
    if (source) source->Stop();
}

void PlaylistAudioAction::FinishAndReturn() {
  m_Stop = true;
  for (Framework::AudioSource* source : {m_AudioSource1.Get(), m_AudioSource2.Get()}) {
    // A source destroyed along with its controller reads null and is not returned to the pool.
    if (!source) continue;
    source->Stop();
    // The clip and mixer group are cleared so that the next borrower does not inherit them, and
    // the clip is detached before its cache entry is released below.
    source->SetClip(nullptr);
    source->SetOutputGroup({});
    m_AudioSourceProvider->Return(source);
  }
  if (m_AudioSourceProvider) {
    AudioClipCache& clips = m_AudioSourceProvider->Clips();
    // Includes m_SetupClip, as the action may end while a clip is still loading.
    for (AudioClipCache::Entry* entry : {m_Clip1, m_Clip2, m_SetupClip})
      if (entry) clips.Release(entry);
  }
  m_Clip1 = m_Clip2 = m_SetupClip = nullptr;
  m_AudioClip1 = m_AudioClip2 = {};
  m_AudioSource1 = m_AudioSource2 = nullptr;
  m_Step = Step::None;
  NextSerial();
}

}  // namespace Ostrel::Game
