#pragma once
// The audio mixer: up to 32 voices summed into interleaved stereo float samples at 48 kHz, mixer
// groups whose volumes are named float parameters in dB, and the audio clock (the samples mixed so
// far).
//
// Two sides. The main thread starts, stops and changes voices; each change is a command in a
// single-producer single-consumer queue. The mixing side (SDL's audio callback on the desktop, a
// test's Render call headless) takes the commands at the start of each Render and mixes. Render
// takes no lock, allocates nothing and touches no file: clips are decoded before they play, streams
// are decoded ahead by the main thread (Update), and what the mixing side reports back (the clock,
// the voices' positions, the last voice generation it let go of in each slot) are atomics.
//
// A scheduled start lands on its exact sample: a voice asked to start at clock frame F begins at
// the sample F of the output, wherever F falls inside a Render call.
//
// Clip samples are shared by reference. The main thread keeps a reference for every voice it has
// started until the mixing side has let go of that voice, so a clip unloaded while it plays is freed
// afterwards, on the main thread, in Update.
//
// Without an output device nobody mixes unless a test calls Render: the clock stands still and
// Update applies the commands itself so the queue never fills (tools and benchmarks mix nothing).

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SpscQueue.h"

namespace Ostrel::Framework {

class AudioStream;

class AudioMixer {
 public:
  static constexpr int SAMPLE_RATE = 48000;
  static constexpr int MAX_VOICES = 32;
  static constexpr int MAX_GROUPS = 8;
  static constexpr float SILENT_DB = -80.f;  // a parameter at or below this mutes its group

  // A started voice: which slot, and which use of it (a slot is reused by later voices).
  struct Handle {
    int Slot = -1;
    std::uint32_t Generation = 0;
    bool IsSet() const { return Slot >= 0; }
  };
  struct VoiceStart {
    std::shared_ptr<const AudioClipData> Clip;
    std::int64_t Position = 0;  // first frame of the clip to play
    bool Loop = false;
    float Volume = 1;
    int Group = -1;             // -1: straight to the output
    std::int64_t StartAt = -1;  // clock frame of the first sample; -1: as soon as possible
  };

  static AudioMixer& Instance();

  // --- main thread ------------------------------------------------------------------------------
  // Takes a free voice, or over the oldest effect (a voice that neither loops nor streams) when all
  // 32 play. Returns an unset handle for a clip without samples.
  Handle Start(const VoiceStart& start);
  void Stop(Handle voice);
  void SetPaused(Handle voice, bool paused);
  void SetVolume(Handle voice, float volume);
  void SetLoop(Handle voice, bool loop);
  void Seek(Handle voice, std::int64_t frame);
  // Started and not yet let go of by the mixing side (nor taken over).
  bool IsActive(Handle voice) const;
  // The clip frame the voice plays now; `fallback` until the mixing side has reported one.
  std::int64_t Position(Handle voice, std::int64_t fallback) const;
  int ActiveVoices() const;

  // A group by name, made on first use (at most MAX_GROUPS; later names share the last one).
  int Group(std::string_view name);
  // Names the group's volume as a parameter (0 dB until set).
  void ExposeVolume(std::string_view group, std::string parameter);
  // False when no group has the parameter.
  bool SetFloat(std::string_view parameter, float dB);
  bool GetFloat(std::string_view parameter, float& dB) const;

  // Seconds of audio mixed (the audio clock) and the same in frames.
  double Clock() const { return double(ClockFrames()) / SAMPLE_RATE; }
  std::int64_t ClockFrames() const { return m_Clock.load(std::memory_order_acquire); }

  // Every frame: frees what the mixing side let go of, decodes streams ahead, and without a device
  // applies the commands.
  void Update();
  // The device's callback now calls Render (set before the device starts, cleared after it stops).
  void SetDeviceAttached(bool attached) { m_DeviceAttached = attached; }
  bool DeviceAttached() const { return m_DeviceAttached; }
  // Forgets every voice, group and the clock (tests); only without a device.
  void Reset();
  // References the main thread keeps for voices (tests see a clip freed only once this drops).
  std::size_t HeldClips() const;

  // --- mixing side --------------------------------------------------------------------------------
  // Mixes `frames` frames into `out` (interleaved stereo, overwritten) and advances the clock.
  void Render(float* out, int frames);

 private:
  enum class CommandType : std::uint8_t { Start, Stop, Pause, Volume, Loop, Seek, GroupGain };
  struct Command {
    CommandType Type = CommandType::Stop;
    int Slot = 0;
    std::uint32_t Generation = 0;
    const AudioClipData* Clip = nullptr;
    AudioStream* Stream = nullptr;
    std::int64_t Frame = 0;  // position (Start, Seek)
    std::int64_t StartAt = -1;
    float Value = 0;  // volume or group gain
    int Group = -1;
    bool Flag = false;  // loop, paused
  };
  // Mixing side only.
  struct Voice {
    bool Active = false;
    bool Paused = false;
    bool Loop = false;
    std::uint32_t Generation = 0;
    const AudioClipData* Clip = nullptr;
    AudioStream* Stream = nullptr;
    std::int64_t Position = 0;
    std::int64_t StartAt = -1;
    float Volume = 1;
    int Group = -1;
  };
  // Main thread only.
  struct Slot {
    std::uint32_t Generation = 0;
    std::uint64_t Order = 0;  // when it was started, for taking over the oldest
    bool Kept = false;        // loops or streams: not taken over while effects can be
    std::vector<std::pair<std::uint32_t, std::shared_ptr<const AudioClipData>>> Clips;
    std::vector<std::pair<std::uint32_t, std::shared_ptr<AudioStream>>> Streams;
  };
  struct GroupInfo {
    std::string Name;
    std::string Parameter;
    float Db = 0;
  };

  void Send(const Command& command);
  void Consume();
  void Apply(const Command& command);
  void Release(Voice& voice, int slot);
  void MixVoice(Voice& voice, int slot, float* out, int frames, std::int64_t clock);
  bool Owns(Handle voice) const;

  SpscQueue<Command, 1024> m_Commands;
  std::array<Voice, MAX_VOICES> m_Voices{};
  std::array<float, MAX_GROUPS> m_GroupGain{};
  std::vector<float> m_Scratch;  // one stream block, sized once
  std::atomic<std::int64_t> m_Clock{0};
  std::array<std::atomic<std::uint32_t>, MAX_VOICES> m_Released{};
  std::array<std::atomic<std::int64_t>, MAX_VOICES> m_Positions{};
  std::array<std::atomic<std::uint32_t>, MAX_VOICES> m_PositionGenerations{};

  std::array<Slot, MAX_VOICES> m_Slots{};
  std::vector<GroupInfo> m_Groups;
  std::uint64_t m_Order = 0;
  bool m_DeviceAttached = false;
  bool m_QueueFullLogged = false;

  AudioMixer();
};

}  // namespace Ostrel::Framework
