#pragma once
// The desktop run loop: events in, one engine frame, the board and the interface drawn, frames
// paced by the display. It also takes screenshots and measures start-up for tools and tests.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/input/QueuedInput.h"
#include "platform/sdl/SdlWindow.h"

namespace Ostrel::Framework {

class BoardCapturer;
class FontAtlas;
class PostProcessor;
class SdlAudioDevice;
class ShapeRenderer;
class TextureCache;
class UiRenderer;
class WorldRenderer;

struct RunOptions {
  std::string screenshotFile;  // write the last frame here and stop
  int frames = 0;              // stop after this many frames (0: run until closed)
  bool reportStartup = false;  // print the time from process start to the first shown frame, stop
  // Whether the first real screen is up (start-up is measured to the first frame that shows it).
  // Frames before it are not paced: they run back to back.
  std::function<bool()> screenReady;
  // Called after every engine frame, before drawing (tools script the game through it).
  std::function<void()> afterFrame;
  // Runs no engine frame: only draws (renderer benchmarks).
  bool drawOnly = false;
  // Above 0: every frame advances the clock by this step and is drawn at once, without vertical
  // sync or pacing (benchmarks of a running game).
  float fixedStep = 0;
};

class DesktopApp {
 public:
  // The interface is laid out for a 1080 × 1920 reference screen and scaled to fit the window.
  static constexpr float REFERENCE_WIDTH = 1080, REFERENCE_HEIGHT = 1920;

  explicit DesktopApp(const WindowOptions& window);
  ~DesktopApp();

  // Runs frames until the window closes or the options say stop; returns the process exit status.
  int Run(const RunOptions& options);

  SdlWindow& Window() { return *m_Window; }
  ShapeRenderer& Shapes() { return *m_Shapes; }
  const FontAtlas& Font() const { return *m_Font; }
  // Device pixels per interface unit.
  float UiScale() const { return m_UiScale; }
  // Draws the board into the offscreen target before post-processing (the world renderer).
  std::function<void(ShapeRenderer&, int pixelWidth, int pixelHeight)> DrawWorld;
  float BloomIntensity = 0.9f;
  float ChromaticAberration = 0;

 private:
  void HandleEvent(const SDL_Event& event);
  void RenderFrame();
  // The board into the offscreen target, the blurred copies asked for taken, then (when `shown`)
  // through its post-processing onto the screen.
  void DrawBoard(int pixelWidth, int pixelHeight, bool shown);
  // Window coordinates (points from the top-left) to screen pixels from the lower-left.
  Vector2 ToScreen(float windowX, float windowY) const;

  std::unique_ptr<SdlWindow> m_Window;
  std::unique_ptr<ShapeRenderer> m_Shapes;
  std::unique_ptr<FontAtlas> m_Font;
  std::unique_ptr<TextureCache> m_Textures;
  std::unique_ptr<UiRenderer> m_Ui;
  std::unique_ptr<PostProcessor> m_Post;
  std::unique_ptr<WorldRenderer> m_World;
  std::unique_ptr<BoardCapturer> m_Capturer;  // blurred copies of the board for screens
  std::unique_ptr<SdlAudioDevice> m_Audio;
  float m_UiScale = 1;
  // Text input (the on-screen keyboard of a touch screen) is on while a text field has the focus.
  bool m_TextInputOn = true;
  QueuedInput m_Input;  // the frame loop's input source while the app lives
};

// Milliseconds since the process started (for start-up measurements).
double MillisecondsSinceProcessStart();

// The start-up's timeline (korvane --startup-time --trace): once switched on, each mark prints
// "N ms, heap M MB: what" on stdout, N counted from the process's start (to its clock's tick, 10 ms;
// the marks' distances are exact to a microsecond), M the heap in use (the allocator's statistics).
void SetStartupTimeline(bool on);
bool StartupTimelineOn();
void StartupMark(std::string_view what);

}  // namespace Ostrel::Framework
