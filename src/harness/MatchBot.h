#pragma once
// A simple player for headless matches: it plays through the real input path, pressing on one of
// the player's nodes, dragging to a neighbour and releasing, as a finger would. Policy: every
// decision, the frontier node with the most energy to spare attacks its weakest foreign neighbour,
// and an idle inner node feeds the neighbour nearest the frontier.

#include <vector>

#include "platform/math/Math.h"

namespace Ostrel::Framework {
class ScriptedInput;
class OrthographicCamera;
}  // namespace Ostrel::Framework

namespace Ostrel::Game {

class Graph;
class Node;

class MatchBot {
 public:
  MatchBot(Framework::ScriptedInput& input, const Framework::OrthographicCamera& camera)
      : m_Input(input), m_Camera(camera) {}

  // Called once per frame; schedules at most one stroke when the last one is done.
  void Update(const Graph& graph);
  int Strokes() const { return m_Strokes; }

 private:
  struct Order {
    Node* from = nullptr;
    Node* to = nullptr;
  };
  Order Choose(const Graph& graph) const;
  Framework::Vector2 ToScreen(Framework::Vector2 world) const;

  Framework::ScriptedInput& m_Input;
  const Framework::OrthographicCamera& m_Camera;
  long m_BusyUntil = 0;
  long m_NextDecision = 0;
  int m_Strokes = 0;
};

}  // namespace Ostrel::Game
