/*
 * Builds the sorted list of renderers to draw. Collect runs the registered preparations, walks the
 * loaded scenes and then the persistent one depth first, and sorts the result by layer and order.
 * The walk order matters, because it decides between renderers that tie.
 */
#include "platform/render/DrawOrder.h"

#include <algorithm>

#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

namespace {
void CollectBelow(const SceneObject& object, std::vector<Renderer*>& out) {
  // Ends the whole branch, as nothing below an inactive object is active in the hierarchy.
  if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
  for (const auto& component : object.Components())
    if (auto* renderer = dynamic_cast<Renderer*>(component.get()); renderer && renderer->IsActiveAndEnabled())
      out.push_back(renderer);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectBelow(*object.GetChild(i), out);
}

void CollectScene(const Scene& scene, std::vector<Renderer*>& out) {
  for (SceneObject* root : scene.RootObjects()) CollectBelow(*root, out);
}

// Never destroyed, like the objects that register here.
std::vector<void (*)()>& Preparations() {
  static auto* preparations = new std::vector<void (*)()>();
  return *preparations;
}
}  // namespace

// Adding the same function twice has no effect. A preparation must not register a new one while it
// runs, as that may reallocate the list Collect is looping over.
void DrawOrder::AddPreparation(void (*prepare)()) {
  auto& preparations = Preparations();
  if (std::find(preparations.begin(), preparations.end(), prepare) == preparations.end())
    preparations.push_back(prepare);
}

void DrawOrder::Collect(std::vector<Renderer*>& out) {
  // First, as they may show or hide renderers.
  for (void (*prepare)() : Preparations()) prepare();
  out.clear();
  for (const auto& scene : SceneManager::LoadedScenes()) CollectScene(*scene, out);
  CollectScene(*SceneManager::PersistentScene(), out);
  // Stable: equal layers and orders keep the hierarchy order.
  std::stable_sort(out.begin(), out.end(), [](const Renderer* a, const Renderer* b) {
    if (a->SortingLayer != b->SortingLayer) return a->SortingLayer < b->SortingLayer;
    return a->SortingOrder < b->SortingOrder;
  });
}

}  // namespace Ostrel::Framework
