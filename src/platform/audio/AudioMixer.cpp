/*
 * Mixes voices into interleaved stereo floats. Except in Reset, main-thread calls leave the voices
 * alone: they push commands into a queue that Render drains before it mixes. Slots keep clips and
 * streams alive while voices hold bare pointers to them; the mixing side reports back through
 * atomics, and Update drops what released generations held and refills the streams. Each Start
 * raises its slot's generation, which tells a handle's sound from later ones in the same slot.
 * Without a device, Update drains the queue itself.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>

#include "platform/audio/AudioStream.h"
#include "platform/text/Log.h"

namespace Ostrel::Framework {

namespace {
constexpr int BLOCK_FRAMES = 1024;  // Render mixes in blocks of at most this many frames

// Decibels to a linear factor: 0 dB gives 1 and +20 dB gives 10. At the silence threshold the
// result is exactly 0, not a faint remainder.
float GainOf(float dB) {
  return dB <= AudioMixer::SILENT_DB ? 0.f : std::pow(10.f, dB / 20.f);
}
}  // namespace

AudioMixer::AudioMixer() {
  m_GroupGain.fill(1.f);
  // Holds the largest block a stream is read into, so mixing needs no allocation.
  m_Scratch.assign(std::size_t(BLOCK_FRAMES) * 2, 0.f);
  // A slot can be reused before Update has dropped its earlier entries, so there is room for
  // several generations.
  for (auto& slot : m_Slots) {
    slot.Clips.reserve(4);
    slot.Streams.reserve(2);
  }
}

AudioMixer& AudioMixer::Instance() {
  static AudioMixer mixer;
  return mixer;
}

// --- main thread ------------------------------------------------------------------------------------

void AudioMixer::Send(const Command& command) {
  if (m_Commands.Push(command)) return;
  if (!m_DeviceAttached) {
    // Nobody else reads the queue: apply what waits and try again.
    Consume();
    m_Commands.Push(command);
    return;
  }
  // Logged once, until Reset clears the flag.
  if (!m_QueueFullLogged) Log::Warning("Audio command queue is full; a sound change was dropped");
  m_QueueFullLogged = true;
}

AudioMixer::Handle AudioMixer::Start(const VoiceStart& start) {
  if (!start.Clip || start.Clip->Frames <= 0) return {};
  // Needs the check for an empty clip above, which keeps the upper bound from falling below 0.
  // Position 500 in a clip of 100 frames starts at 99.
  const std::int64_t first = std::clamp<std::int64_t>(start.Position, 0, start.Clip->Frames - 1);
  std::shared_ptr<AudioStream> stream;
  if (start.Clip->Streamed) {
    // Opened before a voice is taken: music whose file went away since it was loaded stays silent.
    try {
      stream = std::make_shared<AudioStream>(start.Clip, first, start.Loop);
    } catch (const std::exception& e) {
      Log::Warning(std::string(e.what()) + "; it is not played");
      return {};
    }
  }
  int chosen = -1;
  // A slot is free once its latest generation is released: at generation 5, a released value of 5
  // is free, while 4 means the sound plays or its Start still waits in the queue.
  for (int i = 0; i < MAX_VOICES && chosen < 0; ++i)
    if (m_Released[std::size_t(i)].load(std::memory_order_acquire) >= m_Slots[std::size_t(i)].Generation)
      chosen = i;
  // All play: the oldest effect gives way (the oldest of all when every voice is kept).
  for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
    std::uint64_t oldest = UINT64_MAX;
    for (int i = 0; i < MAX_VOICES; ++i) {
      const Slot& slot = m_Slots[std::size_t(i)];
      // With orders 7, 3 and 9 where 3 is kept, the first pass picks 7; only if all are kept does
      // the second pick 3.
      if ((pass == 0 && slot.Kept) || slot.Order >= oldest) continue;
      oldest = slot.Order;
      chosen = i;
    }
  }
  Slot& slot = m_Slots[std::size_t(chosen)];
  Command c;
  c.Type = CommandType::Start;
  c.Slot = chosen;
  // From here on, handles to the slot's previous sound no longer pass Owns.
  c.Generation = ++slot.Generation;
  c.Clip = start.Clip.get();
  c.Frame = first;
  c.StartAt = start.StartAt;
  c.Value = start.Volume;
  // A negative group means no group gain in MixVoice.
  c.Group = start.Group < MAX_GROUPS ? start.Group : -1;
  c.Flag = start.Loop;
  slot.Order = ++m_Order;
  slot.Kept = start.Loop || start.Clip->Streamed;
  // Stored before the command is sent, because the command carries only a bare pointer. Entries of
  // a replaced sound stay, as the mixing side may still be reading them.
  slot.Clips.emplace_back(c.Generation, start.Clip);
  if (stream) {
    c.Stream = stream.get();
    slot.Streams.emplace_back(c.Generation, std::move(stream));
  }
  Send(c);
  return {chosen, c.Generation};
}

bool AudioMixer::Owns(Handle voice) const {
  return voice.Slot >= 0 && voice.Slot < MAX_VOICES &&
         m_Slots[std::size_t(voice.Slot)].Generation == voice.Generation;
}

// True from Start until the mixing side releases the voice, so also while it is paused, scheduled
// for later or still in the queue.
bool AudioMixer::IsActive(Handle voice) const {
  return Owns(voice) &&
         m_Released[std::size_t(voice.Slot)].load(std::memory_order_acquire) < voice.Generation;
}

std::int64_t AudioMixer::Position(Handle voice, std::int64_t fallback) const {
  if (!Owns(voice)) return fallback;
  auto slot = std::size_t(voice.Slot);
  // Until Apply has taken the Start, the stored position belongs to an earlier sound. After the
  // voice ends, its last published position remains readable.
  if (m_PositionGenerations[slot].load(std::memory_order_acquire) != voice.Generation) return fallback;
  return m_Positions[slot].load(std::memory_order_acquire);
}

int AudioMixer::ActiveVoices() const {
  int count = 0;
  for (int i = 0; i < MAX_VOICES; ++i)
    if (m_Released[std::size_t(i)].load(std::memory_order_acquire) < m_Slots[std::size_t(i)].Generation)
      ++count;
  return count;
}

void AudioMixer::Stop(Handle voice) {
  if (!IsActive(voice)) return;
  Send({.Type = CommandType::Stop, .Slot = voice.Slot, .Generation = voice.Generation});
}

void AudioMixer::SetPaused(Handle voice, bool paused) {
  if (IsActive(voice))
    Send({.Type = CommandType::Pause, .Slot = voice.Slot, .Generation = voice.Generation, .Flag = paused});
}

void AudioMixer::SetVolume(Handle voice, float volume) {
  if (IsActive(voice))
    Send({.Type = CommandType::Volume, .Slot = voice.Slot, .Generation = voice.Generation, .Value = volume});
}

void AudioMixer::SetLoop(Handle voice, bool loop) {
  if (!IsActive(voice)) return;
  Slot& slot = m_Slots[std::size_t(voice.Slot)];
  slot.Kept = loop || !slot.Streams.empty();
  // The slot may still hold a stream of an earlier generation, which must not change.
  for (auto& [generation, stream] : slot.Streams)
    if (generation == voice.Generation) stream->SetLoop(loop);
  Send({.Type = CommandType::Loop, .Slot = voice.Slot, .Generation = voice.Generation, .Flag = loop});
}

void AudioMixer::Seek(Handle voice, std::int64_t frame) {
  if (IsActive(voice))
    Send({.Type = CommandType::Seek, .Slot = voice.Slot, .Generation = voice.Generation, .Frame = frame});
}

int AudioMixer::Group(std::string_view name) {
  for (std::size_t i = 0; i < m_Groups.size(); ++i)
    if (m_Groups[i].Name == name) return int(i);
  // When the table is full, further names share the last group.
  if (m_Groups.size() == MAX_GROUPS) return MAX_GROUPS - 1;
  m_Groups.push_back({std::string(name), {}, 0});
  return int(m_Groups.size() - 1);
}

void AudioMixer::ExposeVolume(std::string_view group, std::string parameter) {
  m_Groups[std::size_t(Group(group))].Parameter = std::move(parameter);
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
  bool found = false;
  for (std::size_t i = 0; i < m_Groups.size(); ++i) {
    // Groups that were never exposed have an empty parameter, so an empty name must match nothing.
    // Several groups may share one parameter and are all set.
    if (parameter.empty() || m_Groups[i].Parameter != parameter) continue;
    m_Groups[i].Db = dB;
    Send({.Type = CommandType::GroupGain, .Value = GainOf(dB), .Group = int(i)});
    found = true;
  }
  return found;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
  for (const GroupInfo& group : m_Groups)
    if (!parameter.empty() && group.Parameter == parameter) {
      dB = group.Db;
      return true;
    }
  return false;
}

void AudioMixer::Update() {
  if (!m_DeviceAttached) Consume();
  for (std::size_t i = 0; i < m_Slots.size(); ++i) {
    Slot& slot = m_Slots[i];
    if (slot.Streams.empty() && slot.Clips.empty()) continue;  // most voices hold nothing
    std::uint32_t released = m_Released[i].load(std::memory_order_acquire);
    // A released value of 6 drops generations 5 and 6 and keeps 7.
    auto done = [released](const auto& entry) { return entry.first <= released; };
    // Streams first: a stream reads its clip's bytes.
    std::erase_if(slot.Streams, done);
    std::erase_if(slot.Clips, done);
    for (auto& [generation, stream] : slot.Streams) stream->Fill();
  }
}

// Counts entries per voice: one clip playing on two voices counts twice.
std::size_t AudioMixer::HeldClips() const {
  std::size_t count = 0;
  for (const Slot& slot : m_Slots) count += slot.Clips.size();
  return count;
}

// Writes the mixing side's state directly, so no Render may run meanwhile. Waiting commands go
// first, since they point at clips and streams released below.
void AudioMixer::Reset() {
  Command ignored;
  while (m_Commands.Pop(ignored)) {
  }
  for (std::size_t i = 0; i < m_Slots.size(); ++i) {
    m_Voices[i] = Voice{};
    m_Slots[i].Clips.clear();
    m_Slots[i].Streams.clear();
    // Marks each slot free without restarting its count, so an old handle cannot match a later
    // sound.
    m_Released[i].store(m_Slots[i].Generation);
    m_PositionGenerations[i].store(0);
  }
  m_GroupGain.fill(1.f);
  m_Groups.clear();
  m_Clock.store(0);
  m_QueueFullLogged = false;
}

// --- mixing side -----------------------------------------------------------------------------------

void AudioMixer::Consume() {
  Command command;
  while (m_Commands.Pop(command)) Apply(command);
}

void AudioMixer::Release(Voice& voice, int slot) {
  voice.Active = false;
  voice.Clip = nullptr;
  voice.Stream = nullptr;
  // Must come last: after this store Update may free the clip and the stream.
  m_Released[std::size_t(slot)].store(voice.Generation, std::memory_order_release);
}

void AudioMixer::Apply(const Command& c) {
  if (c.Type == CommandType::GroupGain) {
    if (c.Group >= 0 && c.Group < MAX_GROUPS) m_GroupGain[std::size_t(c.Group)] = c.Value;
    return;
  }
  Voice& voice = m_Voices[std::size_t(c.Slot)];
  if (c.Type == CommandType::Start) {
    // Reports the replaced sound as done, so its clip can be dropped while the new one plays.
    if (voice.Active) Release(voice, c.Slot);
    voice = Voice{.Active = true,
                  .Paused = false,
                  .Loop = c.Flag,
                  .Generation = c.Generation,
                  .Clip = c.Clip,
                  .Stream = c.Stream,
                  .Position = c.Frame,
                  .StartAt = c.StartAt,
                  .Volume = c.Value,
                  .Group = c.Group};
    // The position is stored before its generation; the other way round, Position could return the
    // old sound's frame for the new handle.
    m_Positions[std::size_t(c.Slot)].store(c.Frame, std::memory_order_release);
    m_PositionGenerations[std::size_t(c.Slot)].store(c.Generation, std::memory_order_release);
    return;
  }
  // The voice may have ended by itself after the main thread saw it active; its clip pointer is
  // then null, and Seek would read through it.
  if (!voice.Active || voice.Generation != c.Generation) return;
  switch (c.Type) {
    case CommandType::Stop:
      Release(voice, c.Slot);
      break;
    case CommandType::Pause:
      voice.Paused = c.Flag;
      break;
    case CommandType::Volume:
      voice.Volume = c.Value;
      break;
    case CommandType::Loop:
      voice.Loop = c.Flag;
      break;
    case CommandType::Seek:
      // A stream is decoded ahead from where it started; it cannot jump.
      if (!voice.Stream) voice.Position = std::clamp<std::int64_t>(c.Frame, 0, voice.Clip->Frames - 1);
      break;
    default:
      break;
  }
}

// Adds to `out`, so the caller clears it first. `frames` must not exceed BLOCK_FRAMES, the size of
// the scratch buffer; `clock` is the number of the block's first frame.
void AudioMixer::MixVoice(Voice& voice, int slot, float* out, int frames, std::int64_t clock) {
  int begin = 0;
  if (voice.StartAt >= 0) {
    if (voice.StartAt >= clock + frames) return;  // not yet
    // With clock 2048 and 1024 frames, a start at 2500 begins 452 frames into the block; a start
    // already past begins at 0. Clearing StartAt lets later blocks play from their first frame.
    begin = int(std::max<std::int64_t>(0, voice.StartAt - clock));
    voice.StartAt = -1;
  }
  float gain = voice.Volume * (voice.Group >= 0 ? m_GroupGain[std::size_t(voice.Group)] : 1.f);
  const std::int64_t length = voice.Clip->Frames;
  if (voice.Stream) {
    // A stream may deliver fewer frames than asked; the rest of the block stays silent and
    // Position counts only what was played.
    int got = voice.Stream->Read(m_Scratch.data(), frames - begin);
    const float* in = m_Scratch.data();
    float* o = out + begin * 2;
    for (int i = 0; i < got * 2; ++i) o[i] += in[i] * gain;
    voice.Position += got;
    // Position is only reported here, as the stream keeps its own place: at length 1000, 1010
    // becomes 10 when looping and 1000 otherwise.
    if (voice.Position >= length) voice.Position = voice.Loop ? voice.Position % length : length;
    if (voice.Stream->Finished()) Release(voice, slot);
    return;
  }
  const float* samples = voice.Clip->Samples.data();
  int at = begin;
  while (at < frames) {
    if (voice.Position >= length) {
      if (!voice.Loop) {
        Release(voice, slot);
        return;
      }
      voice.Position = 0;
    }
    // Copies up to the block's or the clip's end, whichever is nearer. A looping clip of 300
    // frames at position 250 fills 1024 frames in runs of 50, 300, 300, 300 and 74.
    int run = int(std::min<std::int64_t>(frames - at, length - voice.Position));
    const float* in = samples + voice.Position * 2;
    float* o = out + at * 2;
    for (int i = 0; i < run * 2; ++i) o[i] += in[i] * gain;
    voice.Position += run;
    at += run;
  }
  // Catches a clip that ends exactly with the block, which would otherwise stay active until the
  // next one.
  if (voice.Position >= length && !voice.Loop) Release(voice, slot);
}

void AudioMixer::Render(float* out, int frames) {
  Consume();
  std::memset(out, 0, std::size_t(frames) * 2 * sizeof(float));
  std::int64_t clock = m_Clock.load(std::memory_order_relaxed);
  // 2500 frames are mixed as 1024, 1024 and 452; the clock moves with each block so that scheduled
  // starts land on their exact frame.
  for (int done = 0; done < frames;) {
    int block = std::min(BLOCK_FRAMES, frames - done);
    for (int i = 0; i < MAX_VOICES; ++i) {
      Voice& voice = m_Voices[std::size_t(i)];
      if (voice.Active && !voice.Paused) MixVoice(voice, i, out + done * 2, block, clock);
    }
    done += block;
    clock += block;
  }
  for (int i = 0; i < MAX_VOICES; ++i) {
    const Voice& voice = m_Voices[std::size_t(i)];
    if (!voice.Active) continue;
    m_Positions[std::size_t(i)].store(voice.Position, std::memory_order_release);
  }
  m_Clock.store(clock, std::memory_order_release);
}

}  // namespace Ostrel::Framework
