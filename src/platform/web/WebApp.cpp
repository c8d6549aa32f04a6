#include "platform/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/gl/BoardCapturer.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/PostProcessor.h"
#include "platform/gl/ShapeRenderer.h"
#include "platform/gl/TextureCache.h"
#include "platform/gl/UiRenderer.h"
#include "platform/gl/WorldRenderer.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/FrameLoop.h"
#include "platform/render/FrameCapture.h"
#include "platform/text/Log.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/UiInput.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebStorage.h"

namespace {
Ostrel::Framework::WebApp* g_App = nullptr;
}

namespace Ostrel::Framework {

namespace {

constexpr const char* CANVAS = "#canvas";

// The page's own history entry: going back from it is the back key, and the entry comes back.
EM_JS(void, korvane_web_install_back, (), {
  if (!history.state || !history.state.korvane) history.pushState({korvane : true}, "");
  window.addEventListener(
      'popstate', function() {
        history.pushState({korvane : true}, "");
        Module._korvane_web_back_pressed();
      });
});

EM_JS(void, korvane_web_show_ended, (), {
  if (Module.korvaneEnded) Module.korvaneEnded();
});

}  // namespace

// The html5 callbacks, with access to the app.
struct WebEvents {
  // CSS pixels from the canvas's top-left to screen pixels from the lower-left.
  static Vector2 ToScreen(const WebApp& app, double x, double y) {
    return {float(x * app.m_Ratio), float(app.m_Height) - float(y * app.m_Ratio)};
  }

  static EM_BOOL Touch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    InputEvent::Type kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? InputEvent::Type::TouchDown
                            : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? InputEvent::Type::TouchMove
                            : type == EMSCRIPTEN_EVENT_TOUCHEND  ? InputEvent::Type::TouchUp
                                                                 : InputEvent::Type::TouchCancel;
    for (int i = 0; i < event->numTouches; ++i) {
      const EmscriptenTouchPoint& t = event->touches[i];
      if (!t.isChanged) continue;
      app.m_Input.Push({kind, int(t.identifier), ToScreen(app, double(t.targetX), double(t.targetY))});
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
  }

  static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    int button = event->button == 0 ? 0 : event->button == 2 ? 1 : event->button == 1 ? 2 : -1;
    Vector2 at = ToScreen(app, double(event->targetX), double(event->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      app.m_Input.Push({InputEvent::Type::MouseMove, 0, at});
      return EM_FALSE;
    }
    if (button < 0) return EM_FALSE;
    app.m_Input.Push(
        {type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp, button,
         at});
    return EM_TRUE;
  }

  static EM_BOOL Key(int, const EmscriptenKeyboardEvent* event, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    if (std::strcmp(event->key, "Escape") == 0 || std::strcmp(event->key, "GoBack") == 0) {
      if (!event->repeat) app.m_Input.Push({InputEvent::Type::BackKey, 0, {}});
      return EM_TRUE;
    }
    if (event->ctrlKey && event->shiftKey && (event->key[0] == 'D' || event->key[0] == 'd') &&
        !event->key[1]) {
      if (!event->repeat) app.m_Input.Push({InputEvent::Type::DebugChord, 0, {}});
      return EM_TRUE;
    }
    // Text for a focused field: printable keys, Backspace and Enter.
    if (!UiInput::FocusedField()) return EM_FALSE;
    if (std::strcmp(event->key, "Backspace") == 0) {
      UiInput::Backspace();
      return EM_TRUE;
    }
    if (std::strcmp(event->key, "Enter") == 0) {
      UiInput::Submit();
      return EM_TRUE;
    }
    // A key's text is one character (up to four bytes of UTF-8); names such as "Shift" are longer.
    std::size_t length = std::strlen(event->key);
    bool oneCharacter =
        length == 1 || (length <= 4 && (static_cast<unsigned char>(event->key[0]) & 0xC0) == 0xC0 &&
                        std::all_of(event->key + 1, event->key + length,
                                    [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }));
    if (oneCharacter && !event->ctrlKey && !event->metaKey) {
      UiInput::TypeText(event->key);
      return EM_TRUE;
    }
    return EM_FALSE;
  }

  static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    bool hidden = event->hidden != 0;
    Application::SetFocus(!hidden);
    if (app.m_Audio) app.m_Audio->SetPaused(hidden);
    // A hidden tab may be closed without another frame: what changed is stored now.
    if (hidden) WebStorage::SyncIfChanged();
    // The frame after a long sleep must not be one long step.
    app.m_LastFrameMs = emscripten_get_now();
    return EM_FALSE;
  }

  static void Back(WebApp& app) { app.m_Input.Push({InputEvent::Type::BackKey, 0, {}}); }

  static EM_BOOL Focus(int type, const EmscriptenFocusEvent*, void*) {
    Application::SetFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
  }
};

}  // namespace Ostrel::Framework

// The phone's back gesture, through the page's history entry.
extern "C" EMSCRIPTEN_KEEPALIVE void korvane_web_back_pressed() {
  if (g_App) Ostrel::Framework::WebEvents::Back(*g_App);
}

namespace Ostrel::Framework {

WebApp::WebApp() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  m_Context = emscripten_webgl_create_context(CANVAS, &attributes);
  if (m_Context <= 0)
    throw std::runtime_error("this browser gives the page no WebGL 2 context (error " +
                             std::to_string(m_Context) + ")");
  emscripten_webgl_make_context_current(m_Context);
  Resize();
  m_Shapes = std::make_unique<ShapeRenderer>();
  m_Font = std::make_unique<FontAtlas>(AssetDatabase::Resolve("Fonts/DejaVuSans-Bold", ".ttf").string());
  m_Textures = std::make_unique<TextureCache>();
  m_Ui = std::make_unique<UiRenderer>(*m_Shapes, *m_Font, *m_Textures);
  m_Post = std::make_unique<PostProcessor>();
  m_World = std::make_unique<WorldRenderer>(*m_Shapes, *m_Font, *m_Textures);
  m_Capturer = std::make_unique<BoardCapturer>(*m_Post, *m_Textures);
  FrameCapture::SetCapturer(m_Capturer.get());
  m_Audio = std::make_unique<WebAudioDevice>();
  Input::SetSource(&m_Input);
  // A phone's CSS pixel is about 1/160 inch.
  Application::SetScreenDpi(Application::DEFAULT_DPI * m_Ratio);

  emscripten_set_touchstart_callback(CANVAS, this, EM_FALSE, WebEvents::Touch);
  emscripten_set_touchmove_callback(CANVAS, this, EM_FALSE, WebEvents::Touch);
  emscripten_set_touchend_callback(CANVAS, this, EM_FALSE, WebEvents::Touch);
  emscripten_set_touchcancel_callback(CANVAS, this, EM_FALSE, WebEvents::Touch);
  emscripten_set_mousedown_callback(CANVAS, this, EM_FALSE, WebEvents::Mouse);
  emscripten_set_mousemove_callback(CANVAS, this, EM_FALSE, WebEvents::Mouse);
  emscripten_set_mouseup_callback(CANVAS, this, EM_FALSE, WebEvents::Mouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, WebEvents::Key);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, WebEvents::Visibility);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, WebEvents::Focus);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, WebEvents::Focus);
  g_App = this;
  korvane_web_install_back();
}

WebApp::~WebApp() {
  g_App = nullptr;
  if (FrameCapture::Capturer() == m_Capturer.get()) FrameCapture::SetCapturer(nullptr);
  if (Input::Source() == &m_Input) Input::SetSource(nullptr);
  emscripten_webgl_destroy_context(m_Context);
}

void WebApp::Resize() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
  m_Ratio = float(emscripten_get_device_pixel_ratio());
  int width = std::max(1, int(std::lround(cssWidth * m_Ratio)));
  int height = std::max(1, int(std::lround(cssHeight * m_Ratio)));
  if (width == m_Width && height == m_Height) return;
  m_Width = width;
  m_Height = height;
  emscripten_set_canvas_element_size(CANVAS, width, height);
}

void WebApp::Render() {
  m_UiScale = std::min(float(m_Width) / REFERENCE_WIDTH, float(m_Height) / REFERENCE_HEIGHT);
  Input::SetUiScale(m_UiScale);
  Application::SetScreenSize({float(m_Width), float(m_Height)});
  for (DisplayArea* area : DisplayArea::ActiveAreas())
    area->SetSize({float(m_Width) / m_UiScale, float(m_Height) / m_UiScale});
  glClearColor(0.043f, 0.051f, 0.078f, 1);
  bool covered = m_Ui->Collect();
  if (!covered || FrameCapture::AnyPending()) {
    m_Post->BeginScene(m_Width, m_Height);
    glClear(GL_COLOR_BUFFER_BIT);
    // As on the desktop: the game's post-processing volume decides, with a gentle glow when it sets none.
    PostSettings post{.bloomIntensity = 0.9f, .chromaticAberration = 0};
    if (m_World->Draw(m_Width, m_Height)) post = m_World->CurrentPostSettings(post);
    FrameCapture::Serve();  // the board without the interface
    if (!covered) {
      m_Post->EndScene(post);
      m_Ui->Draw(m_Width, m_Height, m_UiScale);
      return;
    }
  }
  // An opaque screen over all of the board (the loading screen while the match loads behind it):
  // the board would not show, so its full-screen passes are left out (and the board itself unless
  // a blurred copy of it is asked for).
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, m_Width, m_Height);
  glClear(GL_COLOR_BUFFER_BIT);
  m_Ui->Draw(m_Width, m_Height, m_UiScale);
}

void WebApp::LoopFrame(void* self) {
  static_cast<WebApp*>(self)->Frame();
}

void WebApp::Frame() {
  Resize();
  double now = emscripten_get_now();
  float dt = std::clamp(float((now - m_LastFrameMs) / 1000.0), 0.f, 0.1f);
  m_LastFrameMs = now;
  Application::SetScreenSize({float(m_Width), float(m_Height)});
  FrameLoop::Frame(dt);
  if (AfterFrame) AfterFrame();
  if (Application::QuitRequested()) {
    Quit();
    return;
  }
  if (!DrawThisFrame || DrawThisFrame()) {
    Render();
    if (AfterDraw) AfterDraw();
  }
  WebStorage::SyncIfChanged();
}

void WebApp::Quit() {
  emscripten_cancel_main_loop();
  WebStorage::SyncIfChanged();
  if (m_Audio) m_Audio->SetPaused(true);
  korvane_web_show_ended();
}

void WebApp::Start() {
  m_LastFrameMs = emscripten_get_now();
  // 0 frames per second: the browser's animation frame paces the loop; main returns at once.
  emscripten_set_main_loop_arg(&WebApp::LoopFrame, this, 0, EM_FALSE);
}

}  // namespace Ostrel::Framework
