#pragma once
// The default looks of the four node kinds, built in code as renderer children of the node:
//
//   basic       round body, hexagonal energy gauge
//   generator   (NodeCharged) hexagonal body, three arrows that spin up in overdrive
//   attacker    (NodePowered) triangular body with a tilted core and a power ball at 0 shields
//   fortress    (NodeExtraShielded) square body with a double rim that pulses in overdrive
//
// Everything sits under a "Looks" child scaled by the node's radius (gauge values are for a body of
// radius 0.5), except the order lines, which are in the node's own frame. Colours are authored
// bright or dark and take the owner's hue when dyed.

#include "graph/TemplateRef.h"
#include "graph/looks/NodeCaptureEffectSimple.h"

namespace Ostrel::Game {

class NodeSimple;

class NodeLooks {
 public:
  static void Build(NodeSimple& node);
  // The default capture burst; a template cache needs an entry for it before nodes can show it.
  static const TemplateRef<NodeCaptureEffectSimple>& CaptureEffect();
};

}  // namespace Ostrel::Game
