#pragma once
// Keeps its element on the display area's safe rectangle (the screen minus notches and rounded
// corners). Put it on a child of the display area that holds content that must stay readable.

#include "platform/objects/Component.h"

namespace Ostrel::Framework {

class DisplayArea;

class SafeAreaFitter final : public Component {
  OSTREL_KEYS(SafeAreaFitter, Component)

 public:
  // Sets the element's anchors to the area's safe rectangle (called by the layout pass).
  void Apply(const DisplayArea& area);
};

}  // namespace Ostrel::Framework
