#pragma once
// Input for tests and tools: presses, drags and clicks sent through UiInput exactly as a finger
// would, so a covered or locked control is not reached. Controls are named by path: the display
// area's object name, then the names of the objects below it ("Screens/MainGameScreen/PlayButton").

#include <string>

#include "platform/math/Math.h"

namespace Ostrel::Framework {

class SceneObject;

class ScriptedUiInput {
 public:
  static constexpr int POINTER_ID = 100;

  // The object at a path, or null.
  static SceneObject* Find(const std::string& path);
  // The path that names `object` (its display area's object name first).
  static std::string PathOf(const SceneObject& object);
  // The path of the first active object named `name` in the active display areas (depth first),
  // or an empty text.
  static std::string PathOfNamed(const std::string& name);
  // The middle of the object's visible rectangle (inside its masks).
  static Vector2 CenterOf(const SceneObject& object);
  // Presses and releases the middle of the control at `path`. True when the press reached a control
  // on that object (not a blocker or a screen over it); false also when the path names nothing.
  static bool Click(const std::string& path);
  // Whether a press at the middle of the object at `path` would reach a control on it now.
  static bool Reaches(const std::string& path);
  static void ClickAt(Vector2 position);
  // Presses at `from`, moves to `to` in `steps` moves, releases.
  static void Drag(Vector2 from, Vector2 to, int steps = 4);
};

}  // namespace Ostrel::Framework
