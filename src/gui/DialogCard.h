#pragma once
// The frame every dialog of the match screen shares: a dimmed backdrop that keeps presses off the
// board (which goes soft behind it once the renderer can blur it), a card with its frame and
// title, and optionally an X in the card's corner that closes the dialog.

#include <string>

#include "gui/UiBuilder.h"
#include "platform/objects/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "screens/BlurredScreenBackground.h"
#include "screens/CloseButtonWidget.h"

namespace Ostrel::Game::UiBuilder {

// The dialogs' own colours beside the shared palette.
inline constexpr Framework::Color DIM{0, 0, 0.02f, 0.62f};
// The frosted board over the dimmed one, once its blurred copy is ready.
inline constexpr Framework::Color FROST{0.85f, 0.88f, 0.96f, 1};
inline constexpr Framework::Color PANEL{0.07f, 0.09f, 0.17f, 0.96f};

struct CardTitle {
  float fontSize = 64;
  float fromTop = 100;  // the title's centre below the card's top edge
};

// Builds the frame on `root` with the screen component of class TScreen (returned in `screenOut`);
// returns the card, the parent of the dialog's own controls.
template <class TScreen>
Framework::SceneObject& BuildCard(Framework::SceneObject& root, TScreen*& screenOut, Framework::Vector2 size,
                                  const std::string& titleTerm, const std::string& title, bool closeButton,
                                  CardTitle titleLook = {}) {
  using namespace Framework;
  root.AddComponent<RectTransform>()->StretchToParent();
  auto* group = root.AddComponent<CanvasGroup>();
  TScreen& screen = *root.AddComponent<TScreen>();
  screenOut = &screen;
  screen.SetCanvasGroup(group);
  screen.SetTransparentScreen(true);
  RectTransform* backdrop = CreateUiObject("Backdrop", &root);
  backdrop->StretchToParent();
  Picture(backdrop, "", DIM, true);
  BlurredScreenBackground::AddTo(root, FROST);
  RectTransform* cardRect = Element("Dialog", root, {0, 40}, size);
  Picture(cardRect, "@panel", PANEL, true);
  Picture(Element("Edge", cardRect->GetSceneObject(), {0, 0}, size), "@frame", SKY, false);
  SceneObject& card = cardRect->GetSceneObject();
  // The title keeps clear of the close button in the card's corner.
  LocalizedLabel("Title", card, titleTerm, title, titleLook.fontSize, TEXT,
                 {0, size.y / 2 - titleLook.fromTop}, {size.x - 240, 110});
  if (closeButton) {
    Button* close = MakeButton("CloseButton", card, {size.x / 2 - 56, size.y / 2 - 56}, {96, 96}, "@circle",
                               BUTTON, "X", 46);
    close->GetSceneObject().AddComponent<CloseButtonWidget>()->SetButton(close);
  }
  return card;
}

}  // namespace Ostrel::Game::UiBuilder
