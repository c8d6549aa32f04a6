#pragma once
// A full-area element that catches every touch while screens change.

namespace Ostrel::Framework {

class RectTransform;

class IInputBlocker {
 public:
  virtual ~IInputBlocker() = default;
  virtual void SetBlocker(bool enabled) = 0;
  virtual void SetParent(RectTransform* parent) = 0;
};

}  // namespace Ostrel::Framework
