#pragma once
// The browser run loop: the page's canvas with a WebGL 2 context drawn by the same GL ES 3
// renderer as the desktop (platform/gl), touch, mouse and keys through Emscripten's html5 events,
// one engine frame per animation frame of the browser, the audio device and the data folder's
// syncs. The canvas is the page's size (CSS pixels) times devicePixelRatio, checked every frame. A
// hidden page draws no animation frames, so the game sleeps; it is told it lost focus and its
// sound is suspended. Touches on the canvas never scroll or zoom the page.
//
// Back: Escape, and the phone's back gesture: the page keeps one history entry of its own, and
// going back from it is taken as the back key and the entry put back, so the gesture closes the
// game's top screen and never leaves the page. Quitting (the exit dialog's OK) stops the loop,
// stores the data folder and shows a page that says the game has ended and offers to start again
// (a tab cannot close itself).

#include <functional>
#include <memory>

#include "platform/input/QueuedInput.h"

namespace Ostrel::Framework {

class BoardCapturer;
class FontAtlas;
class PostProcessor;
class ShapeRenderer;
class TextureCache;
class UiRenderer;
class WebAudioDevice;
class WorldRenderer;

class WebApp {
 public:
  // The interface is laid out for the same reference screen as on the desktop.
  static constexpr float REFERENCE_WIDTH = 1080, REFERENCE_HEIGHT = 1920;

  // Opens the WebGL 2 context on the canvas `#canvas`; throws when the browser gives none.
  WebApp();
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // Starts the animation-frame loop and returns; frames run until quit. Main thread only.
  void Start();
  // Called after every engine frame, before drawing.
  std::function<void()> AfterFrame;
  // Whether this frame is drawn (none: every frame). While the page's own loading cover hides the
  // canvas, drawing would only slow the start.
  std::function<bool()> DrawThisFrame;
  // Called after a frame was drawn.
  std::function<void()> AfterDraw;

  int PixelWidth() const { return m_Width; }
  int PixelHeight() const { return m_Height; }
  // Device pixels per CSS pixel.
  float PixelRatio() const { return m_Ratio; }
  float UiScale() const { return m_UiScale; }
  ShapeRenderer& Shapes() { return *m_Shapes; }

  // Draws one frame of the board and the interface into the canvas (the loop calls it; benchmarks
  // with a loop of their own too).
  void Render();
  // Follows the page's size (the loop calls it every frame).
  void Resize();

 private:
  static void LoopFrame(void* self);
  void Frame();
  void Quit();
  friend struct WebEvents;

  int m_Context = 0;
  int m_Width = 0, m_Height = 0;
  float m_Ratio = 1;
  float m_UiScale = 1;
  double m_LastFrameMs = 0;
  std::unique_ptr<ShapeRenderer> m_Shapes;
  std::unique_ptr<FontAtlas> m_Font;
  std::unique_ptr<TextureCache> m_Textures;
  std::unique_ptr<UiRenderer> m_Ui;
  std::unique_ptr<PostProcessor> m_Post;
  std::unique_ptr<WorldRenderer> m_World;
  std::unique_ptr<BoardCapturer> m_Capturer;
  std::unique_ptr<WebAudioDevice> m_Audio;
  QueuedInput m_Input;
};

}  // namespace Ostrel::Framework
