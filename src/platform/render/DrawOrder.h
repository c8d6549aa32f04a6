#pragma once
// The order a backend draws the world's renderers in: by SortingLayer, then SortingOrder, then
// hierarchy order (scenes in load order, the persistent scene last; roots in order; an object before
// its children; components in the order they were added). Only enabled renderers on objects active in
// the hierarchy take part.

#include <vector>

#include "platform/render/Renderer.h"

namespace Ostrel::Framework {

class DrawOrder {
 public:
  // Fills `out` (cleared first; a kept buffer stops allocating once large enough), after the
  // preparations below have run.
  static void Collect(std::vector<Renderer*>& out);
  // Presentation that only drawing reads may wait for it: each function given here (once) runs at
  // the start of every Collect, that is before each drawn frame, and never in a run that draws
  // nothing.
  static void AddPreparation(void (*prepare)());
  static std::vector<Renderer*> List() {
    std::vector<Renderer*> out;
    Collect(out);
    return out;
  }
};

}  // namespace Ostrel::Framework
