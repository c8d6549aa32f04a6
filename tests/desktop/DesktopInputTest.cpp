#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/input/Input.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/ui/Button.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace Ostrel::Framework {
namespace {

void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  SDL_PushEvent(&e);
}

// Events pushed into SDL's queue travel the window's real path: SDL, the input step, the interface.
TEST(DesktopInputTest, AClickReachesTheButtonAndADragElsewhereReachesTheGame) {
#if defined(__SANITIZE_ADDRESS__)
  // The GL driver keeps allocations for the life of the process; they are not ours to free.
  __lsan_disable();
#endif
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  DesktopApp app({.width = 540, .height = 960, .hidden = true});
  DisplayArea* area = DisplayArea::Create("Area", {1080, 1920});
  RectTransform* rect = CreateUiObject("Play", &area->GetSceneObject());
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({400, 200});  // centred: window pixels 170 … 370 across, 430 … 530 down
  rect->GetSceneObject().AddComponent<Image>();
  int clicks = 0;
  rect->GetSceneObject().AddComponent<Button>()->OnClick().AddListener(&clicks, [&] { ++clicks; });
  RunOptions oneFrame;
  oneFrame.frames = 1;
  app.Run(oneFrame);

  PushMouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  app.Run(oneFrame);
  PushMouse(SDL_MOUSEBUTTONUP, 270, 480);
  app.Run(oneFrame);
  EXPECT_EQ(clicks, 1);

  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  app.Run(oneFrame);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(UiInput::IsPointerCaptured(Input::MOUSE_POINTER_ID));
  PushMouse(SDL_MOUSEMOTION, 270, 480);  // dragging over the button later never clicks it
  app.Run(oneFrame);
  EXPECT_NEAR(Input::MousePosition().x, 270, 0.5f);
  EXPECT_NEAR(Input::MousePosition().y, 960 - 480, 0.5f);
  PushMouse(SDL_MOUSEBUTTONUP, 270, 480);
  app.Run(oneFrame);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(clicks, 1);
  SceneManager::Reset();
  Input::Reset();
  UiInput::Reset();
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

}  // namespace
}  // namespace Ostrel::Framework
