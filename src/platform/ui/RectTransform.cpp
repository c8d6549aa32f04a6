/*
 * Stores a layout as anchors, offsets and pivot, and derives all else from them. GetRect climbs
 * through ParentRect to the display area and works back down, so a change to a parent shows in the
 * next read. The size and position setters only rewrite the two offsets.
 */
#include "platform/ui/RectTransform.h"

#include "platform/objects/SceneObject.h"
#include "platform/ui/DisplayArea.h"

namespace Ostrel::Framework {

namespace {
float Get(Vector2 v, RectTransform::Axis axis) {
  return axis == RectTransform::Axis::Horizontal ? v.x : v.y;
}
void Set(Vector2& v, RectTransform::Axis axis, float value) {
  (axis == RectTransform::Axis::Horizontal ? v.x : v.y) = value;
}
}  // namespace

RectTransform* RectTransform::Of(const SceneObject* object) {
  return object ? object->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetSizeDelta(Vector2 size) {
  // Taken before the offsets change, since it is derived from them. With pivot 0.5 and offsets -50
  // and 50 it is 0, so size 200 gives -100 and 100.
  Vector2 position = AnchoredPosition();
  m_OffsetMin = position - Vector2{size.x * m_Pivot.x, size.y * m_Pivot.y};
  m_OffsetMax = m_OffsetMin + size;
}

Vector2 RectTransform::AnchoredPosition() const {
  Vector2 size = SizeDelta();
  return m_OffsetMin + Vector2{size.x * m_Pivot.x, size.y * m_Pivot.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  Vector2 size = SizeDelta();
  m_OffsetMin = position - Vector2{size.x * m_Pivot.x, size.y * m_Pivot.y};
  m_OffsetMax = m_OffsetMin + size;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 parentSize = ParentRect().Size();
  Vector2 delta = SizeDelta();
  // The anchor span already supplies part of the size: in a parent 400 wide, anchors 0.25 and 0.75
  // span 200, so size 300 needs a delta of 100.
  Set(delta, axis, size - Get(parentSize, axis) * (Get(m_AnchorMax, axis) - Get(m_AnchorMin, axis)));
  SetSizeDelta(delta);
}

void RectTransform::StretchToParent() {
  m_AnchorMin = {0, 0};
  m_AnchorMax = {1, 1};
  m_OffsetMin = {0, 0};
  m_OffsetMax = {0, 0};
}

void RectTransform::PinAnchorsToPivot() {
  // Both rectangles are read before the anchors change, because GetRect depends on them. In a
  // parent from 0 to 400, an element from 100 to 200 with pivot 0.5 gets anchor 0.375 and offsets
  // -50 and 50.
  UiRect rect = GetRect();
  UiRect parent = ParentRect();
  Vector2 pivotPoint = rect.Min() + Vector2{rect.width * m_Pivot.x, rect.height * m_Pivot.y};
  Vector2 anchor{parent.width > 0 ? (pivotPoint.x - parent.x) / parent.width : 0.5f,
                 parent.height > 0 ? (pivotPoint.y - parent.y) / parent.height : 0.5f};
  m_AnchorMin = m_AnchorMax = anchor;
  m_OffsetMin = rect.Min() - pivotPoint;
  m_OffsetMax = rect.Max() - pivotPoint;
}

RectTransform* RectTransform::ParentTransform() const {
  SceneObject* parent = GetSceneObject().Parent();
  return parent ? Of(parent) : nullptr;
}

UiRect RectTransform::ParentRect() const {
  RectTransform* parent = ParentTransform();
  return parent ? parent->GetRect() : UiRect{};
}

UiRect RectTransform::GetRect() const {
  // The display area supplies its own rectangle, which ends the climb through the parents.
  if (auto* area = GetSceneObject().GetComponent<DisplayArea>()) return area->AreaRect();
  UiRect parent = ParentRect();
  Vector2 lo =
      parent.Min() + Vector2{parent.width * m_AnchorMin.x, parent.height * m_AnchorMin.y} + m_OffsetMin;
  Vector2 hi =
      parent.Min() + Vector2{parent.width * m_AnchorMax.x, parent.height * m_AnchorMax.y} + m_OffsetMax;
  return UiRect::FromMinMax(lo, hi);
}

RectTransform* CreateUiObject(std::string name, SceneObject* parent) {
  return SceneObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

}  // namespace Ostrel::Framework
