#pragma once
// The anchored layout of a UI element. The rectangle follows the parent's: the anchors pick a
// point or a span of the parent (0 … 1 on each axis), the offsets move the lower-left and
// upper-right corners from there, in pixels. The pivot (0 … 1 inside the element) is the point
// that stays put when the size changes and that AnchoredPosition places.
//
// The rectangle is computed from the chain of parents on every read, so it is never stale; the
// display area's layout pass tells IRectDimensionsListener components when a size has changed.

#include <string>

#include "platform/objects/Component.h"
#include "platform/ui/UiRect.h"

namespace Ostrel::Framework {

class SceneObject;

// A component told when the rectangle of its object changed size (after a layout pass).
class IRectDimensionsListener {
 public:
  virtual void OnRectTransformDimensionsChange() = 0;

 protected:
  ~IRectDimensionsListener() = default;
};

class RectTransform final : public Component {
  OSTREL_KEYS(RectTransform, Component)

 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  // The rect transform of an object, or null.
  static RectTransform* Of(const SceneObject* object);

  Vector2 AnchorMin() const { return m_AnchorMin; }
  Vector2 AnchorMax() const { return m_AnchorMax; }
  Vector2 OffsetMin() const { return m_OffsetMin; }
  Vector2 OffsetMax() const { return m_OffsetMax; }
  Vector2 Pivot() const { return m_Pivot; }
  void SetAnchorMin(Vector2 v) { m_AnchorMin = v; }
  void SetAnchorMax(Vector2 v) { m_AnchorMax = v; }
  void SetAnchors(Vector2 min, Vector2 max) { m_AnchorMin = min, m_AnchorMax = max; }
  void SetOffsetMin(Vector2 v) { m_OffsetMin = v; }
  void SetOffsetMax(Vector2 v) { m_OffsetMax = v; }
  void SetPivot(Vector2 v) { m_Pivot = v; }

  // The size beyond the anchor span (equals the size when both anchors are one point).
  Vector2 SizeDelta() const { return m_OffsetMax - m_OffsetMin; }
  void SetSizeDelta(Vector2 size);
  // Where the pivot lies relative to the anchors' reference point.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  // Gives the element this size on one axis with its present anchors, the pivot staying put.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors at the parent's corners, no offsets: the element covers its parent exactly.
  void StretchToParent();
  // Anchors and pivot at one point (the pivot), keeping the rectangle where it is.
  void PinAnchorsToPivot();

  // The rectangle in display-area pixels, and the parent's rectangle it is laid out in.
  UiRect GetRect() const;
  UiRect ParentRect() const;
  RectTransform* ParentTransform() const;

 private:
  friend class DisplayArea;

  Vector2 m_AnchorMin{0.5f, 0.5f};
  Vector2 m_AnchorMax{0.5f, 0.5f};
  Vector2 m_OffsetMin{-50, -50};
  Vector2 m_OffsetMax{50, 50};
  Vector2 m_Pivot{0.5f, 0.5f};
  Vector2 m_LaidOutSize{-1, -1};  // size seen by the last layout pass
};

// Creates a scene object with a rect transform under `parent` (a UI element).
RectTransform* CreateUiObject(std::string name, SceneObject* parent);

}  // namespace Ostrel::Framework
