#pragma once
// Node templates by asset path ("Templates/Nodes/Fortress"), as levels and generator setups name
// them. A node kind is a content template (graph/ContentTemplate.h) whose root carries one of the
// node classes with its fields:
//
//   {"Name": "Fortress",
//    "Components": [{"$type": "NodeExtraShielded", "MaxShields": 6, "ShieldsPerSecond": 1.2,
//                    "EnergyTemplate": "Templates/Packets/Energy"}]}
//
// Templates are checked on first use and stay for the run. Code can register templates of its own
// under a path (tests, tools); those win over documents.

#include <map>
#include <string>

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
  // The template at `path`, or nullptr when there is none or its document is broken (the reason,
  // naming the file and the field, is in `error` when given, and logged otherwise).
  static const NodeTemplate* Find(const std::string& path, std::string* error = nullptr);
  static void Register(const std::string& path, TemplateRef<Node> templ, NodeTemplateInfo info);
  // Forgets every template (tests).
  static void Clear();

 private:
  static std::map<std::string, NodeTemplate>& Loaded();
};

}  // namespace Ostrel::Game
