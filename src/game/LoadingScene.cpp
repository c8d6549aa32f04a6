/*
 * Builds the loading screen and connects its bar to the loading service. Build lays out the
 * objects and stores the bar in the component; Init then registers a forwarding LoadingBar, and
 * FinishScene withdraws it before the scene goes.
 */
#include "game/LoadingScene.h"

#include "gui/ProgressBarWidget.h"
#include "platform/objects/SceneObject.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include "core/LoadingService.h"

namespace Ostrel::Game {

using namespace Framework;

Task<> LoadingScene::Init(IContext& gameContext) {
  co_await Scene::Init(gameContext);
  // The target is set before registering, so the service never holds a forwarder that still lacks
  // its bar.
  m_RegisteredBar.SetBar(m_ProgressBar);
  gameContext.Locator()->Get<LoadingService>()->RegisterProgressbar(&m_RegisteredBar);
}

Task<> LoadingScene::FinishScene() {
  // Must come before the base call, which sets SceneContext to null. It also clears the service's
  // pointer to m_RegisteredBar, a member that dies with this component.
  SceneContext->Locator()->Get<LoadingService>()->RegisterProgressbar(nullptr);
  co_await Scene::FinishScene();
}

void LoadingScene::Build(Framework::Scene& scene) {
  using namespace Framework;
  auto* component = SceneObject::Create("LoadingScene", nullptr, &scene)->AddComponent<LoadingScene>();
  DisplayArea* area = DisplayArea::Create("Loading", {1080, 1920}, 5, &scene);
  RectTransform* background = CreateUiObject("Background", &area->GetSceneObject());
  background->StretchToParent();
  background->GetSceneObject().AddComponent<Image>()->color = {0.07f, 0.09f, 0.14f, 1};
  // A thin bar across the lower third, filled from the left.
  RectTransform* frame = CreateUiObject("ProgressBar", &area->GetSceneObject());
  // Anchors are fractions of the parent: on the 1080 by 1920 area the bar spans x 162 to 918, 756
  // wide, and is about 19 high. The zero offsets below keep the edges exactly on the anchors.
  frame->SetAnchors({0.15f, 0.3f}, {0.85f, 0.31f});
  frame->SetOffsetMin({0, 0});
  frame->SetOffsetMax({0, 0});
  frame->GetSceneObject().AddComponent<Image>()->color = {1, 1, 1, 0.15f};
  RectTransform* fill = CreateUiObject("Fill", &frame->GetSceneObject());
  fill->StretchToParent();
  Image* fillImage = fill->GetSceneObject().AddComponent<Image>();
  fillImage->color = {0.34f, 0.71f, 0.91f, 1};
  // The image must be of the filled kind, matching the widget's own type set below, for the fill
  // amount to show as a growing bar.
  fillImage->Type = Image::ImageType::Filled;
  fillImage->Method = Image::FillMethod::Horizontal;
  auto* bar = frame->GetSceneObject().AddComponent<ProgressBarWidget>();
  bar->SetType(ProgressBarWidget::Type::Filled);
  bar->SetTargetImage(fillImage);
  bar->SetFillAmount(0);
  component->m_ProgressBar = bar;
}

}  // namespace Ostrel::Game
