#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

UiRect ScrollRect::ViewRect() const {
  if (auto* view = Viewport.Get()) return view->GetRect();
  auto* own = RectTransform::Of(&GetSceneObject());
  return own ? own->GetRect() : UiRect{};
}

float ScrollRect::ScrollableHeight() const {
  auto* content = Content.Get();
  return content ? content->GetRect().height - ViewRect().height : 0;
}

float ScrollRect::VerticalNormalizedPosition() const {
  auto* content = Content.Get();
  float scrollable = ScrollableHeight();
  if (!content || scrollable <= 0) return 1;  // content that fits sits at the top
  return std::clamp((ViewRect().y - content->GetRect().y) / scrollable, 0.f, 1.f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  auto* content = Content.Get();
  if (!content) return;
  float before = VerticalNormalizedPosition();
  UiRect view = ViewRect();
  float scrollable = std::max(0.f, ScrollableHeight());
  position = std::clamp(position, 0.f, 1.f);
  // Content bottom = view bottom − position × scrollable; content that fits keeps its top at the top.
  float wantedBottom =
      scrollable > 0 ? view.y - position * scrollable : view.y + view.height - content->GetRect().height;
  float shift = wantedBottom - content->GetRect().y;
  content->SetAnchoredPosition(content->AnchoredPosition() + Vector2{0, shift});
  float after = VerticalNormalizedPosition();
  if (after != before) m_OnValueChanged.Invoke(after);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  float scrollable = ScrollableHeight();
  if (!IsInteractable() || scrollable <= 0) return;
  // Dragging up moves the content up: towards its end, a smaller position.
  SetVerticalNormalizedPosition(VerticalNormalizedPosition() - data.Delta.y / scrollable);
}

}  // namespace Ostrel::Framework
