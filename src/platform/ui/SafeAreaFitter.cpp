/*
 * Turns the safe rectangle into anchors, as fractions of the parent's rectangle: safe from 50 to
 * 950 in a parent from 0 to 1000 gives 0.05 and 0.95.
 */
#include "platform/ui/SafeAreaFitter.h"

#include "platform/objects/SceneObject.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/RectTransform.h"

namespace Ostrel::Framework {

void SafeAreaFitter::Apply(const DisplayArea& area) {
  auto* transform = RectTransform::Of(&GetSceneObject());
  auto* parent = transform ? transform->ParentTransform() : nullptr;
  if (!parent) return;
  UiRect outer = parent->GetRect();
  // The intersection keeps the element from reaching outside its parent.
  UiRect safe = UiRect::Intersect(area.SafeRect(), outer);
  if (outer.width <= 0 || outer.height <= 0) return;
  transform->SetAnchors(
      {(safe.x - outer.x) / outer.width, (safe.y - outer.y) / outer.height},
      {(safe.x + safe.width - outer.x) / outer.width, (safe.y + safe.height - outer.y) / outer.height});
  // With zero offsets the anchors alone set the rectangle.
  transform->SetOffsetMin({0, 0});
  transform->SetOffsetMax({0, 0});
}

}  // namespace Ostrel::Framework
