/*
 * Joins the mixer to a Web Audio script processor through one block of samples on the heap. For
 * each audio event the script calls back into C++ to fill the block, then splits it into the two
 * output channels, while the context's state changes tell the mixer whether it is attached.
 * Module.korvaneAudio exists only after a successful open, so m_Open guards both closing and
 * pausing.
 */
#include "platform/web/WebAudioDevice.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/text/Log.h"

extern "C" {
// The script processor's block: `frames` interleaved stereo frames into `out`.
EMSCRIPTEN_KEEPALIVE void korvane_web_audio_render(float* out, int frames) {
  Ostrel::Framework::AudioMixer::Instance().Render(out, frames);
}
// The context started or stopped running.
EMSCRIPTEN_KEEPALIVE void korvane_web_audio_running(int running) {
  Ostrel::Framework::AudioMixer::Instance().SetDeviceAttached(running != 0);
}
}

namespace Ostrel::Framework {

namespace {

// 1: open; 0: no Web Audio; -1: the context runs at another rate.
EM_JS(int, korvane_web_audio_open, (int rate, int frames, float* block), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  var context;
  try {
    context = new Context({sampleRate : rate, latencyHint : 'interactive'});
  } catch (e) {
    return 0;
  }
  if (context.sampleRate != rate) {
    // Playing 48000 Hz samples at 44100 Hz would sound about 8% slow and low, so another rate is
    // refused.
    context.close();
    return -1;
  }
  var node = context.createScriptProcessor(frames, 0, 2);
  node.onaudioprocess = function(event) {
    var left = event.outputBuffer.getChannelData(0), right = event.outputBuffer.getChannelData(1);
    // The flag is tested too because suspend takes effect later; while silent, the mixer is not
    // asked and does not advance.
    if (context.state != 'running' || Module.korvaneAudio.paused) {
      left.fill(0);
      right.fill(0);
      return;
    }
    Module._korvane_web_audio_render(block, frames);
    // Read the heap afresh: it is replaced when memory grows.
    var mixed = HEAPF32.subarray(block >> 2, (block >> 2) + 2 * frames);
    // Samples alternate left and right: frame 1 is mixed[2] and mixed[3].
    for (var i = 0; i < frames; ++i) {
      left[i] = mixed[2 * i];
      right[i] = mixed[2 * i + 1];
    }
  };
  node.connect(context.destination);
  Module.korvaneAudio = {context : context, node : node, paused : false};
  context.onstatechange = function() {
    Module._korvane_web_audio_running(context.state == 'running' ? 1 : 0);
  };
  // Browsers let a page start its sound only from a gesture.
  var start = function() {
    // The listeners stay installed, so a later gesture can restart a stopped context, but not
    // while the page is paused.
    if (context.state != 'running' && !Module.korvaneAudio.paused) context.resume();
  };
  [ 'touchend', 'pointerdown', 'mousedown', 'keydown' ].forEach(
      function(type) { document.addEventListener(type, start, {capture : true, passive : true}); });
  return 1;
});

EM_JS(void, korvane_web_audio_close, (), {
  var audio = Module.korvaneAudio;
  audio.node.disconnect();
  audio.context.close();
});

EM_JS(void, korvane_web_audio_pause, (int paused), {
  var audio = Module.korvaneAudio;
  audio.paused = !!paused;
  if (paused)
    audio.context.suspend();
  else
    audio.context.resume();
});

}  // namespace

WebAudioDevice::WebAudioDevice() {
  // Two floats per frame: 2048 frames take 16384 bytes.
  auto* block = static_cast<float*>(std::malloc(sizeof(float) * 2 * BLOCK_FRAMES));
  int opened = korvane_web_audio_open(AudioMixer::SAMPLE_RATE, BLOCK_FRAMES, block);
  if (opened != 1) {
    // A failed open returns before any script callback holds the block, so it can be freed here.
    std::free(block);
    Log::Warning(opened == 0 ? "No Web Audio in this browser, the game runs silent"
                             : "Web Audio will not run at " + std::to_string(AudioMixer::SAMPLE_RATE) +
                                   " Hz here, the game runs silent");
    return;
  }
  m_Open = true;  // the block lives as long as the page
}

WebAudioDevice::~WebAudioDevice() {
  if (!m_Open) return;
  korvane_web_audio_close();
  // Closing finishes later, so the mixer is detached here without waiting for the state change.
  AudioMixer::Instance().SetDeviceAttached(false);
}

void WebAudioDevice::SetPaused(bool paused) {
  if (m_Open) korvane_web_audio_pause(paused ? 1 : 0);
}

}  // namespace Ostrel::Framework
