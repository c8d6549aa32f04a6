#pragma once
// Clips everything below its object to its rectangle shrunk by Padding (left, bottom, right, top):
// outside it nothing is drawn and nothing catches the pointer.

#include "platform/objects/Component.h"
#include "platform/ui/UiRect.h"

namespace Ostrel::Framework {

class RectMask2D final : public Component {
  OSTREL_KEYS(RectMask2D, Component)

 public:
  UiInsets Padding;

  // The visible part, in display-area pixels.
  UiRect ClipRect() const;
};

}  // namespace Ostrel::Framework
