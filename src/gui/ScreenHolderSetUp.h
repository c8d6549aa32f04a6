#pragma once
// What the game's two holders do when their scene initialises them: start the stack with the
// screen loader of the settings and the blocker, then put the loading overlay over the screens.

#include <string>

#include "core/IContext.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/RectTransform.h"
#include "screens/InputBlocker.h"
#include "screens/ScreenHolder.h"

namespace Ostrel::Game {

// The code-built template of the loading overlay.
inline constexpr const char* SCREEN_LOADING_OVERLAY_TEMPLATE = "Templates/Screens/ScreenLoadingOverlay";

void SetUpScreenHolder(Framework::ScreenHolder<Framework::IContext>& holder, Framework::IContext& context,
                       Framework::InputBlocker* inputBlocker, const std::string& overlayTemplate);
// Registers the overlay's template (again: harmless).
void RegisterScreenLoadingOverlayTemplate();

// Scene content of a holder, in `scene`: a display area whose "Screens" element holds the screens
// and the overlay (a banner strip lies under it along the bottom), the blocker's area over it, the
// blocker, and the overlay's template.
template <class THolder>
THolder* BuildScreenHolder(const std::string& name, Framework::Scene& scene) {
  using namespace Framework;
  constexpr Vector2 DISPLAY_SIZE{1080, 1920};
  DisplayArea* screens = DisplayArea::Create(name + " Screens", DISPLAY_SIZE, 0, &scene);
  RectTransform* banner = CreateUiObject("BannerBackground", &screens->GetSceneObject());
  banner->SetAnchors({0, 0}, {1, 0});
  banner->SetPivot({0.5f, 0});
  banner->SetOffsetMin({0, 0});
  banner->SetOffsetMax({0, 0});
  RectTransform* screenRoot = CreateUiObject("Screens", &screens->GetSceneObject());
  screenRoot->StretchToParent();
  DisplayArea* blockerArea = DisplayArea::Create(name + " Blocker", DISPLAY_SIZE, 10, &scene);
  auto* holder = SceneObject::Create(name, nullptr, &scene)->AddComponent<THolder>();
  holder->SetScreenRoot(screenRoot);
  RectTransform* blockerRoot = RectTransform::Of(&blockerArea->GetSceneObject());
  holder->SetInputBlockerRoot(blockerRoot);
  holder->m_InputBlocker = InputBlocker::Create(blockerRoot);
  holder->m_ScreenLoadingOverlay = SCREEN_LOADING_OVERLAY_TEMPLATE;
  if constexpr (requires { holder->m_BannerBackground; }) holder->m_BannerBackground = banner;
  return holder;
}

}  // namespace Ostrel::Game
