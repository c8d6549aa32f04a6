#pragma once
// Reveals a masked rectangle in proportion to a value: at 1 everything shows, at 0 the selected sides
// have closed in completely (a loading bar, or loading text appearing line by line).

#include "platform/math/Math.h"
#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/ui/RectMask2D.h"

namespace Ostrel::Game {

class RectMask2DController : public Framework::Component {
  OSTREL_KEYS(RectMask2DController, Framework::Component)

 public:
  // Editor-set fields.
  void SetMask(Framework::RectMask2D* mask) { m_Mask = mask; }
  void SetSides(bool top, bool bottom, bool right, bool left) {
    m_MaskTop = top, m_MaskBottom = bottom, m_MaskRight = right, m_MaskLeft = left;
  }

  void SetValue(float value);
  float GetValue() const { return m_CurrentValue; }
  // Records the mask's height and width (done when it starts).
  void UpdateMaskDimentions();

 protected:
  void Start() override { UpdateMaskDimentions(); }

 private:
  Framework::ObjectRef<Framework::RectMask2D> m_Mask;
  bool m_MaskTop = false, m_MaskBottom = false, m_MaskRight = false, m_MaskLeft = false;
  Framework::Vector2 m_MaskDimesions;  // x: height, y: width
  float m_CurrentValue = 0;
};

}  // namespace Ostrel::Game
