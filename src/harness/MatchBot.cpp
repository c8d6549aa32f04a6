#include "harness/MatchBot.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <unordered_map>

#include "graph/AgentSettings.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/loop/Application.h"
#include "platform/loop/Time.h"
#include "platform/render/OrthographicCamera.h"

namespace Ostrel::Game {

namespace {

constexpr long kFramesBetweenDecisions = 20;

bool IsPlayer(const Node& node) {
  const AgentSettings* settings = node.AgentID.GetSettings();
  return settings && settings->ControlledByPlayer;
}

float Strength(const Node& node) {
  return node.Energy + node.ShieldEnergyAbsorbtion * float(node.CurrentShields);
}

}  // namespace

Framework::Vector2 MatchBot::ToScreen(Framework::Vector2 world) const {
  return m_Camera.WorldToScreenPoint({world.x, world.y, 0}, Framework::Application::ScreenSize());
}

MatchBot::Order MatchBot::Choose(const Graph& graph) const {
  // Distance of every player node from the frontier, counted in edges through player nodes.
  std::unordered_map<const Node*, int> depth;
  std::deque<const Node*> queue;
  for (const Node* node : graph.Nodes()) {
    if (!IsPlayer(*node)) continue;
    for (const Node* n : node->Neighbors())
      if (!IsPlayer(*n)) {
        depth[node] = 0;
        queue.push_back(node);
        break;
      }
  }
  while (!queue.empty()) {
    const Node* node = queue.front();
    queue.pop_front();
    for (const Node* n : node->Neighbors())
      if (IsPlayer(*n) && !depth.count(n)) {
        depth[n] = depth[node] + 1;
        queue.push_back(n);
      }
  }

  // How well each frontier node could attack on its own: its energy over its weakest foreign neighbour.
  std::unordered_map<const Node*, float> reach;
  for (const auto& [node, d] : depth) {
    if (d != 0) continue;
    float bestReach = -1e9f;
    for (const Node* n : node->Neighbors())
      if (!IsPlayer(*n)) bestReach = std::max(bestReach, node->Energy - Strength(*n));
    reach[node] = bestReach;
  }

  Order best;
  float bestMargin = -1e9f;
  for (Node* node : graph.Nodes()) {
    if (!IsPlayer(*node) || !depth.count(node)) continue;
    if (depth[node] == 0) {
      // A frontier node that cannot win its fights alone feeds a neighbour that can do better, while
      // that one can still take energy: above its overdrive most of what it is fed is damped away.
      if (reach[node] < 0) {
        Node* helper = nullptr;
        for (Node* n : node->Neighbors())
          if (IsPlayer(*n) && reach.count(n) && reach[n] > reach[node] + 10 &&
              n->Energy < n->OverdriveEnergy && (!helper || reach[n] > reach[helper]))
            helper = n;
        if (helper) {
          if (node->AttackNode() != helper && bestMargin < 1e7f) {
            best = {node, helper};
            bestMargin = 1e7f;
          }
          continue;
        }
      }
      for (Node* n : node->Neighbors()) {
        if (IsPlayer(*n)) continue;
        float margin = node->Energy - Strength(*n);
        if (node->AttackNode() == n) continue;
        // A hopeless attack only bleeds energy; wait until the node reaches its overdrive.
        if (margin < -20 && node->Energy < node->OverdriveEnergy) continue;
        // Keep attacking what is under way unless something clearly better appears.
        if (node->AttackNode() && !IsPlayer(*node->AttackNode()) &&
            margin < Strength(*node->AttackNode()) * 0.5f)
          continue;
        if (margin > bestMargin) {
          bestMargin = margin;
          best = {node, n};
        }
      }
    } else if (!node->AttackNode()) {
      // An inner node without an order feeds a neighbour one step nearer the frontier.
      for (Node* n : node->Neighbors())
        if (IsPlayer(*n) && depth.count(n) && depth[n] < depth[node] && bestMargin < 1e8f) {
          best = {node, n};
          bestMargin = 1e8f;  // feeding always goes first: it costs nothing
          break;
        }
    }
  }
  return best;
}

void MatchBot::Update(const Graph& graph) {
  long frame = Framework::Time::FrameCount();
  if (frame < m_BusyUntil || frame < m_NextDecision) return;
  m_NextDecision = frame + kFramesBetweenDecisions;
  Order order = Choose(graph);
  if (!order.from) return;
  Framework::Vector2 from = ToScreen(order.from->Position());
  Framework::Vector2 to = ToScreen(order.to->Position());
  m_BusyUntil = m_Input.Drag(frame + 1, from, to, 6) + 1;
  ++m_Strokes;
}

}  // namespace Ostrel::Game
