#include "graph/ContentTemplate.h"

#include <map>
#include <typeinfo>
#include <utility>

#include "graph/GraphComponents.h"
#include "graph/TemplateCache.h"
#include "platform/assets/TemplateError.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

std::string FileOf(const std::string& path) {
  return path.ends_with(".json") ? path : path + ".json";
}

// The reason of a template error without the template's name, which the file name already gives.
std::string ReasonOf(const TemplateError& e, const std::string& templatePath) {
  std::string what = e.what();
  if (e.Template() != templatePath) return what;
  std::string prefix = "Template '" + templatePath + "': ";
  return what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what;
}

// Checked templates by path and wanted class, valid while the asset stays loaded.
std::map<std::pair<std::string, TypeKey>, Detail::CheckedTemplate>& Checked() {
  static std::map<std::pair<std::string, TypeKey>, Detail::CheckedTemplate> checked;
  return checked;
}

}  // namespace

Detail::CheckedTemplate Detail::CheckContentTemplate(const std::string& path, TypeKey wanted,
                                                     ComponentFinder find) {
  RegisterGraphComponents();
  auto key = std::make_pair(path, wanted);
  if (auto it = Checked().find(key); it != Checked().end() && it->second.Template) return it->second;

  std::string file = FileOf(path);
  // Read here first, so a missing or malformed file is reported with its reason.
  Json document = AssetDatabase::ReadDocument(path);
  if (!document.is_object()) throw AssetError(file + ": expected an object template");
  if (document.contains("$type"))
    throw AssetError(file + ": an object template names its components' \"$type\", not its own");
  ObjectTemplate* templ = ObjectTemplate::Find(path);
  if (!templ) throw AssetError(file + ": could not be read as an object template");

  // One instance under an inactive holder: every field and reference is read, no component wakes.
  SceneObject* holder = SceneObject::Create("TemplateCheck");
  holder->SetActive(false);
  TypeKey type = KeyOf<void>();
  try {
    Component* component = find(*templ->Instantiate(holder));
    if (component) type = TypeKey(typeid(*component));
  } catch (const TemplateError& e) {
    SceneObject::Destroy(holder);
    throw AssetError(file + ": " + ReasonOf(e, templ->Path()));
  } catch (...) {
    SceneObject::Destroy(holder);
    throw;
  }
  SceneObject::Destroy(holder);
  if (type == KeyOf<void>()) throw AssetError(file + ": its root has no " + ClassName(wanted) + " component");
  return Checked()[key] = CheckedTemplate{templ, type};
}

SceneObject* Detail::InstantiateContent(const CheckedTemplate& checked, const std::string& path,
                                        SceneObject* parent) {
  ObjectTemplate* templ = checked.Template.Get();
  // Content unloaded since the check (tests, reloads) loads again under the same path.
  if (!templ) templ = ObjectTemplate::Find(path);
  if (!templ) throw AssetError(FileOf(path) + ": the template is no longer available");
  return templ->Instantiate(parent);
}

}  // namespace Ostrel::Game
