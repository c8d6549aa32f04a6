/*
 * Computes the clip rectangle afresh from the object's layout and the padding.
 */
#include "platform/ui/RectMask2D.h"

#include <algorithm>

#include "platform/objects/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Ostrel::Framework {

UiRect RectMask2D::ClipRect() const {
  auto* transform = RectTransform::Of(&GetSceneObject());
  UiRect rect = transform ? transform->GetRect() : UiRect{};
  Vector2 lo{rect.x + Padding.left, rect.y + Padding.bottom};
  Vector2 hi{rect.x + rect.width - Padding.right, rect.y + rect.height - Padding.top};
  // Padding wider than the rectangle gives zero size, not a negative one: 0 to 100 with 60 on both
  // sides becomes 60 to 60.
  return UiRect::FromMinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
}

}  // namespace Ostrel::Framework
