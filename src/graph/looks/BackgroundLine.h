#pragma once
// One ambient line behind the board that never rests: whenever it becomes active it takes a random
// thickness, ends and colours, then five endless animations (start colour, end colour, thickness,
// start x, end x) each move their property to a fresh random target over a random time and start
// again when done. Every range is a (from, to) pair, both ends included.

#include <utility>

#include "platform/loop/Tween.h"
#include "platform/math/Math.h"
#include "platform/objects/Component.h"

namespace Ostrel::Framework {
class LineRenderer;
}

namespace Ostrel::Game {

class BackgroundLine : public Framework::Component {
  OSTREL_KEYS(BackgroundLine, Framework::Component)

 public:
  using Range = std::pair<float, float>;

  Range ChangeTimeFromTo{3, 7};
  Range ThicknessFromTo{0.01f, 0.05f};
  Range XFromTo{-6, 6};
  Range HueFromTo{0.55f, 0.75f};
  Range SaturationFromTo{0.4f, 0.8f};
  Range BrightnessFromTo{0.25f, 0.5f};
  Range AlphaFromTo{0.05f, 0.25f};

  Framework::LineRenderer* Line() const { return m_Line; }

  template <class V>
  void VisitFields(V& v) {
    v("ChangeTimeFromTo", ChangeTimeFromTo);
    v("ThicknessFromTo", ThicknessFromTo);
    v("XFromTo", XFromTo);
    v("HueFromTo", HueFromTo);
    v("SaturationFromTo", SaturationFromTo);
    v("BrightnessFromTo", BrightnessFromTo);
    v("AlphaFromTo", AlphaFromTo);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum Property { START_COLOR, END_COLOR, THICKNESS, START_X, END_X, COUNT };
  static float Uniform(Range range);
  Framework::Color RandomColor() const;
  void Animate(Property property);

  Framework::LineRenderer* m_Line = nullptr;
  Framework::Tween m_Tweens[COUNT];
};

}  // namespace Ostrel::Game
