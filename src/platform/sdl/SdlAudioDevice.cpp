#include "platform/sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/text/Log.h"

namespace Ostrel::Framework {

namespace {
void Mix(void* /*user*/, Uint8* stream, int bytes) {
  AudioMixer::Instance().Render(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}
}  // namespace

SdlAudioDevice::SdlAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No audio device, the game runs silent: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = AudioMixer::SAMPLE_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Mix;
  SDL_AudioSpec have{};
  m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (m_Device == 0) {
    Log::Warning(std::string("No audio device, the game runs silent: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // From here on only the callback reads the mixer's command queue.
  AudioMixer::Instance().SetDeviceAttached(true);
  SDL_PauseAudioDevice(m_Device, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (m_Device == 0) return;
  SDL_CloseAudioDevice(m_Device);  // waits for a running callback
  AudioMixer::Instance().SetDeviceAttached(false);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Ostrel::Framework
