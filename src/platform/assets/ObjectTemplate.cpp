/*
 * Builds trees of scene objects from templates, each held as a JSON document or as a registered
 * builder function. Instantiate runs BuildInactive, which keeps a new root inactive while it is
 * filled and its deferred references are resolved, and switches the root on afterwards. A child
 * entry naming another template re-enters BuildInactive on that template, so two shared stacks
 * track the builds in progress and the references each has collected. A failed build destroys its
 * half-made root and throws.
 */
#include "platform/assets/ObjectTemplate.h"

#include <algorithm>

#include "platform/assets/AssetDatabase.h"
#include "platform/objects/ComponentRegistry.h"

namespace Ostrel::Framework {

namespace {

// One object reference read from a field, kept until the whole tree exists; assign returns false
// when the target lacks the wanted component.
struct Pending {
  std::string field, path;
  std::function<bool(SceneObject&)> assign;
};

// References deferred by the template being built, innermost last.
std::vector<std::vector<Pending>*>& ReferenceStack() {
  // Each entry points into the Build of a running BuildInactive call, so it must be popped before
  // that call ends.
  static std::vector<std::vector<Pending>*> stack;
  return stack;
}

// Templates being built, to refuse one that includes itself.
std::vector<const ObjectTemplate*>& BuildStack() {
  static std::vector<const ObjectTemplate*> stack;
  return stack;
}

std::string LastName(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The problem of a field error without its path (TemplateError names the field separately).
std::string Reason(const JsonFieldError& e) {
  // For the path "Children" and the text "Children: expected an array" this returns "expected an
  // array".
  std::string what = e.what();
  std::string prefix = e.Path() + ": ";
  return what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what;
}

}  // namespace

void Detail::TemplateReferences::Defer(const std::string& field, std::string path,
                                       std::function<bool(SceneObject&)> assign) {
  // back() needs a build in progress, so Active() must be true before this is called.
  ReferenceStack().back()->push_back({field, std::move(path), std::move(assign)});
}

bool Detail::TemplateReferences::Active() {
  return !ReferenceStack().empty();
}

struct ObjectTemplate::Build {
  std::vector<Pending> references;
};

void ObjectTemplate::Register(std::string path, Builder builder) {
  std::string name = path;
  // The lambda copies the builder on each call instead of moving it out, so the asset can be made
  // again after an unload.
  AssetDatabase::RegisterBuilt(path, [name, builder = std::move(builder)]() -> std::unique_ptr<Object> {
    auto t = std::make_unique<ObjectTemplate>();
    t->m_Path = name;
    t->m_Builder = builder;
    return t;
  });
}

ObjectTemplate* ObjectTemplate::Find(std::string_view path) {
  return AssetDatabase::Load<ObjectTemplate>(path);
}

SceneObject* ObjectTemplate::Instantiate(std::string_view path, SceneObject* parent, Scene* scene) {
  ObjectTemplate* t = Find(path);
  if (!t) throw TemplateError(std::string(path), "", "no such template");
  return t->Instantiate(parent, scene);
}

void ObjectTemplate::ReadDocument(const Json& document, const std::string& source) {
  if (!document.is_object()) throw JsonFieldError("(root)", "expected an object");
  // The document is only stored here; mistakes below its top level surface when an instance is
  // built.
  m_Document = document;
  m_Path = source.size() > 5 && source.ends_with(".json") ? source.substr(0, source.size() - 5) : source;
}

SceneObject* ObjectTemplate::Instantiate(SceneObject* parent, Scene* scene) const {
  // A root made by a builder function keeps this true; a document can turn it off with "Active".
  bool active = true;
  SceneObject* root = BuildInactive(parent, scene, active);
  root->SetActive(active);
  return root;
}

SceneObject* ObjectTemplate::BuildInactive(SceneObject* parent, Scene* scene, bool& active) const {
  auto& building = BuildStack();
  // Comparing addresses works because the database returns one object per path. If A includes B
  // and B includes A, the stack holds A, B when A comes up again, and the build is refused. Two
  // sibling instances of B pass, as the first is popped before the second starts.
  if (std::find(building.begin(), building.end(), this) != building.end())
    throw TemplateError(m_Path, "", "it contains an instance of itself");
  building.push_back(this);
  Build build;
  ReferenceStack().push_back(&build.references);
  SceneObject* root = SceneObject::Create(Name().empty() ? LastName(m_Path) : Name(), parent, scene);
  root->SetActive(false);
  auto done = [&] {
    ReferenceStack().pop_back();
    building.pop_back();
  };
  try {
    if (m_Builder) {
      m_Builder(*root);
    } else {
      BuildNode(m_Document, *root, build, "", true);
      if (auto it = m_Document.find("Active"); it != m_Document.end()) ReadJson(*it, active, "Active");
    }
    // Resolved after the whole tree is built, so a field may point at an object listed later in
    // the document. An empty path or "." means the root itself.
    for (const Pending& p : build.references) {
      SceneObject* target = p.path.empty() || p.path == "." ? root : root->FindChild(p.path);
      if (!target) throw TemplateError(m_Path, p.field, "no object at '" + p.path + "'");
      if (!p.assign(*target))
        throw TemplateError(m_Path, p.field,
                            "the object at '" + p.path + "' has no component of the field's type");
    }
  } catch (const JsonFieldError& e) {
    // A field error leaves as a TemplateError carrying this template's path; the handler below
    // rethrows everything else as it came.
    done();
    SceneObject::Destroy(root);
    throw TemplateError(m_Path, e.Path(), Reason(e));
  } catch (...) {
    done();
    SceneObject::Destroy(root);
    throw;
  }
  done();
  return root;
}

void ObjectTemplate::BuildNode(const Json& node, SceneObject& object, Build& build, const std::string& at,
                               bool isRoot) const {
  if (!node.is_object()) throw JsonFieldError(at.empty() ? "(root)" : at, "expected an object");
  auto field = [&](const char* name) { return at.empty() ? std::string(name) : at + "." + name; };
  if (auto it = node.find("Name"); it != node.end()) {
    std::string name;
    ReadJson(*it, name, field("Name"));
    object.SetName(name);
  }
  // Reading starts from the current transform, so missing keys keep it and an override can move a
  // nested instance without resetting its rotation or scale. Over a position of (1, 2, 3), {"x":
  // 5} gives (5, 2, 3), while [5, 6] gives (5, 6, 0).
  Vector3 position = object.LocalPosition(), scale = object.LocalScale();
  float rotation = object.LocalRotation();
  if (auto it = node.find("Position"); it != node.end()) ReadJson(*it, position, field("Position"));
  if (auto it = node.find("Rotation"); it != node.end()) ReadJson(*it, rotation, field("Rotation"));
  if (auto it = node.find("Scale"); it != node.end()) ReadJson(*it, scale, field("Scale"));
  object.SetLocalPosition(position);
  object.SetLocalRotation(rotation);
  object.SetLocalScale(scale);
  // The root's "Active" is left to BuildInactive, which hands it to its caller; applying it here
  // could switch the tree on before it is complete.
  if (!isRoot) {
    bool active = object.ActiveSelf();
    if (auto it = node.find("Active"); it != node.end()) ReadJson(*it, active, field("Active"));
    object.SetActive(active);
  }
  if (auto it = node.find("Components"); it != node.end())
    ApplyComponents(*it, object, field("Components"), false);
  if (auto it = node.find("Children"); it != node.end()) BuildChildren(*it, object, build, field("Children"));
}

void ObjectTemplate::ApplyComponents(const Json& list, SceneObject& object, const std::string& at,
                                     bool overrideExisting) const {
  if (!list.is_array()) throw JsonFieldError(at, "expected an array");
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string entryPath = at + "[" + std::to_string(i) + "]";
    const Json& entry = list[i];
    if (!entry.is_object()) throw JsonFieldError(entryPath, "expected an object");
    auto typeName = entry.find("$type");
    if (typeName == entry.end() || !typeName->is_string())
      throw JsonFieldError(entryPath + ".$type", "expected a component type name");
    const ComponentType* type = ComponentRegistry::Find(typeName->get<std::string>());
    if (!type)
      throw JsonFieldError(entryPath + ".$type",
                           "unknown component type '" + typeName->get<std::string>() + "'");
    Component* component = nullptr;
    // An override updates the first live component of the type and adds one only when none
    // matches, so two override entries of one type land on the same component.
    if (overrideExisting) {
      for (auto& c : object.Components())
        if (!c->IsDestroying() && type->Matches(*c)) {
          component = c.get();
          break;
        }
    }
    if (!component) component = type->Add(object);
    if (auto enabled = entry.find("Enabled"); enabled != entry.end()) {
      bool on = true;
      ReadJson(*enabled, on, entryPath + ".Enabled");
      component->SetEnabled(on);
    }
    type->Read(entry, *component, entryPath);
  }
}

void ObjectTemplate::BuildChildren(const Json& list, SceneObject& object, Build& build,
                                   const std::string& at) const {
  if (!list.is_array()) throw JsonFieldError(at, "expected an array");
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string childPath = at + "[" + std::to_string(i) + "]";
    const Json& entry = list[i];
    if (!entry.is_object()) throw JsonFieldError(childPath, "expected an object");
    auto nested = entry.find("Template");
    if (nested == entry.end()) {
      BuildNode(entry, *SceneObject::Create("Object", &object), build, childPath, false);
      continue;
    }
    if (!nested->is_string()) throw JsonFieldError(childPath + ".Template", "expected a template path");
    ObjectTemplate* t = Find(nested->get<std::string>());
    if (!t) throw JsonFieldError(childPath + ".Template", "no template '" + nested->get<std::string>() + "'");
    bool active = true;
    // The nested template resolves its own references against its own root before returning;
    // references read from the overrides below belong to the enclosing template and are looked up
    // from its root.
    SceneObject* instance = t->BuildInactive(&object, nullptr, active);
    instance->SetActive(active);
    // The overrides: everything but the children reads as on a plain node, components update in place.
    Json overrides = entry;
    overrides.erase("Template");
    // Components are taken out because BuildNode would add second copies instead of updating those
    // the nested template made.
    Json components = overrides.contains("Components") ? overrides["Components"] : Json();
    overrides.erase("Components");
    BuildNode(overrides, *instance, build, childPath, false);
    if (!components.is_null()) ApplyComponents(components, *instance, childPath + ".Components", true);
  }
}

}  // namespace Ostrel::Framework
