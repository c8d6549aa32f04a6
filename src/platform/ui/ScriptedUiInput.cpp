/*
 * Finds objects by path in the active display areas and drives them with pointer calls to UiInput.
 * Click resolves the path, aims at the centre left visible by the masks, asks Reaches what a
 * raycast hits there, then presses and releases.
 */
#include "platform/ui/ScriptedUiInput.h"

#include "platform/objects/SceneObject.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiInput.h"

namespace Ostrel::Framework {

SceneObject* ScriptedUiInput::Find(const std::string& path) {
  std::size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  for (DisplayArea* area : DisplayArea::ActiveAreas()) {
    SceneObject& root = area->GetSceneObject();
    if (root.Name() != rootName) continue;
    if (slash == std::string::npos) return &root;
    // A miss moves on to the next area, since several may have the same root name.
    if (SceneObject* found = root.FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

namespace {

std::string FindNamed(const SceneObject& object, const std::string& name, const std::string& path) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const SceneObject& child = *object.GetChild(i);
    // An inactive child is skipped with everything below it.
    if (!child.ActiveInHierarchy()) continue;
    std::string childPath = path + "/" + child.Name();
    if (child.Name() == name) return childPath;
    if (std::string found = FindNamed(child, name, childPath); !found.empty()) return found;
  }
  return {};
}

}  // namespace

std::string ScriptedUiInput::PathOf(const SceneObject& object) {
  std::string path = object.Name();
  // Climbs to the topmost object, so Find accepts the result when that object holds an active
  // display area.
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
  return path;
}

std::string ScriptedUiInput::PathOfNamed(const std::string& name) {
  for (DisplayArea* area : DisplayArea::ActiveAreas()) {
    SceneObject& root = area->GetSceneObject();
    if (std::string found = FindNamed(root, name, root.Name()); !found.empty()) return found;
  }
  return {};
}

Vector2 ScriptedUiInput::CenterOf(const SceneObject& object) {
  auto* transform = RectTransform::Of(&object);
  UiRect rect = transform ? transform->GetRect() : UiRect{};
  // Starts at the object itself, so its own mask counts too. An element from 0 to 100 under a mask
  // from 0 to 40 is aimed at 20, not 50.
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (auto* mask = o->GetComponent<RectMask2D>(); mask && mask->Enabled())
      rect = UiRect::Intersect(rect, mask->ClipRect());
  return rect.Center();
}

bool ScriptedUiInput::Reaches(const std::string& path) {
  SceneObject* object = Find(path);
  if (!object || !object->ActiveInHierarchy()) return false;
  UiRaycastHit hit = UiInput::Raycast(CenterOf(*object));
  // The control must sit on this very object: naming a label inside a button gives false, even
  // though the button would take the press.
  return hit.control && &hit.control->GetSceneObject() == object && hit.control->IsInteractable();
}

bool ScriptedUiInput::Click(const std::string& path) {
  SceneObject* object = Find(path);
  if (!object || !object->ActiveInHierarchy()) return false;
  // Asked before the click, which may itself change what lies there. The click is sent even when
  // the answer is false, so whatever covers the object receives it.
  bool reaches = Reaches(path);
  ClickAt(CenterOf(*object));
  return reaches;
}

void ScriptedUiInput::ClickAt(Vector2 position) {
  UiInput::PointerDown(POINTER_ID, position);
  UiInput::PointerUp(POINTER_ID, position);
}

void ScriptedUiInput::Drag(Vector2 from, Vector2 to, int steps) {
  UiInput::PointerDown(POINTER_ID, from);
  // Starts at 1 because the press already covered the starting point: 4 steps from 0 to 100 move
  // to 25, 50, 75 and 100. With 0 steps there is no move.
  for (int i = 1; i <= steps; ++i)
    UiInput::PointerMove(POINTER_ID, from + (to - from) * (float(i) / float(steps)));
  UiInput::PointerUp(POINTER_ID, to);
}

}  // namespace Ostrel::Framework
