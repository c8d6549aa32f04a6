#pragma once
// The desktop's audio output: SDL2's audio callback drives the mixer (48 kHz stereo float; SDL
// converts when the device wants another format). A missing or broken device is logged once and the
// game runs silent: the mixer then stays without a device, as headless.

namespace Ostrel::Framework {

class SdlAudioDevice {
 public:
  SdlAudioDevice();
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool IsOpen() const { return m_Device != 0; }

 private:
  unsigned m_Device = 0;
};

}  // namespace Ostrel::Framework
