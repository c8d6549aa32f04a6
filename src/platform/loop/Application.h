#pragma once
// Control of the running application: quitting, opening an address outside the game, what kind of
// build and environment this is, the frame-rate target and the screen's density. The backend that
// owns the window reads the requests (quit, frame rate, vertical sync) and sets what it knows of the
// device (density, focus); headless, the values simply stay where they were set and opened addresses
// are recorded.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace Ostrel::Framework {

class Application {
 public:
  // What SetTargetFrameRate(-1) means: the platform's default.
  static constexpr int DEFAULT_FRAME_RATE = 60;
  // Density assumed until the backend reports the screen's (the baseline phone density).
  static constexpr float DEFAULT_DPI = 160;

  // Asks the application to end after the current frame; the main loop reads QuitRequested.
  static void Quit() { s_QuitRequested = true; }
  static bool QuitRequested() { return s_QuitRequested; }

  // Opens a web or store page outside the game. Only http, https and the stores' market and
  // itms-apps addresses are passed on, and none with spaces or control characters; anything else is
  // refused with an error line. True when passed on. Every address passed on is recorded.
  static bool OpenURL(std::string_view address);
  static const std::vector<std::string>& OpenedUrls() { return s_OpenedUrls; }
  // The backend's way of opening an address (the desktop asks the system browser); none: recorded only.
  static void SetUrlOpener(std::function<void(const std::string&)> opener);

  // Running inside the development environment (a developer's machine, not a player's device):
  // from the environment variable KORVANE_DEVELOPMENT=1 unless set here.
  static bool IsDevelopmentEnvironment();
  static void SetDevelopmentEnvironment(bool development) { s_Development = development ? 1 : 0; }
  // A build with debugging checks (compiled without NDEBUG).
  static bool IsDebugBuild();

  // Frames per second the loop aims for; -1 sets the platform's default.
  static int TargetFrameRate() { return s_TargetFrameRate; }
  static void SetTargetFrameRate(int fps) { s_TargetFrameRate = fps <= 0 ? DEFAULT_FRAME_RATE : fps; }
  // Frames to wait for the display between swaps: 0 is off (the target frame rate then rules).
  static int VSyncCount() { return s_VSyncCount; }
  static void SetVSyncCount(int count) { s_VSyncCount = count < 0 ? 0 : count; }

  // The game's screen in pixels (the window's drawable size on desktop). Headless it is the
  // interface's reference size, so that at the headless interface scale of 1 a touch on the board
  // lands in the interface where the board point is drawn.
  static Vector2 ScreenSize() { return s_ScreenSize; }
  static void SetScreenSize(Vector2 pixels) { s_ScreenSize = pixels; }
  // Dots per inch of the screen.
  static float ScreenDpi() { return s_Dpi; }
  static void SetScreenDpi(float dpi) { s_Dpi = dpi > 0 ? dpi : DEFAULT_DPI; }
  // The window has the player's attention (the backend clears it when the game goes to the background).
  static bool HasFocus() { return s_Focus; }
  static void SetFocus(bool focus) { s_Focus = focus; }

  // Back to the state of a fresh run (tests).
  static void Reset();

 private:
  static inline bool s_QuitRequested = false;
  static inline std::vector<std::string> s_OpenedUrls;
  static inline int s_Development = -1;  // -1: read the environment
  static inline int s_TargetFrameRate = DEFAULT_FRAME_RATE;
  static inline int s_VSyncCount = 1;
  static inline float s_Dpi = DEFAULT_DPI;
  static inline Vector2 s_ScreenSize{1080, 1920};
  static inline bool s_Focus = true;
};

}  // namespace Ostrel::Framework
