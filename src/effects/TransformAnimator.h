#pragma once
// Moves, turns and scales its object between two poses by the timeline value (0: From, 1: To), each
// part only when switched on. Node kinds use it for their overdrive pulse and spin.

#include "effects/TimeAnimatorEngine.h"
#include "platform/math/Math.h"

namespace Ostrel::Framework {

class TransformAnimator : public TimeAnimatorEngine {
  OSTREL_KEYS(TransformAnimator, TimeAnimatorEngine)

 public:
  bool AnimatePosition = false;
  Vector3 PositionFrom, PositionTo;
  bool AnimateRotation = false;
  float RotationFrom = 0, RotationTo = 0;  // degrees
  bool AnimateScale = false;
  Vector3 ScaleFrom = Vector3::One(), ScaleTo = Vector3::One();

  template <class V>
  void VisitFields(V& v) {
    v("AnimatePosition", AnimatePosition);
    v("PositionFrom", PositionFrom);
    v("PositionTo", PositionTo);
    v("AnimateRotation", AnimateRotation);
    v("RotationFrom", RotationFrom);
    v("RotationTo", RotationTo);
    v("AnimateScale", AnimateScale);
    v("ScaleFrom", ScaleFrom);
    v("ScaleTo", ScaleTo);
  }

 protected:
  void UpdateProgress(float progressValue, bool turnOff) override;
};

// Blends a renderer's colour (or only its alpha) between two values by the timeline value: glows
// that breathe.
class ColorAnimator : public TimeAnimatorEngine {
  OSTREL_KEYS(ColorAnimator, TimeAnimatorEngine)

 public:
  bool AlphaOnly = false;
  Color From{1, 1, 1, 0}, To{1, 1, 1, 1};

  template <class V>
  void VisitFields(V& v) {
    v("AlphaOnly", AlphaOnly);
    v("From", From);
    v("To", To);
  }

 protected:
  void UpdateProgress(float progressValue, bool turnOff) override;
};

}  // namespace Ostrel::Framework
