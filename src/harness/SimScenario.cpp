/*
 * Reads a simulation scenario from JSON text and checks it strictly, so that a bad value ends in a
 * SimScenarioError naming the source and the path of the field. Parse turns the text into a
 * document and hands it to Read, which takes agents, packet settings, nodes, edges and orders in
 * turn. That order matters: node owners are looked up among the agents already read, and edges and
 * orders among the nodes. Small helpers check the type and range of each value and report through
 * Fail.
 */
#include "harness/SimScenario.h"

#include <cmath>
#include <limits>

#include "graph/Node.h"
#include "platform/assets/JsonFields.h"

namespace Ostrel::Game {

using Framework::Json;

namespace {

// The node keys that Read copies into a node's overrides; a key not listed here is not picked up
// as an override.
constexpr const char* OVERRIDES[] = {
    "Radius",           "MaxShields",          "CurrentShields",   "ShieldEnergyAbsorbtion",
    "ShieldsPerSecond", "ShieldsAfterCapture", "MaxEnergy",        "OverdriveEnergy",
    "OverdriveDamping", "EnergyPerSecond",     "AttacksPerSecond", "MinAttackEnergy"};
// Must be a subset of OVERRIDES, since Read consults it only for keys found there.
constexpr const char* INT_OVERRIDES[] = {"MaxShields", "CurrentShields", "ShieldsAfterCapture"};

// Takes the path inside the document only; Parse puts the source in front. Being noreturn, it lets
// the helpers use a value right after its check.
[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
  throw SimScenarioError(path + ": " + problem);
}

// Treats an explicit null like a missing key. The pointer leads into the given object, so it is
// valid only while the document lives.
const Json* Find(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

double Number(const Json& j, const std::string& path) {
  if (!j.is_number()) Fail(path, "expected a number");
  double v = j.get<double>();
  // Every number here ends up in a float; a double beyond a float's range has no such value.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    Fail(path, "number out of range");
  return v;
}

int Integer(const Json& j, const std::string& path) {
  double v = Number(j, path);
  // Accepts 3.0 but not 3.5. The bound of 1e9 keeps the conversion below within an int.
  if (v != std::floor(v) || std::abs(v) > 1e9) Fail(path, "expected a whole number");
  return int(v);
}

bool Bool(const Json& j, const std::string& path) {
  if (!j.is_boolean()) Fail(path, "expected true or false");
  return j.get<bool>();
}

const Json& Array(const Json& object, const char* key, bool required) {
  // Static because the function returns a reference, which must outlive the call when an optional
  // array is absent.
  static const Json empty = Json::array();
  const Json* j = Find(object, key);
  if (!j) {
    if (required) Fail(key, "missing");
    return empty;
  }
  if (!j->is_array()) Fail(key, "expected an array");
  return *j;
}

}  // namespace

SimScenario SimScenario::Parse(const std::string& text, const std::string& source) {
  Json root;
  try {
    root = Framework::ParseJson(text, source);
  } catch (const Framework::JsonFieldError& e) {
    // Passed on unchanged, because ParseJson was already given the source.
    throw SimScenarioError(e.what());
  }
  try {
    return Read(root);
  } catch (const SimScenarioError& e) {
    // Read knows only the path, so the source is added here: "nodes[0].pos: expected [x, y]"
    // becomes "s.json: nodes[0].pos: expected [x, y]".
    throw SimScenarioError(source + ": " + e.what());
  }
}

SimScenario SimScenario::Read(const Json& root) {
  if (!root.is_object()) Fail("(root)", "expected an object");
  SimScenario s;

  const Json& agents = Array(root, "agents", true);
  for (std::size_t i = 0; i < agents.size(); ++i) {
    std::string path = "agents[" + std::to_string(i) + "]";
    const Json& a = agents[i];
    if (!a.is_object()) Fail(path, "expected an object");
    Agent agent;
    const Json* name = Find(a, "name");
    if (!name || !name->is_string() || name->get<std::string>().empty())
      Fail(path + ".name", "expected a name");
    agent.name = name->get<std::string>();
    // Nodes refer to their owner by name, so a repeated name would be ambiguous.
    for (const Agent& other : s.agents)
      if (other.name == agent.name) Fail(path + ".name", "'" + agent.name + "' is named twice");
    if (const Json* j = Find(a, "controlledByPlayer"))
      agent.controlledByPlayer = Bool(*j, path + ".controlledByPlayer");
    if (const Json* j = Find(a, "generateEnergy")) agent.generateEnergy = Bool(*j, path + ".generateEnergy");
    s.agents.push_back(agent);
  }

  if (const Json* packet = Find(root, "packet")) {
    if (!packet->is_object()) Fail("packet", "expected an object");
    if (const Json* j = Find(*packet, "speed")) s.packetSpeed = float(Number(*j, "packet.speed"));
    if (const Json* j = Find(*packet, "radius")) s.packetRadius = float(Number(*j, "packet.radius"));
    // Checked outside the branch that reads the radius, so it holds for whatever value the
    // scenario ends up with.
    if (s.packetRadius < 0) Fail("packet.radius", "must not be negative");
  }

  const Json& nodes = Array(root, "nodes", true);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    std::string path = "nodes[" + std::to_string(i) + "]";
    const Json& n = nodes[i];
    if (!n.is_object()) Fail(path, "expected an object");
    Node node;
    const Json* pos = Find(n, "pos");
    // The size is checked before the two elements are indexed below.
    if (!pos || !pos->is_array() || pos->size() != 2) Fail(path + ".pos", "expected [x, y]");
    node.pos = {float(Number((*pos)[0], path + ".pos[0]")), float(Number((*pos)[1], path + ".pos[1]"))};
    const Json* owner = Find(n, "owner");
    if (!owner || !owner->is_string()) Fail(path + ".owner", "expected an agent name");
    node.owner = owner->get<std::string>();
    bool known = false;
    // Matches the exact name, so an owner has to be listed under agents even if it owns a single
    // node.
    for (const Agent& a : s.agents) known = known || a.name == node.owner;
    if (!known) Fail(path + ".owner", "'" + node.owner + "' is not in the agents list");
    if (const Json* j = Find(n, "energy")) node.energy = float(Number(*j, path + ".energy"));
    for (const char* key : OVERRIDES) {
      const Json* j = Find(n, key);
      // An absent key leaves no entry in the map, which keeps "not given" distinct from a given
      // zero.
      if (!j) continue;
      bool isInt = false;
      // Made into a string so that the text is compared and not the two pointers.
      for (const char* k : INT_OVERRIDES) isInt = isInt || std::string(k) == key;
      // The conditional yields a double either way; for the listed keys Integer has merely made
      // sure that it is whole.
      node.overrides[key] = isInt ? Integer(*j, path + "." + key) : Number(*j, path + "." + key);
    }
    // As a node template's: every shield is scene objects of its own.
    if (auto it = node.overrides.find("MaxShields");
        it != node.overrides.end() && (it->second < 0 || it->second > Game::Node::MAX_SHIELDS))
      Fail(path + ".MaxShields", "outside 0 ... " + std::to_string(Game::Node::MAX_SHIELDS));
    s.nodes.push_back(node);
  }

  // Needs s.nodes to be complete. With three nodes, 0 to 2 pass, while 3 and -1 fail with "no node
  // 3" and "no node -1".
  auto nodeIndex = [&](const Json& j, const std::string& path) {
    int index = Integer(j, path);
    if (index < 0 || index >= int(s.nodes.size())) Fail(path, "no node " + std::to_string(index));
    return index;
  };
  const Json& edges = Array(root, "edges", false);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    std::string path = "edges[" + std::to_string(i) + "]";
    if (!edges[i].is_array() || edges[i].size() != 2) Fail(path, "expected [i, j]");
    int a = nodeIndex(edges[i][0], path + "[0]"), b = nodeIndex(edges[i][1], path + "[1]");
    // Only a self-loop is refused here; pairs are otherwise kept in the order and direction given.
    if (a == b) Fail(path, "joins a node to itself");
    s.edges.emplace_back(a, b);
  }

  const Json& orders = Array(root, "orders", false);
  for (std::size_t i = 0; i < orders.size(); ++i) {
    std::string path = "orders[" + std::to_string(i) + "]";
    const Json& o = orders[i];
    if (!o.is_object()) Fail(path, "expected an object");
    Order order;
    const Json* tick = Find(o, "tick");
    const Json* from = Find(o, "from");
    if (!tick) Fail(path + ".tick", "missing");
    if (!from) Fail(path + ".from", "missing");
    order.tick = Integer(*tick, path + ".tick");
    if (order.tick < 0) Fail(path + ".tick", "must not be negative");
    order.from = nodeIndex(*from, path + ".from");
    // Without a target, or with a null one, the order keeps the default its type gives it.
    if (const Json* to = Find(o, "to")) order.to = nodeIndex(*to, path + ".to");
    // Orders stay in the order of the document and are not sorted by tick.
    s.orders.push_back(order);
  }

  if (const Json* j = Find(root, "chargePlayerNode")) s.chargePlayerNode = Bool(*j, "chargePlayerNode");
  return s;
}

}  // namespace Ostrel::Game
