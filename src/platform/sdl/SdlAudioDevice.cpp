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
  // An SDL thread: SDL frees what it keeps per thread (its error text) when the thread ends.
  m_Opener = SDL_CreateThread(
      [](void* self) {
        static_cast<SdlAudioDevice*>(self)->Open();
        return 0;
      },
      "audio-open", this);
  if (!m_Opener) Open();  // no thread to spare: the device opens here, and the window waits for it
}

void SdlAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    m_Failure = SDL_GetError();
  } else {
    SDL_AudioSpec want{};
    want.freq = AudioMixer::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Mix;
    SDL_AudioSpec have{};
    // Opened paused: the callback runs only once the main thread has attached the mixer.
    m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_Device == 0) {
      m_Failure = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  m_OpenerDone.store(true, std::memory_order_release);
}

bool SdlAudioDevice::AttachWhenOpen() {
  if (!m_Pending || !m_OpenerDone.load(std::memory_order_acquire)) return false;
  m_Pending = false;
  Join();
  // The log is the main thread's.
  if (m_Device == 0) {
    Log::Warning("No audio device, the game runs silent: " + m_Failure);
    return true;
  }
  // From here on only the callback reads the mixer's command queue. Unpausing takes the device's
  // lock, so the callback sees every voice the main thread set up until now.
  AudioMixer::Instance().SetDeviceAttached(true);
  m_Attached = true;
  SDL_PauseAudioDevice(m_Device, 0);
  return true;
}

void SdlAudioDevice::Join() {
  if (m_Opener) SDL_WaitThread(m_Opener, nullptr);
  m_Opener = nullptr;
}

SdlAudioDevice::~SdlAudioDevice() {
  Join();
  if (m_Device == 0) return;
  SDL_CloseAudioDevice(m_Device);  // waits for a running callback
  if (m_Attached) AudioMixer::Instance().SetDeviceAttached(false);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Ostrel::Framework
