#pragma once
// A node template and how often the generator picks it.

#include <string>

#include "levels/Extensions.h"

namespace Ostrel::Game {

struct NodeTemplateWeight final : public Extensions::IWeightRandomItem {
  std::string Template;  // asset path of the node template
  int NodeWeight = 0;

  int Weight() const override { return NodeWeight; }
  template <class V>
  void VisitFields(V& v) {
    v("Template", Template);
    v("NodeWeight", NodeWeight);
  }
};

}  // namespace Ostrel::Game
