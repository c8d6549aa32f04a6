/*
 * Walks the objects below a display area, once to lay them out and once to list their graphics for
 * drawing. Both walks handle a parent before its children, so sizes, group alphas and clips are
 * settled from the top down. Enabled areas register in s_Areas, from which ActiveAreas builds its
 * sorted copy.
 */
#include "platform/ui/DisplayArea.h"

#include <algorithm>

#include "platform/objects/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaFitter.h"

namespace Ostrel::Framework {

void DisplayArea::LayoutObject(const DisplayArea& area, SceneObject& object) {
  // The fitter runs before the size is read, so a size change it makes is noticed in this same
  // pass.
  if (auto* fitter = object.GetComponent<SafeAreaFitter>(); fitter && fitter->Enabled()) fitter->Apply(area);
  if (auto* transform = RectTransform::Of(&object)) {
    Vector2 size = transform->GetRect().Size();
    if (size != transform->m_LaidOutSize) {
      // Stored before the listeners run, so a Layout started by a listener does not report the
      // same size again.
      transform->m_LaidOutSize = size;
      for (auto* listener : object.GetComponents<IRectDimensionsListener>())
        listener->OnRectTransformDimensionsChange();
    }
  }
  // Index loop: a listener may add children.
  for (std::size_t i = 0; i < object.ChildCount(); ++i) LayoutObject(area, *object.GetChild(i));
}

namespace {

// The alpha and clip are passed by value, so what an object changes reaches its own graphics and
// its children but not its siblings.
void CollectObject(const SceneObject& object, float groupAlpha, UiRect clip, bool clipped,
                   std::vector<UiDrawItem>& out) {
  if (!object.ActiveInHierarchy()) return;
  for (auto* group : object.GetComponents<CanvasGroup>())
    if (group->Enabled()) groupAlpha *= group->Alpha;
  if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
    // The first mask on the way down sets the clip, as there is nothing to intersect with until
    // clipped is true.
    clip = clipped ? UiRect::Intersect(clip, mask->ClipRect()) : mask->ClipRect();
    clipped = true;
  }
  auto* transform = RectTransform::Of(&object);
  UiRect rect = transform ? transform->GetRect() : UiRect{};
  for (auto* graphic : object.GetComponents<Graphic>()) {
    if (!graphic->Enabled()) continue;
    bool masked = clipped && graphic->Maskable;
    out.push_back({graphic, rect, masked ? clip : UiRect{}, masked, graphic->color.a * groupAlpha});
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    CollectObject(*object.GetChild(i), groupAlpha, clip, clipped, out);
}

}  // namespace

DisplayArea* DisplayArea::Create(std::string name, Vector2 size, int sortOrder, Scene* scene) {
  SceneObject* object = SceneObject::Create(std::move(name), nullptr, scene);
  object->AddComponent<RectTransform>();
  auto* area = object->AddComponent<DisplayArea>();
  area->m_SortOrder = sortOrder;
  area->SetSize(size);
  return area;
}

void DisplayArea::SetSize(Vector2 size) {
  if (size == m_Size) return;
  m_Size = size;
  Layout();
}

void DisplayArea::SetSafeAreaInsets(UiInsets insets) {
  if (insets == m_SafeArea) return;
  m_SafeArea = insets;
  Layout();
}

// The max keeps the upper corner from passing the lower one: at width 1080, left and right insets
// of 600 give a width of 0, not -120.
UiRect DisplayArea::SafeRect() const {
  return UiRect::FromMinMax({m_SafeArea.left, m_SafeArea.bottom},
                            {std::max(m_SafeArea.left, m_Size.x - m_SafeArea.right),
                             std::max(m_SafeArea.bottom, m_Size.y - m_SafeArea.top)});
}

void DisplayArea::Layout() {
  LayoutObject(*this, GetSceneObject());
}

void DisplayArea::CollectDrawItems(std::vector<UiDrawItem>& out) const {
  CollectObject(GetSceneObject(), 1, {}, false, out);
}

std::vector<DisplayArea*> DisplayArea::ActiveAreas() {
  std::vector<DisplayArea*> areas = s_Areas;
  // Topmost first; among equals, the one enabled last lies over the others.
  std::reverse(areas.begin(), areas.end());
  // The sort must be stable to keep the reversed order among equals: A(0), B(1), C(0), enabled in
  // that order, come out as B, C, A.
  std::stable_sort(areas.begin(), areas.end(),
                   [](auto* a, auto* b) { return a->m_SortOrder > b->m_SortOrder; });
  return areas;
}

void DisplayArea::OnEnable() {
  s_Areas.push_back(this);
  Layout();
}

void DisplayArea::OnDisable() {
  std::erase(s_Areas, this);
}

}  // namespace Ostrel::Framework
