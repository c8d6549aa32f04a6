#include "platform/sdl/DesktopApp.h"

#include <SDL2/SDL.h>

#include <malloc.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/assets/AssetDatabase.h"
#include "platform/gl/BoardCapturer.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/PostProcessor.h"
#include "platform/gl/Screenshot.h"
#include "platform/gl/ShapeRenderer.h"
#include "platform/gl/TextureCache.h"
#include "platform/gl/UiRenderer.h"
#include "platform/gl/WorldRenderer.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/FrameLoop.h"
#include "platform/render/FrameCapture.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SystemUrlOpener.h"
#include "platform/text/Log.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/UiInput.h"

namespace Ostrel::Framework {

double MillisecondsSinceProcessStart() {
  // The start time of this process from /proc, in clock ticks since boot.
  std::ifstream stat("/proc/self/stat");
  std::string content((std::istreambuf_iterator<char>(stat)), {});
  std::size_t close = content.rfind(')');
  if (close == std::string::npos) return 0;
  // After the command name: state is field 3, the start time field 22.
  std::istringstream fields(content.substr(close + 2));
  std::string skip;
  for (int field = 3; field < 22; ++field) fields >> skip;
  unsigned long long start = 0;
  fields >> start;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  double uptimeMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
  return uptimeMs - double(start) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

namespace {
bool s_Timeline = false;
// The timeline's zero: the process's start, read once, then a steady clock from there.
double s_TimelineBase = 0;
std::chrono::steady_clock::time_point s_TimelineStart;
}  // namespace

void SetStartupTimeline(bool on) {
  s_Timeline = on;
  s_TimelineBase = MillisecondsSinceProcessStart();
  s_TimelineStart = std::chrono::steady_clock::now();
}

bool StartupTimelineOn() {
  return s_Timeline;
}

void StartupMark(std::string_view what) {
  if (!s_Timeline) return;
  double ms =
      s_TimelineBase +
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s_TimelineStart).count();
  double heapMb = 0;
#ifdef __GLIBC__
  struct mallinfo2 info = mallinfo2();
  heapMb = double(info.uordblks + info.hblkhd) / double(1 << 20);
#endif
  // Resident memory as the kernel counts it, and the part of it that is no file's pages (the heaps,
  // the driver's compiled code, textures): libraries paged in are the rest.
  double residentMb = 0, anonymousMb = 0;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      unsigned long kb = 0;
      if (std::sscanf(line, "VmRSS: %lu kB", &kb) == 1) residentMb = double(kb) / 1024;
      if (std::sscanf(line, "RssAnon: %lu kB", &kb) == 1) anonymousMb = double(kb) / 1024;
    }
    std::fclose(status);
  }
  std::printf("%8.1f ms, heap %5.1f MB, resident %5.1f MB, anonymous %5.1f MB: %.*s\n", ms, heapMb,
              residentMb, anonymousMb, int(what.size()), what.data());
}

DesktopApp::DesktopApp(const WindowOptions& window)
    : m_Window((StartupMark("opening the window"), std::make_unique<SdlWindow>(window))) {
  StartupMark("window and GL context open");
#ifdef __GLIBC__
  // A software rasteriser allocates and frees its command memory on every frame; without slack at
  // the top of the heap the allocator hands those pages back each time and the next frame faults
  // them in again (on a busy board about half of the main thread's time in a frame).
  mallopt(M_TOP_PAD, 16 << 20);
#endif
  m_Shapes = std::make_unique<ShapeRenderer>();
  StartupMark("shape renderer");
  m_Font = std::make_unique<FontAtlas>(AssetDatabase::Resolve("Fonts/DejaVuSans-Bold", ".ttf").string());
  StartupMark("font atlas");
  m_Textures = std::make_unique<TextureCache>();
  m_Ui = std::make_unique<UiRenderer>(*m_Shapes, *m_Font, *m_Textures);
  m_Post = std::make_unique<PostProcessor>();
  StartupMark("post-processing programs");
  // The start-up's programs are built by now (the others when first drawn). The GLSL compiler's
  // library of built-in functions (about 6 MB in Mesa, held from the first compile on) is let go, so
  // the board's first frames reuse that memory instead of growing the heap; a program compiled later
  // lets it go again at once. The pages the start-up's temporaries left free (compiles, the font's
  // bake and files) go back to the system.
  GlProgram::ReleaseCompiler();
  m_World = std::make_unique<WorldRenderer>(*m_Shapes, *m_Font, *m_Textures);
  m_Capturer = std::make_unique<BoardCapturer>(*m_Post, *m_Textures);
  FrameCapture::SetCapturer(m_Capturer.get());
  // The device opens beside the first frames; Run attaches the mixer once it is open.
  m_Audio = std::make_unique<SdlAudioDevice>();
  StartupMark("audio device opening");
  m_Window->OnEvent = [this](const SDL_Event& event) { HandleEvent(event); };
  Input::SetSource(&m_Input);
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) Application::SetScreenDpi(dpi);
  // The store page opens in the system's browser.
  SystemUrlOpener::Install();
}

DesktopApp::~DesktopApp() {
  if (FrameCapture::Capturer() == m_Capturer.get()) FrameCapture::SetCapturer(nullptr);
  if (Input::Source() == &m_Input) Input::SetSource(nullptr);
}

Vector2 DesktopApp::ToScreen(float windowX, float windowY) const {
  float density = m_Window->PixelDensity();
  return {windowX * density, float(m_Window->PixelHeight()) - windowY * density};
}

void DesktopApp::HandleEvent(const SDL_Event& event) {
  using Type = InputEvent::Type;
  // Buttons: left, right, middle as the input state numbers them.
  auto button = [](Uint8 b) {
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as mouse events; they are read as touches.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      int b = button(event.button.button);
      if (b < 0) break;
      m_Input.Push({event.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp, b,
                    ToScreen(float(event.button.x), float(event.button.y))});
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      m_Input.Push({Type::MouseMove, 0, ToScreen(float(event.motion.x), float(event.motion.y))});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0 … 1 of the window.
      Vector2 at{event.tfinger.x * float(m_Window->PixelWidth()),
                 (1 - event.tfinger.y) * float(m_Window->PixelHeight())};
      Type type = event.type == SDL_FINGERDOWN ? Type::TouchDown
                  : event.type == SDL_FINGERUP ? Type::TouchUp
                                               : Type::TouchMove;
      m_Input.Push({type, int(event.tfinger.fingerId), at});
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocus(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocus(false);
      break;
    case SDL_TEXTINPUT:
      UiInput::TypeText(event.text.text);
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_BACKSPACE) UiInput::Backspace();
      if (event.key.keysym.sym == SDLK_RETURN) UiInput::Submit();
      if (event.key.keysym.sym == SDLK_d && (event.key.keysym.mod & KMOD_CTRL) &&
          (event.key.keysym.mod & KMOD_SHIFT) && !event.key.repeat)
        m_Input.Push({Type::DebugChord, 0, {}});
      if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) && !event.key.repeat)
        m_Input.Push({Type::BackKey, 0, {}});
      break;
    default:
      break;
  }
}

void DesktopApp::RenderFrame() {
  bool wantsText = UiInput::FocusedField() != nullptr;
  if (wantsText != m_TextInputOn) {
    if (wantsText)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
    m_TextInputOn = wantsText;
  }
  int w = m_Window->PixelWidth(), h = m_Window->PixelHeight();
  m_UiScale = std::min(float(w) / REFERENCE_WIDTH, float(h) / REFERENCE_HEIGHT);
  Input::SetUiScale(m_UiScale);
  Application::SetScreenSize({float(w), float(h)});
  for (DisplayArea* area : DisplayArea::ActiveAreas())
    area->SetSize({float(w) / m_UiScale, float(h) / m_UiScale});
  glClearColor(0.043f, 0.051f, 0.078f, 1);
  bool covered = m_Ui->Collect();
  bool board = DrawWorld || OrthographicCamera::Main() || FrameCapture::LiveCount() > 0;
  if (!covered && board) {
    DrawBoard(w, h, true);
    m_Ui->Draw(w, h, m_UiScale);
    return;
  }
  // An opaque screen over all of the board (the loading screen while the match loads behind it):
  // the board does not show. It is drawn only when a blurred copy of it is asked for, without its
  // post-processing, and the screen is then cleared under the interface as without a board.
  if (covered && FrameCapture::AnyPending()) DrawBoard(w, h, false);
  // Without a board (the start-up's screens) the composite of an empty board is its clear colour:
  // the offscreen target and the full-screen passes are left out.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glClear(GL_COLOR_BUFFER_BIT);
  m_Ui->Draw(w, h, m_UiScale);
}

void DesktopApp::DrawBoard(int w, int h, bool shown) {
  m_Post->BeginScene(w, h);
  glClear(GL_COLOR_BUFFER_BIT);
  PostSettings post{.bloomIntensity = BloomIntensity, .chromaticAberration = ChromaticAberration};
  if (DrawWorld) {
    DrawWorld(*m_Shapes, w, h);
  } else if (m_World->Draw(w, h)) {
    post = m_World->CurrentPostSettings(post);  // the game's volume decides, ours is the fallback
  }
  FrameCapture::Serve();  // the board without the interface
  if (shown) m_Post->EndScene(post);
}

int DesktopApp::Run(const RunOptions& options) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  auto nextFrame = last;
  int vsync = -1;
  // The start-up's frames (loading steps that each wait a frame or a few) run back to back: held to
  // the beat, a dozen of them would hold the first real screen back by a tenth of a second.
  bool screenUp = !options.screenReady;
  for (int frame = 1;; ++frame) {
    // The game may switch vertical sync off and pick a frame rate (the frame-rate service does).
    if (options.fixedStep > 0) {
      if (vsync != 0) m_Window->SetVsync(false);
      vsync = 0;
    } else if (Application::VSyncCount() != vsync) {
      vsync = Application::VSyncCount();
      m_Window->SetVsync(vsync > 0);
    }
    // The target frame rate is a ceiling even with vertical sync on, since a display server may
    // not honour the sync (Xvfb, some compositors) and the loop would then spin. Frames start on a
    // fixed beat; a late frame starts the beat again instead of rushing to catch up.
    if (options.screenshotFile.empty() && options.fixedStep <= 0 && screenUp) {
      auto frameTime = std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / Application::TargetFrameRate()));
      nextFrame += frameTime;
      auto now = Clock::now();
      if (nextFrame > now)
        std::this_thread::sleep_until(nextFrame);
      else
        nextFrame = now;
    }
    if (!m_Window->PumpEvents()) return 0;
    auto now = Clock::now();
    float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
    last = now;
    // Screenshots advance the clock by exact 60 Hz steps, so they look the same on every run.
    if (options.fixedStep > 0) dt = options.fixedStep;
    if (StartupTimelineOn()) StartupMark("frame " + std::to_string(frame) + " starts");
    if (m_Audio->AttachWhenOpen())
      StartupMark(m_Audio->IsOpen() ? "audio device attached" : "no audio device");
    if (!options.drawOnly) FrameLoop::Frame(options.screenshotFile.empty() ? dt : 1.f / 60.f);
    if (options.afterFrame) options.afterFrame();
    if (StartupTimelineOn()) StartupMark("frame " + std::to_string(frame) + " updated");
    SystemUrlOpener::Reap();
    if (Application::QuitRequested()) return 0;
    RenderFrame();
    bool last_frame = options.frames > 0 && frame >= options.frames;
    if (last_frame && !options.screenshotFile.empty())
      WriteScreenshot(options.screenshotFile, m_Window->PixelWidth(), m_Window->PixelHeight());
    m_Window->SwapBuffers();
    if (StartupTimelineOn()) StartupMark("frame " + std::to_string(frame) + " drawn");
    if (!screenUp && options.screenReady()) {
      screenUp = true;
      nextFrame = Clock::now();
    }
    if (options.reportStartup && screenUp) {
      std::printf("startup: %.0f ms\n", MillisecondsSinceProcessStart());
      s_Timeline = false;  // the start-up's timeline ends here, not with the shutdown
      return 0;
    }
    if (last_frame) return 0;
    // A run of counted frames (screenshots, benchmarks) draws hidden on purpose and must not idle.
    if (options.frames == 0) m_Window->WaitWhileHidden();
  }
}

}  // namespace Ostrel::Framework
