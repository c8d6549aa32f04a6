/*
 * Builds scene objects from templates and checks the resulting tree, its components and its
 * references. Two components registered by name give the JSON something to fill: plain values,
 * references to objects and components, a list of references and a reference to another template.
 * Instantiate builds nested templates and their overrides, resolves reference paths to objects and
 * then wakes what is active. A template can also be a registered function, which is reached
 * through the same call. Failures arrive as TemplateError and leave nothing under the parent.
 */
#include <gtest/gtest.h>

#include "TempAssets.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateRef.h"
#include "platform/objects/ComponentRegistry.h"
#include "platform/objects/Scene.h"

using namespace Ostrel::Framework;

namespace {

// Value shows where an instance got its data: 1 is the default here, while the templates and the
// builder function below set other numbers. The awoken flag shows whether Awake has run, which
// depends on the object being active.
class Probe : public Component {
 public:
  int Value = 1;
  ObjectRef<SceneObject> m_Inner;
  bool awoken = false;
  template <class V>
  void VisitFields(V& v) {
    v("Value", Value);
    v("m_Inner", m_Inner);
  }

 protected:
  void Awake() override { awoken = true; }
};

class Holder : public Component {
 public:
  TemplateRef<Probe> EnergyTemplate;
  ObjectRef<SceneObject> m_NodesRoot;
  ObjectRef<Probe> m_Target;
  std::vector<ObjectRef<SceneObject>> m_All;
  bool wiredAtAwake = false;
  template <class V>
  void VisitFields(V& v) {
    v("EnergyTemplate", EnergyTemplate);
    v("m_NodesRoot", m_NodesRoot);
    v("m_Target", m_Target);
    v("m_All", m_All);
  }

 protected:
  // Looks at the wiring at the moment Awake runs. The 9 comes from the override in Node.json, not
  // from Ring's 3, so a true result means that overrides as well as references were in place by
  // then.
  void Awake() override { wiredAtAwake = m_NodesRoot && m_Target && m_Target->Value == 9; }
};

// Read directly with ReadFields and not as part of a template, so its reference has no object tree
// to be looked up in.
struct Loose {
  ObjectRef<SceneObject> Target;
  template <class V>
  void VisitFields(V& v) {
    v("Target", Target);
  }
};

class TemplateTest : public ::testing::Test {
 protected:
  // The $type strings in the JSON are looked up by these names, so both must be registered before
  // a test instantiates anything.
  void SetUp() override {
    ComponentRegistry::Register<Probe>("Probe");
    ComponentRegistry::Register<Holder>("Holder");
  }
  void TearDown() override { SceneManager::Reset(); }
  TempAssets assets;
};

TEST_F(TemplateTest, NestedChildrenTemplatesOverridesAndReferences) {
  // With no Name given, the object is called after the last part of its path, "Energy".
  assets.Write("Templates/Energy.json", R"({"Components": [{"$type": "Probe", "Value": 5}]})");
  assets.Write("Templates/Ring.json", R"({
    "Name": "Ring", "Scale": [2, 2, 1],
    "Components": [{"$type": "Probe", "Value": 3, "m_Inner": "Inner"}],
    "Children": [{"Name": "Inner", "Components": [{"$type": "Probe"}]}]
  })");
  // The reference paths start at the node itself, which is both the template's root and the object
  // with the Holder; an empty path means that object. "Big" is the name given by the override, so
  // the nested Ring has to be found under its new name. The last child overrides nothing and
  // serves as the comparison.
  assets.Write("Templates/Node.json", R"({
    "Name": "Node", "Position": [1, 2],
    "Components": [{"$type": "Holder", "EnergyTemplate": "Templates/Energy", "m_NodesRoot": "Graph/Nodes",
                    "m_Target": "Big", "m_All": ["", "Graph", "Big/Inner"]}],
    "Children": [
      {"Name": "Graph", "Children": [{"Name": "Nodes", "Active": false, "Rotation": 90}]},
      {"Template": "Templates/Ring", "Name": "Big", "Position": [0, 3],
       "Components": [{"$type": "Probe", "Value": 9}, {"$type": "Holder", "Enabled": false}]},
      {"Template": "Templates/Ring"}
    ]
  })");
  SceneObject* parent = SceneObject::Create("Level");
  SceneObject* node = ObjectTemplate::Instantiate("Templates/Node", parent);

  ASSERT_EQ(node->Parent(), parent);
  EXPECT_EQ(node->Name(), "Node");
  // Two numbers are enough for a position; z stays 0.
  EXPECT_EQ(node->LocalPosition(), Vector3(1, 2, 0));
  ASSERT_EQ(node->ChildCount(), 3u);
  EXPECT_EQ(node->GetChild(0)->Name(), "Graph");
  SceneObject* nodes = node->FindChild("Graph/Nodes");
  ASSERT_NE(nodes, nullptr);
  EXPECT_FALSE(nodes->ActiveSelf());
  EXPECT_EQ(nodes->LocalRotation(), 90);

  // The overridden instance: its own name, transform override, template scale, component updated in
  // place, and a component the template did not have.
  SceneObject* big = node->GetChild(1);
  EXPECT_EQ(big->Name(), "Big");
  EXPECT_EQ(big->LocalPosition(), Vector3(0, 3, 0));
  EXPECT_EQ(big->LocalScale(), Vector3(2, 2, 1));
  ASSERT_EQ(big->GetComponents<Probe>().size(), 1u);
  EXPECT_EQ(big->GetComponent<Probe>()->Value, 9);
  ASSERT_NE(big->GetComponent<Holder>(), nullptr);
  EXPECT_FALSE(big->GetComponent<Holder>()->Enabled());
  // The plain instance keeps the template's values; its inner reference is its own child.
  SceneObject* plain = node->GetChild(2);
  EXPECT_EQ(plain->Name(), "Ring");
  EXPECT_EQ(plain->GetComponent<Probe>()->Value, 3);
  EXPECT_EQ(plain->GetComponent<Probe>()->m_Inner.Get(), plain->FindChild("Inner"));
  // The path "Inner" was written in Ring.json, yet it leads to this instance's own child and not
  // to the plain instance's.
  EXPECT_EQ(big->GetComponent<Probe>()->m_Inner.Get(), big->FindChild("Inner"));

  auto* holder = node->GetComponent<Holder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->m_NodesRoot.Get(), nodes);
  EXPECT_EQ(holder->m_Target.Get(), big->GetComponent<Probe>());
  ASSERT_EQ(holder->m_All.size(), 3u);
  EXPECT_EQ(holder->m_All[0].Get(), node);
  EXPECT_EQ(holder->m_All[1].Get(), node->GetChild(0));
  // This object comes from Ring.json, so the nested template must be built before the outer
  // template's paths are resolved.
  EXPECT_EQ(holder->m_All[2].Get(), big->FindChild("Inner"));
  // Awake ran once everything was wired, on active objects only.
  EXPECT_TRUE(holder->wiredAtAwake);
  EXPECT_TRUE(big->GetComponent<Probe>()->awoken);

  // A template reference makes new instances and hands out the wanted component.
  Probe* energy = holder->EnergyTemplate.Instantiate(nodes);
  ASSERT_NE(energy, nullptr);
  EXPECT_EQ(energy->Value, 5);
  EXPECT_EQ(energy->GetSceneObject().Parent(), nodes);
  EXPECT_FALSE(energy->awoken);  // under an inactive object
  EXPECT_EQ(energy->GetSceneObject().Name(), "Energy");
}

TEST_F(TemplateTest, ErrorsNameTheTemplateAndTheField) {
  assets.Write("Templates/Ok.json", R"({"Components": [{"$type": "Probe"}]})");
  assets.Write("Templates/UnknownType.json", R"({"Components": [{"$type": "Nope"}]})");
  assets.Write("Templates/WrongKind.json",
               R"({"Children": [{"Components": [{"$type": "Probe", "Value": "x"}]}]})");
  assets.Write("Templates/NoObject.json",
               R"({"Components": [{"$type": "Holder", "m_NodesRoot": "Missing/Path"}]})");
  assets.Write("Templates/NoComponent.json", R"({"Components": [{"$type": "Holder", "m_Target": ""}]})");
  assets.Write("Templates/NoTemplate.json",
               R"({"Components": [{"$type": "Holder", "EnergyTemplate": "Gone"}]})");
  // The first child is valid, so there is something that could be left behind when the second one
  // fails.
  assets.Write("Templates/Self.json",
               R"({"Children": [{"Template": "Templates/Ok"}, {"Template": "Templates/Self"}]})");
  assets.Write("Templates/BadChild.json", R"({"Children": [{"Template": "Templates/UnknownType"}]})");
  // BadChild shows that the message names the template holding the bad entry, not the one asked
  // for, with the field's path counted from that template. NoComponent differs from NoObject in
  // that the empty path does find an object, the root, but that object has no Probe. NoTemplate
  // fails on a field's value, so its message includes the field, while Absent fails on the
  // requested path itself.
  struct Case {
    const char* path;
    const char* message;
  } cases[] = {
      {"Templates/UnknownType",
       "Template 'Templates/UnknownType': Components[0].$type: unknown component type 'Nope'"},
      {"Templates/WrongKind",
       "Template 'Templates/WrongKind': Children[0].Components[0].Value: expected an integer, found string"},
      {"Templates/NoObject",
       "Template 'Templates/NoObject': Components[0].m_NodesRoot: no object at 'Missing/Path'"},
      {"Templates/NoComponent",
       "Template 'Templates/NoComponent': Components[0].m_Target: the object at '' has no component of the "
       "field's "
       "type"},
      {"Templates/NoTemplate",
       "Template 'Templates/NoTemplate': Components[0].EnergyTemplate: no template 'Gone'"},
      {"Templates/Self", "Template 'Templates/Self': it contains an instance of itself"},
      {"Templates/BadChild",
       "Template 'Templates/UnknownType': Components[0].$type: unknown component type 'Nope'"},
      {"Templates/Absent", "Template 'Templates/Absent': no such template"},
  };
  SceneObject* parent = SceneObject::Create("Parent");
  for (const Case& c : cases) {
    try {
      ObjectTemplate::Instantiate(c.path, parent);
      ADD_FAILURE() << c.path << " built";
    } catch (const TemplateError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // The parent is shared by all cases, so checking it after each one ties a leftover to the
    // template that caused it.
    EXPECT_EQ(parent->ChildCount(), 0u) << c.path << " left part of an instance";
  }
  // Object references only make sense inside a template.
  Loose loose;
  EXPECT_THROW(ReadFields(ParseJson(R"({"Target": "a"})", "loose"), loose), JsonFieldError);
}

TEST_F(TemplateTest, CodeBuiltTemplatesLoadThroughTheSamePath) {
  int built = 0;
  // The builder gets a root that already exists and only fills it. Its name comes from the path,
  // which is why "Menu" is expected below although no code here sets it.
  ObjectTemplate::Register("Screens/Menu", [&built](SceneObject& root) {
    ++built;
    EXPECT_FALSE(root.ActiveInHierarchy());  // filled before anything wakes up
    auto* probe = SceneObject::Create("Button", &root)->AddComponent<Probe>();
    probe->Value = 11;
    // Code points the reference at the component itself, where JSON would give a path to look up.
    root.AddComponent<Holder>()->m_Target = probe;
  });
  // JSON names a registered builder just as it names a template file, and its overrides apply to
  // the built root in the same way.
  assets.Write("Templates/Hud.json", R"({"Children": [{"Template": "Screens/Menu", "Position": [4, 0]}]})");

  SceneObject* menu = ObjectTemplate::Instantiate("Screens/Menu", nullptr);
  EXPECT_EQ(menu->Name(), "Menu");
  EXPECT_TRUE(menu->ActiveInHierarchy());
  EXPECT_EQ(menu->GetComponent<Holder>()->m_Target->Value, 11);
  EXPECT_TRUE(menu->FindChild("Button")->GetComponent<Probe>()->awoken);

  SceneObject* hud = ObjectTemplate::Instantiate("Templates/Hud", nullptr);
  ASSERT_EQ(hud->ChildCount(), 1u);
  EXPECT_EQ(hud->GetChild(0)->LocalPosition(), Vector3(4, 0, 0));
  EXPECT_EQ(hud->GetChild(0)->FindChild("Button")->GetComponent<Probe>()->Value, 11);
  // The builder ran once for the direct call and once for the nested use, so its result is not
  // kept and reused.
  EXPECT_EQ(built, 2);
}

}  // namespace
