#pragma once
// Fields of components and records that point at templates and at objects of a template.
//
//   TemplateRef<EnergyPacket> EnergyTemplate;   // JSON: "Templates/Energy" (an asset path) or null
//   ObjectRef<SceneObject> m_NodesRoot;          // JSON: "Graph/Nodes" (a path in the same template)
//   ObjectRef<Button> m_PlayButton;              // the Button on the object at that path
//   LineRenderer* m_Line;                        // a plain pointer into the same instance reads alike
//
// A TemplateRef loads its template when the field is read (settings documents may hold them too); a
// path with no template is an error naming the field. An object reference reads only while a
// template is instantiated: the path is taken from the root of the template holding the field ("" is
// the root itself) and resolved after the whole instance is built; a missing object, or one without
// a component of the field's type, is an error naming the field. Plain pointers suit fields that only
// point inside their own instance (which goes as one tree), as editor-set parts do.

#include <string>
#include <type_traits>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/JsonFields.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {

template <class T = SceneObject>
class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(ObjectTemplate* t) : m_Template(t) {}  // NOLINT: reads like a pointer

  ObjectTemplate* Get() const { return m_Template.Get(); }
  explicit operator bool() const { return static_cast<bool>(m_Template); }

  // A new instance under `parent`: its root object, or the T on its root. TemplateError when unset
  // or when the root has no T (the instance is then destroyed).
  T* Instantiate(SceneObject* parent, Scene* scene = nullptr) const {
    ObjectTemplate* t = Get();
    if (!t) throw TemplateError("(none)", "", "the template reference is not set");
    SceneObject* root = t->Instantiate(parent, scene);
    if constexpr (std::is_same_v<T, SceneObject>) {
      return root;
    } else {
      if (T* component = root->GetComponent<T>()) return component;
      SceneObject::Destroy(root);
      throw TemplateError(t->Path(), "", "its root has no component of the wanted type");
    }
  }

 private:
  ObjectRef<ObjectTemplate> m_Template;
};

template <class T>
void ReadJson(const Json& j, TemplateRef<T>& out, const std::string& path) {
  if (!j.is_string())
    throw JsonFieldError(path, std::string("expected a template path, found ") + j.type_name());
  std::string target = j.get<std::string>();
  ObjectTemplate* t = ObjectTemplate::Find(target);
  if (!t) throw JsonFieldError(path, "no template '" + target + "'");
  out = TemplateRef<T>(t);
}

template <class T>
void WriteJson(Json& j, const TemplateRef<T>& ref) {
  if (ObjectTemplate* t = ref.Get())
    j = t->Path();
  else
    j = nullptr;
}

namespace Detail {

// A part of the template being instantiated, named by its path; `out` (a plain pointer or an
// ObjectRef) is set once the whole tree exists.
template <class T, class Out>
void ReadPartReference(const Json& j, Out& out, const std::string& path) {
  if (!j.is_string())
    throw JsonFieldError(path, std::string("expected an object path, found ") + j.type_name());
  if (!TemplateReferences::Active())
    throw JsonFieldError(path, "object references are read only while a template is instantiated");
  TemplateReferences::Defer(path, j.get<std::string>(), [&out](SceneObject& object) {
    T* found = nullptr;
    if constexpr (std::is_same_v<T, SceneObject>)
      found = &object;
    else
      found = object.GetComponent<T>();
    out = found;
    return found != nullptr;
  });
}

}  // namespace Detail

template <class T>
requires std::is_base_of_v<SceneObject, T> || std::is_base_of_v<Component, T>
void ReadJson(const Json& j, ObjectRef<T>& out, const std::string& path) {
  Detail::ReadPartReference<T>(j, out, path);
}

template <class T>
requires std::is_base_of_v<SceneObject, T> || std::is_base_of_v<Component, T>
void ReadJson(const Json& j, T*& out, const std::string& path) {
  Detail::ReadPartReference<T>(j, out, path);
}

}  // namespace Ostrel::Framework
