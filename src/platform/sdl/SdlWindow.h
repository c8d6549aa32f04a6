#pragma once
// The desktop window: an SDL2 window with an OpenGL ES 3.0 context, portrait by default,
// resizable and high-DPI aware. It turns SDL's events into the engine's pointer and key input and
// paces frames at the display's rate (vsync); a hidden or minimised window waits for events
// instead of spinning.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/Math.h"

struct SDL_Window;
typedef void* SDL_GLContext;
union SDL_Event;

namespace Ostrel::Framework {

// No display to open a window on: SDL would fall back to drawing offscreen, unseen, for ever.
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  int width = 540, height = 960;
  bool fullscreen = false;
  bool hidden = false;  // screenshots and benchmarks draw without showing a window
  std::string title = "Korvane";
};

class SdlWindow {
 public:
  // Opens the window and its context; throws with SDL's reason when that is impossible, and
  // NoDisplayError when only the offscreen driver is left but the window was meant to be seen
  // (neither hidden nor SDL_VIDEODRIVER=offscreen).
  explicit SdlWindow(const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Handles the pending events; false once the player closed the window.
  bool PumpEvents();
  void SwapBuffers();
  // Blocks until an event arrives while the window cannot be seen.
  void WaitWhileHidden();

  int PixelWidth() const { return m_PixelWidth; }
  int PixelHeight() const { return m_PixelHeight; }
  // Window points to drawable pixels (2 on a typical high-DPI screen).
  float PixelDensity() const { return m_PixelDensity; }
  bool Visible() const { return m_Visible; }
  void ToggleFullscreen();
  void SetVsync(bool on);

  // Called for every SDL event after the window handled its own ones (input backends listen).
  std::function<void(const SDL_Event&)> OnEvent;
  // Set when the player pressed Escape or the back key this frame.
  bool BackPressed() const { return m_BackPressed; }

 private:
  void RefreshSize();

  SDL_Window* m_Window = nullptr;
  SDL_GLContext m_Context = nullptr;
  int m_PixelWidth = 0, m_PixelHeight = 0;
  float m_PixelDensity = 1;
  bool m_Visible = true;
  bool m_BackPressed = false;
};

}  // namespace Ostrel::Framework
