#pragma once
// A template of a SceneObject tree, instantiated under a parent: content templates are JSON documents
// (node kinds, packets, effects, levels), screen layouts are C++ builders registered under a path.
// Both are assets and load through the asset database by path.
//
// A JSON template is one object node:
//
//   {
//     "Name": "Node", "Active": true, "Position": [0, 0], "Rotation": 0, "Scale": [1, 1, 1],
//     "Components": [
//       {"$type": "DiscRenderer", "Radius": 0.5},
//       {"$type": "NodeSimple", "Enabled": true, "EnergyTemplate": "Templates/Energy", "m_Ring": "Look/Ring"}
//     ],
//     "Children": [
//       {"Name": "Look", "Children": [{"Name": "Ring"}]},
//       {"Template": "Templates/Shield", "Name": "Shield", "Position": [0, 1],
//        "Components": [{"$type": "SpriteRenderer", "Additive": true}]}
//     ]
//   }
//
// Every key is optional. "$type" names a type of the ComponentRegistry (as it names a record type in
// a data document); the rest of a component entry are its fields. A child with "Template" is an instance of
// that template; its other keys override the instance: name, active flag and transform, and for each
// component entry the first component of that type on the instance's root (added when there is none); its
// "Children" are added. Object references (ObjectRef<T> fields) are paths from the root of the template that
// holds the entry ("" is the root) and are wired after the whole tree exists.
//
// The tree is built inactive, every field set, then activated, so Awake and OnEnable see a complete
// instance. A template that cannot be built throws TemplateError naming the template and the field;
// nothing of the failed instance stays active.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/JsonFields.h"
#include "platform/assets/TemplateError.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

class ObjectTemplate final : public DataAsset {
  OSTREL_KEYS(ObjectTemplate, DataAsset)

 public:
  // Fills the root of an instance (inactive while it runs) with components and children.
  using Builder = std::function<void(SceneObject& root)>;

  // Registers a code-built template under an asset path; its root is named after the path's last name.
  static void Register(std::string path, Builder builder);
  // The template at an asset path (JSON or code-built); nullptr when there is none.
  static ObjectTemplate* Find(std::string_view path);
  // Instantiates the template at `path`; TemplateError when there is none.
  static SceneObject* Instantiate(std::string_view path, SceneObject* parent, Scene* scene = nullptr);

  // A new instance under `parent` (or as a root of `scene`, the active scene when both are null).
  SceneObject* Instantiate(SceneObject* parent, Scene* scene = nullptr) const;
  // The asset path this template was loaded or registered under.
  const std::string& Path() const { return m_Path; }

  // Asset loading: keeps the document, checked when instantiated.
  void ReadDocument(const Json& document, const std::string& source);

 private:
  struct Build;
  SceneObject* BuildInactive(SceneObject* parent, Scene* scene, bool& active) const;
  void BuildNode(const Json& node, SceneObject& object, Build& build, const std::string& at,
                 bool isRoot) const;
  void ApplyComponents(const Json& list, SceneObject& object, const std::string& at,
                       bool overrideExisting) const;
  void BuildChildren(const Json& list, SceneObject& object, Build& build, const std::string& at) const;

  std::string m_Path;
  Json m_Document;
  Builder m_Builder;
};

namespace Detail {

// The instantiation in progress: object references read during it are wired when it ends.
class TemplateReferences {
 public:
  // `assign` stores the target in the field; false when the target does not fit (no such component).
  static void Defer(const std::string& field, std::string path, std::function<bool(SceneObject&)> assign);
  static bool Active();
};

}  // namespace Detail

}  // namespace Ostrel::Framework
