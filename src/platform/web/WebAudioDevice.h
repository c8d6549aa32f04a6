#pragma once
// The browser's audio output: a Web Audio context at the mixer's rate (48 kHz stereo) whose script
// processor asks the mixer for each block (this Emscripten has no audio worklets). Browsers start a
// context only after a touch, a click or a key, so it is resumed on the first of them; a hidden page
// suspends it. The mixer counts as attached only while the context runs: before the first touch its
// commands are applied on the main thread, as headless. The processor runs on the main thread
// between frames, so the mixer's two sides never overlap here. No Web Audio at all, or a context
// that will not run at 48 kHz, is logged once and the game runs silent.

namespace Ostrel::Framework {

class WebAudioDevice {
 public:
  static constexpr int BLOCK_FRAMES = 2048;  // about 43 ms: the processor's latency
  WebAudioDevice();
  ~WebAudioDevice();
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;

  bool IsOpen() const { return m_Open; }
  // The page was hidden or shown again.
  void SetPaused(bool paused);

 private:
  bool m_Open = false;
};

}  // namespace Ostrel::Framework
