#pragma once
// Base of everything that belongs to a graph (nodes and edges). GraphItem<> is the untyped base,
// GraphItem<T> the typed one (Node derives from GraphItem<Node>, Edge from GraphItem<Edge>).

#include "platform/objects/Component.h"

namespace Ostrel::Game {

class Graph;

template <class T = void>
class GraphItem;

template <>
class GraphItem<void> : public Framework::Component {
  OSTREL_KEYS(GraphItem, Framework::Component)

 public:
  // The owning graph; written by the item itself.
  Game::Graph* Graph = nullptr;

  // Looks for a Graph on this item's object or its ancestors (a level-authoring aid; the game does
  // not call it). Writes it, or null, and returns whether one was found.
  bool GetGraph(Game::Graph*& graph) const;
};

template <class T>
class GraphItem : public GraphItem<> {
  OSTREL_KEYS(GraphItem, GraphItem<>)
};

}  // namespace Ostrel::Game
