#pragma once
// Node templates by asset path ("Templates/Nodes/Fortress"), as levels and generator setups name
// them. A template document names the node class and sets the node's tunable fields:
//
//   {"Class": "NodeExtraShielded", "MaxShields": 6, "ShieldsPerSecond": 1.2, "EnergyTemplate": "..."}
//
// Documents load from the asset database on first use and stay for the run. Code can register
// templates of its own under a path (tests, tools); those win over documents.

#include <functional>
#include <map>
#include <string>

#include "graph/EdgeRunner.h"
#include "graph/Node.h"
#include "graph/TemplateRef.h"
#include "levels/LevelGenerator.h"

namespace Ostrel::Game {

struct NodeTemplate {
  std::string Path;
  TemplateRef<Node> Template;
  // The authored shields, read before anything is placed.
  NodeTemplateInfo Info;
};

class NodeTemplates {
 public:
  // The template at `path`, or nullptr when there is none or its document is broken (the reason is
  // in `error` when given, and logged otherwise).
  static const NodeTemplate* Find(const std::string& path, std::string* error = nullptr);
  static void Register(const std::string& path, TemplateRef<Node> templ, NodeTemplateInfo info);
  // Forgets every template (tests).
  static void Clear();

  // Turns a document's "EnergyTemplate" text into the packet template; without a resolver nodes get
  // none (the match-play wiring installs it).
  using PacketResolver = std::function<TemplateRef<EdgeRunner>(const std::string& path)>;
  static void SetPacketResolver(PacketResolver resolver);

 private:
  static std::map<std::string, NodeTemplate>& Loaded();
};

}  // namespace Ostrel::Game
