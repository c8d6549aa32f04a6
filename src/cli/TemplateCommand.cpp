/*
 * Turns a template into a live object tree and prints two views of it: the hierarchy, indented by
 * depth, and the renderers in the order DrawOrder lists them. RunTemplateCommand registers the
 * graph components before it instantiates the template, and resets the scene on success and on a
 * template error alike. Both views name components through TypeNameOf, which depends on the
 * component registry.
 */
#include "cli/TemplateCommand.h"

#include <cstdio>
#include <string>
#include <typeinfo>

#include "graph/GraphComponents.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/objects/ComponentRegistry.h"
#include "platform/objects/Scene.h"
#include "platform/render/DrawOrder.h"
#include "platform/text/Format.h"

namespace Ostrel::Game {

using namespace Ostrel::Framework;

namespace {

std::string TypeNameOf(const Component& component) {
  const ComponentType* type = ComponentRegistry::Find(TypeKey(typeid(component)));
  return type ? type->Name : "(unregistered)";
}

// Climbs to the root and joins the names on the way back: Icon under Body under Root gives
// Root/Body/Icon. An object without a parent ends the climb as well.
std::string PathOf(const SceneObject& object, const SceneObject& root) {
  if (&object == &root || !object.Parent()) return object.Name();
  return PathOf(*object.Parent(), root) + "/" + object.Name();
}

void PrintTree(const SceneObject& object, int depth) {
  Vector3 p = object.LocalPosition();
  // Each level indents by two spaces, and the position is relative to the parent, not to the root.
  std::string line = std::string(std::size_t(depth) * 2, ' ') + object.Name() +
                     Format("  ({0}, {1})", p.x, p.y) + (object.ActiveSelf() ? "" : "  inactive");
  std::string components;
  for (const auto& c : object.Components())
    components += (components.empty() ? "  " : ", ") + TypeNameOf(*c) + (c->Enabled() ? "" : " (disabled)");
  std::printf("%s%s\n", line.c_str(), components.c_str());
  for (std::size_t i = 0; i < object.ChildCount(); ++i) PrintTree(*object.GetChild(i), depth + 1);
}

}  // namespace

int RunTemplateCommand(CliArgs& args) {
  std::vector<std::string> paths = args.Positional();
  args.RejectUnknown();
  if (paths.size() != 1) throw UsageError("expected one template PATH");
  RegisterGraphComponents();
  SceneObject* root = nullptr;
  try {
    root = ObjectTemplate::Instantiate(paths.front(), nullptr);
  } catch (const TemplateError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    SceneManager::Reset();
    return 1;
  }
  PrintTree(*root, 0);
  std::printf("draw order:\n");
  int index = 0;
  for (Renderer* r : DrawOrder::List())
    std::printf("  %d. %s  %s  layer %d order %d\n", ++index, PathOf(r->GetSceneObject(), *root).c_str(),
                TypeNameOf(*r).c_str(), r->SortingLayer, r->SortingOrder);
  SceneManager::Reset();
  return 0;
}

}  // namespace Ostrel::Game
