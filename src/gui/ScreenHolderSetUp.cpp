#include "gui/ScreenHolderSetUp.h"

#include "platform/ObjectTemplate.h"
#include "screens/ScreenAssetLoader.h"
#include "screens/ScreenLoadingOverlay.h"

namespace Ostrel::Game {

using namespace Framework;

void SetUpScreenHolder(ScreenHolder<IContext>& holder, IContext& context, InputBlocker* inputBlocker,
                       const std::string& overlayTemplate) {
  holder.ScreenHolder<IContext>::Initialize(context, std::make_unique<ScreenAssetLoader>(), inputBlocker);
  if (overlayTemplate.empty()) return;
  SceneObject* overlay =
      ObjectTemplate::Instantiate(overlayTemplate, &holder.GetTransform()->GetSceneObject());
  holder.SetLoadingOverlay(overlay->GetComponent<ScreenLoadingOverlay>());
}

void RegisterScreenLoadingOverlayTemplate() {
  ObjectTemplate::Register(SCREEN_LOADING_OVERLAY_TEMPLATE,
                           [](SceneObject& root) { ScreenLoadingOverlay::Build(root); });
}

}  // namespace Ostrel::Game
