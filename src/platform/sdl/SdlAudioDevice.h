#pragma once
// The desktop's audio output: SDL2's audio callback drives the mixer (48 kHz stereo float; SDL
// converts when the device wants another format). A missing or broken device is logged once and the
// game runs silent: the mixer then stays without a device, as headless.
//
// Opening a device takes from a few to a hundred milliseconds (a sound server's handshake, or ALSA
// giving up on a machine without sound), so it opens on a thread of its own while the window's first
// frames run; the main thread attaches the mixer once it is open. Until then the mixer applies its
// commands itself, as without a device, and what was started plays from its first sample when the
// device starts.

#include <atomic>
#include <string>

struct SDL_Thread;

namespace Ostrel::Framework {

class SdlAudioDevice {
 public:
  // Starts opening the default device (the video system must be initialised).
  SdlAudioDevice();
  // Waits for the opening if it is still going on, then closes the device.
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Main thread, once a frame: once the device is open, hands the mixer to its callback and starts
  // the sound. True in the frame the opening ended in (opened or not). Cheap when there is nothing
  // to do.
  bool AttachWhenOpen();
  // The device is open and plays the mixer.
  bool IsOpen() const { return m_Attached; }

 private:
  void Open();
  void Join();

  SDL_Thread* m_Opener = nullptr;
  std::atomic<bool> m_OpenerDone{false};
  // Written by the opener before m_OpenerDone, read after it.
  unsigned m_Device = 0;
  std::string m_Failure;  // SDL's reason when the device did not open
  bool m_Pending = true;  // the opening's end not yet seen by the main thread
  bool m_Attached = false;
};

}  // namespace Ostrel::Framework
