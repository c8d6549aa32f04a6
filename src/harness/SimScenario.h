#pragma once
// A small scenario for korvane-cli sim: agents, the packets' speed and radius, nodes with their
// place, owner, optional start energy and field overrides, edges, and orders given before ticks.
//
//   {"agents":[{"name":"P","controlledByPlayer":true,"generateEnergy":true},...],
//    "packet":{"speed":2,"radius":0.1},
//    "nodes":[{"pos":[0,0],"owner":"P","energy":60,"MaxShields":2},...],
//    "edges":[[0,1],...],
//    "orders":[{"tick":0,"from":0,"to":1},{"tick":9,"from":0,"to":null},...],
//    "chargePlayerNode":false}
//
// Unknown keys are ignored. MaxShields is at most Node::MAX_SHIELDS, as in a node template. Problems
// throw SimScenarioError with the key that is wrong.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/JsonFields.h"
#include "platform/math/Math.h"

namespace Ostrel::Game {

class SimScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SimScenario {
  struct Agent {
    std::string name;
    bool controlledByPlayer = false;
    bool generateEnergy = true;
  };
  struct Node {
    Framework::Vector2 pos;
    std::string owner;
    std::optional<float> energy;
    // Node fields by their names without the m_ prefix ("Radius", "EnergyPerSecond", ...).
    std::map<std::string, double> overrides;
  };
  struct Order {
    int tick = 0;
    int from = 0;
    std::optional<int> to;
  };

  std::vector<Agent> agents;
  float packetSpeed = 2;
  float packetRadius = 0.1f;
  std::vector<Node> nodes;
  std::vector<std::pair<int, int>> edges;
  std::vector<Order> orders;
  bool chargePlayerNode = false;

  // `source` names the text in errors ("<source>: <key>: <problem>", "<source>:<line>: <reason>").
  static SimScenario Parse(const std::string& text, const std::string& source);

 private:
  static SimScenario Read(const Framework::Json& root);
};

}  // namespace Ostrel::Game
