#include "platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <stdexcept>
#include <string>

#include "platform/gl/GlApi.h"

namespace Ostrel::Framework {

namespace {

// Destroying the window unloads the GL driver SDL loaded for it (libEGL, Mesa's driver and what they
// pulled in). The driver frees little of its own on unload, so what its globals held turns into leaks
// with no module name, which the leak check at exit would report and no suppression by library could
// name. In a sanitizer build every library loaded when the window and its context are made stays
// loaded to the end: the driver's memory stays reachable from it, and any leak the check still
// finds names its library.
void KeepLibrariesLoaded() {
#if defined(__SANITIZE_ADDRESS__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0])
          dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
  // Without a reachable display SDL settles on its offscreen driver without a word; a window meant
  // to be seen would then run unseen until killed.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!options.hidden && driver && std::string(driver) == "offscreen" &&
      !(asked && std::string(asked) == "offscreen")) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string reason = display || wayland ? std::string("the display ") + (display ? display : wayland) +
                                                  " cannot be reached"
                                            : "neither DISPLAY nor WAYLAND_DISPLAY is set";
    SDL_Quit();
    throw NoDisplayError("no display to show the window on (" + reason + ")");
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches, not as a mouse too
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
  KeepLibrariesLoaded();
  if (!m_Window) {
    std::string reason = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error("cannot open the window: " + reason);
  }
  m_Context = SDL_GL_CreateContext(m_Window);
  KeepLibrariesLoaded();
  if (!m_Context) {
    std::string reason = SDL_GetError();
    SDL_DestroyWindow(m_Window);
    SDL_Quit();
    throw std::runtime_error("cannot create an OpenGL ES 3.0 context: " + reason);
  }
  SDL_GL_SetSwapInterval(1);
  m_Visible = !options.hidden;
  RefreshSize();
}

SdlWindow::~SdlWindow() {
  if (m_Context) SDL_GL_DeleteContext(m_Context);
  if (m_Window) SDL_DestroyWindow(m_Window);
  SDL_Quit();
}

void SdlWindow::RefreshSize() {
  int points = 1;
  SDL_GL_GetDrawableSize(m_Window, &m_PixelWidth, &m_PixelHeight);
  SDL_GetWindowSize(m_Window, &points, nullptr);
  m_PixelDensity = points > 0 ? float(m_PixelWidth) / float(points) : 1.f;
}

bool SdlWindow::PumpEvents() {
  m_BackPressed = false;
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize();
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN)
          m_Visible = false;
        if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
            event.window.event == SDL_WINDOWEVENT_EXPOSED)
          m_Visible = true;
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) m_BackPressed = true;
        break;
      default:
        break;
    }
    if (OnEvent) OnEvent(event);
  }
  return open;
}

void SdlWindow::WaitWhileHidden() {
  if (!m_Visible) SDL_WaitEventTimeout(nullptr, 100);
}

void SdlWindow::SwapBuffers() {
  SDL_GL_SwapWindow(m_Window);
}

void SdlWindow::SetVsync(bool on) {
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void SdlWindow::ToggleFullscreen() {
  bool full = SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(m_Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  RefreshSize();
}

}  // namespace Ostrel::Framework
