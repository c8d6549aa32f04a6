/*
 * Starts a holder's screen stack and, when a template is named, puts the loading overlay under the
 * holder's own object. That template is built in code by the function registered here, under the
 * name BuildScreenHolder stores in the holder.
 */
#include "gui/ScreenHolderSetUp.h"

#include "platform/assets/ObjectTemplate.h"
#include "screens/BlurredScreenBackground.h"
#include "screens/ScreenAssetLoader.h"
#include "screens/ScreenLoadingOverlay.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

constexpr Color OVERLAY_BLUR_TINT{0.55f, 0.58f, 0.66f, 1};

}  // namespace

void SetUpScreenHolder(ScreenHolder<IContext>& holder, IContext& context, InputBlocker* inputBlocker,
                       const std::string& overlayTemplate) {
  // The qualified call runs the base class's Initialize even where the holder's class overrides
  // it, so an override can call this function without recursing.
  holder.ScreenHolder<IContext>::Initialize(context, std::make_unique<ScreenAssetLoader>(), inputBlocker);
  // The stack is already started here; an empty name just leaves out the overlay.
  if (overlayTemplate.empty()) return;
  SceneObject* overlay =
      ObjectTemplate::Instantiate(overlayTemplate, &holder.GetTransform()->GetSceneObject());
  holder.SetLoadingOverlay(overlay->GetComponent<ScreenLoadingOverlay>());
}

void RegisterScreenLoadingOverlayTemplate() {
  ObjectTemplate::Register(SCREEN_LOADING_OVERLAY_TEMPLATE, [](SceneObject& root) {
    ScreenLoadingOverlay::Build(root);
    // The board goes soft behind the overlay as it does behind the dialogs it comes before.
    BlurredScreenBackground::AddTo(root, OVERLAY_BLUR_TINT);
  });
}

}  // namespace Ostrel::Game
