#pragma once
// The root of a screen-space interface: a rectangle of the device's size in pixels (origin lower
// left, y up). Every UI element below it is laid out in it, and its children's order is the drawing
// order (later children are drawn over earlier ones and catch the pointer first). Display areas with
// a higher SortOrder lie over lower ones.
//
// Layout is recomputed when the size or the safe-area insets change, and once per frame: elements
// whose rectangle changed size then hear OnRectTransformDimensionsChange.

#include <vector>

#include "platform/objects/Component.h"
#include "platform/ui/UiRect.h"

namespace Ostrel::Framework {

class Graphic;
class RectTransform;
class Scene;
class SceneObject;

// One graphic to draw, in drawing order.
struct UiDrawItem {
  const Graphic* graphic = nullptr;
  UiRect rect;
  UiRect clip;  // meaningful when clipped
  bool clipped = false;
  float alpha = 1;  // colour alpha times group alpha
};

class DisplayArea final : public Component {
  OSTREL_KEYS(DisplayArea, Component)

 public:
  // Creates a root object holding a display area of this size (with its rect transform), in `scene`
  // (the active scene when null).
  static DisplayArea* Create(std::string name, Vector2 size, int sortOrder = 0, Scene* scene = nullptr);

  Vector2 Size() const { return m_Size; }
  void SetSize(Vector2 size);
  // Parts of the screen covered by notches and rounded corners.
  UiInsets SafeAreaInsets() const { return m_SafeArea; }
  void SetSafeAreaInsets(UiInsets insets);
  int SortOrder() const { return m_SortOrder; }
  void SetSortOrder(int order) { m_SortOrder = order; }

  UiRect AreaRect() const { return {0, 0, m_Size.x, m_Size.y}; }
  UiRect SafeRect() const;

  // Lays out every element now and tells those whose size changed.
  void Layout();
  // The visible graphics in drawing order (the backends draw these).
  void CollectDrawItems(std::vector<UiDrawItem>& out) const;

  // Every enabled display area, topmost first.
  static std::vector<DisplayArea*> ActiveAreas();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { Layout(); }

 private:
  static void LayoutObject(const DisplayArea& area, SceneObject& object);

  Vector2 m_Size{1080, 1920};
  UiInsets m_SafeArea;
  int m_SortOrder = 0;
  static inline std::vector<DisplayArea*> s_Areas;
};

}  // namespace Ostrel::Framework
