/*
 * Serves node templates from one process-wide map that fills on demand. Find answers from the map
 * first; otherwise it loads the content template, makes a single throwaway instance to read its
 * shield fields, and stores the result. Registered entries go into the same map, which is why they
 * are found before a document is looked for.
 */
#include "levels/NodeTemplates.h"

#include <stdexcept>

#include "graph/ContentTemplate.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/objects/SceneObject.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

using Framework::SceneObject;

std::map<std::string, NodeTemplate>& NodeTemplates::Loaded() {
  static std::map<std::string, NodeTemplate> loaded;
  return loaded;
}

void NodeTemplates::Register(const std::string& path, TemplateRef<Node> templ, NodeTemplateInfo info) {
  Loaded()[path] = NodeTemplate{path, std::move(templ), info};
}

void NodeTemplates::Clear() {
  Loaded().clear();
}

// A failure is not stored, so the next call with the same path tries the load again. Adding other
// paths leaves a returned pointer valid, because map entries do not move; Clear ends its life.
const NodeTemplate* NodeTemplates::Find(const std::string& path, std::string* error) {
  auto it = Loaded().find(path);
  if (it != Loaded().end()) return &it->second;

  auto fail = [&](const std::string& reason) -> const NodeTemplate* {
    if (error)
      *error = "Node template " + reason;
    else
      Framework::Log::Error("Node template " + reason);
    return nullptr;
  };
  TemplateRef<Node> templ;
  try {
    templ = LoadContentTemplate<Node>(path);
  } catch (const Framework::AssetError& e) {
    return fail(e.what());
  }
  // The shields as the template sets them, from one instance that never wakes, so the generator
  // reads them without placing anything.
  NodeTemplateInfo info;
  SceneObject* holder = SceneObject::Create("NodeTemplateInfo");
  // Must come before Instantiate: under an active holder the instance could wake.
  holder->SetActive(false);
  try {
    Node* node = templ.Instantiate(holder);
    if (std::string problem = node->FieldProblem(); !problem.empty())
      throw std::runtime_error(path + ".json: " + problem);
    info = NodeTemplateInfo{node->MaxShields, node->CurrentShields};
  } catch (const std::runtime_error& e) {
    SceneObject::Destroy(holder);
    return fail(e.what());
  }
  SceneObject::Destroy(holder);
  return &(Loaded()[path] = NodeTemplate{path, std::move(templ), info});
}

}  // namespace Ostrel::Game
