#pragma once
// Game templates read from content: JSON object templates under assets/ whose root carries a
// component of class T, with the graph's components named by their class:
//
//   {"Name": "EnergyPacket",
//    "Components": [{"$type": "EdgeRunnerSimple", "Speed": 3, "CollisionRadius": 0.12,
//                    "m_DestroyEffect": "Templates/Effects/RunnerDestroyEffect"}]}
//
//   TemplateRef<EdgeRunner> packets = LoadContentTemplate<EdgeRunner>("Templates/Packets/Energy");
//
// A template is checked when first asked for: its document is read and one instance is built
// inactive and thrown away, so a broken file is reported before play and the concrete class of its T
// (the pool key of pooled templates) is known without building more. Fields of type TemplateRef<T>
// in content templates read from an asset path the same way.

#include <string>

#include "graph/TemplateRef.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/JsonFields.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Game {

namespace Detail {

struct CheckedTemplate {
  Framework::ObjectRef<Framework::ObjectTemplate> Template;
  Framework::TypeKey Type = Framework::KeyOf<void>();
};
using ComponentFinder = Framework::Component* (*)(Framework::SceneObject& root);

// The template at `path` with the concrete class of the component `find` picks on its root;
// Framework::AssetError "<file>: <reason>" when it is missing, broken or its root has none.
CheckedTemplate CheckContentTemplate(const std::string& path, Framework::TypeKey wanted,
                                     ComponentFinder find);
// Builds an instance of a checked template under `parent`.
Framework::SceneObject* InstantiateContent(const CheckedTemplate& checked, const std::string& path,
                                           Framework::SceneObject* parent);

}  // namespace Detail

// The template at `path` (no extension) as a TemplateRef<T>; throws Framework::AssetError naming
// the file when it cannot be used.
template <class T>
TemplateRef<T> LoadContentTemplate(const std::string& path) {
  Detail::CheckedTemplate checked = Detail::CheckContentTemplate(
      path, Framework::KeyOf<T>(),
      [](Framework::SceneObject& root) -> Framework::Component* { return root.GetComponent<T>(); });
  return TemplateRef<T>(checked.Type, [checked, path](Framework::SceneObject* parent) -> T* {
    return Detail::InstantiateContent(checked, path, parent)->template GetComponent<T>();
  });
}

// A TemplateRef<T> field of a content template: the asset path of another content template.
template <class T>
void ReadJson(const Framework::Json& j, TemplateRef<T>& out, const std::string& path) {
  if (!j.is_string())
    throw Framework::JsonFieldError(path, std::string("expected a template path, found ") + j.type_name());
  try {
    out = LoadContentTemplate<T>(j.get<std::string>());
  } catch (const Framework::AssetError& e) {
    throw Framework::JsonFieldError(path, e.what());
  }
}

}  // namespace Ostrel::Game
