#include "levels/NodeTemplates.h"

#include "graph/NodeCharged.h"
#include "graph/NodeExtraShielded.h"
#include "graph/NodePowered.h"
#include "graph/NodeSimple.h"
#include "platform/AssetDatabase.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Ostrel::Game {

using Framework::Json;
using Framework::SceneObject;

namespace {

NodeTemplates::PacketResolver& Resolver() {
  static NodeTemplates::PacketResolver resolver;
  return resolver;
}

template <class T>
Node* AddNodeOf(SceneObject& object) {
  return object.AddComponent<T>();
}

using NodeMaker = Node* (*)(SceneObject&);

NodeMaker MakerOf(const std::string& className) {
  if (className == "NodeSimple") return &AddNodeOf<NodeSimple>;
  if (className == "NodeExtraShielded") return &AddNodeOf<NodeExtraShielded>;
  if (className == "NodePowered") return &AddNodeOf<NodePowered>;
  if (className == "NodeCharged") return &AddNodeOf<NodeCharged>;
  return nullptr;
}

std::string ObjectName(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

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

void NodeTemplates::SetPacketResolver(PacketResolver resolver) {
  Resolver() = std::move(resolver);
}

const NodeTemplate* NodeTemplates::Find(const std::string& path, std::string* error) {
  auto it = Loaded().find(path);
  if (it != Loaded().end()) return &it->second;

  auto fail = [&](const std::string& reason) -> const NodeTemplate* {
    if (error)
      *error = reason;
    else
      Framework::Log::Error(reason);
    return nullptr;
  };
  Json document;
  try {
    document = Framework::AssetDatabase::ReadDocument(path);
  } catch (const std::exception& e) {
    return fail(std::string("Node template ") + e.what());
  }
  if (!document.is_object()) return fail("Node template " + path + ": expected an object");
  std::string className = document.value("Class", std::string("NodeSimple"));
  NodeMaker make = MakerOf(className);
  if (!make) return fail("Node template " + path + ": unknown node class '" + className + "'");
  std::string packets = document.value("EnergyTemplate", std::string());

  // Read the fields once now, so a broken document is reported here and not at every placement.
  NodeTemplateInfo info;
  try {
    Framework::ReadFields(document, info, path);
  } catch (const Framework::JsonFieldError& e) {
    return fail("Node template " + std::string(e.what()));
  }
  std::string name = ObjectName(path);
  TemplateRef<Node> templ(Framework::KeyOf<Node>(),
                          [document, make, name, packets, path](SceneObject* parent) {
                            SceneObject* object = SceneObject::Create(name, parent);
                            Node* node = make(*object);
                            Framework::ReadFields(document, *node, path);
                            if (!packets.empty() && Resolver()) node->EnergyTemplate = Resolver()(packets);
                            return node;
                          });
  return &(Loaded()[path] = NodeTemplate{path, std::move(templ), info});
}

}  // namespace Ostrel::Game
