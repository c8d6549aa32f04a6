#pragma once
// A node template of a generator setup with its weight in the weighted choice.

#include <string>

#include "levels/Extensions.h"

namespace Ostrel::Game {

class NodeTemplateWeight : public Extensions::IWeightRandomItem {
 public:
  // The node template, by its asset name.
  std::string Template;
  int NodeWeight = 0;

  NodeTemplateWeight() = default;
  NodeTemplateWeight(std::string templ, int weight) : Template(std::move(templ)), NodeWeight(weight) {}
  int Weight() const override { return NodeWeight; }

  template <class V>
  void VisitFields(V& v) {
    v("Template", Template);
    v("NodeWeight", NodeWeight);
  }
};

}  // namespace Ostrel::Game
