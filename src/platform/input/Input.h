#pragma once
// This frame's pointer, touch and back-key state, filled by the frame loop's input step from the
// input source (the desktop window, or ScriptedInput in tests and tools).
//
// In the input step the events since the last frame are applied in order: touches and mouse buttons
// get their per-frame states, and each pointer event also goes to UiInput first, so the interface
// takes the presses on its controls before the game's Update reads this state (and asks
// UiInput::IsPointerCaptured). A release of a touch or button that went down in this same frame is
// kept for the next frame (with the later events of that finger, or of the mouse), so a press is
// always seen held (or Began) for at least one frame before its release. The mouse is pointer -1 for UiInput;
// fingers are their ids.

#include <functional>
#include <utility>
#include <vector>

#include "platform/input/IInputSource.h"
#include "platform/input/Touch.h"
#include "platform/math/Math.h"

namespace Ostrel::Framework {

class Input {
 public:
  static constexpr int MOUSE_POINTER_ID = -1;
  static constexpr int MOUSE_BUTTONS = 3;

  static int TouchCount() { return int(s_Touches.size()); }
  static const Touch& GetTouch(int index) { return s_Touches.at(std::size_t(index)); }
  static bool TouchPresent() { return !s_Touches.empty(); }

  static Vector2 MousePosition() { return s_MousePosition; }
  // Held now / went down in this frame / was released in this frame.
  static bool GetMouseButton(int button) { return Valid(button) && s_Held[button]; }
  static bool GetMouseButtonDown(int button) { return Valid(button) && s_Down[button]; }
  static bool GetMouseButtonUp(int button) { return Valid(button) && s_Up[button]; }
  // The back key (Escape on a keyboard) went down in this frame.
  static bool BackKeyDown() { return s_BackDown; }
  // Something over every screen (a rewarded clip) takes the back key while it is up: a press then
  // runs the latest holder's handler in the input step, and BackKeyDown stays false, so the screens
  // under it never see it. Holding again replaces the handler.
  static void HoldBackKey(const void* holder, std::function<void()> onBack);
  static void ReleaseBackKey(const void* holder);
  // The tester tools' key chord went down in this frame (a keyboard's Ctrl+Shift+D).
  static bool DebugChordDown() { return s_DebugChordDown; }

  static float UiScale() { return s_UiScale; }
  static void SetUiScale(float scale) { s_UiScale = scale > 0 ? scale : 1; }

  // Where events come from; null: none (the state then only ages: ended touches go, flags clear).
  static void SetSource(IInputSource* source) { s_Source = source; }
  static IInputSource* Source() { return s_Source; }
  // The frame loop's input step.
  static void BeginFrame();
  // Forgets every touch, button and queued event (tests, scene changes).
  static void Reset();

 private:
  static bool Valid(int button) { return button >= 0 && button < MOUSE_BUTTONS; }
  static bool Apply(const InputEvent& e);  // false: it must wait for the next frame
  static Touch* FindTouch(int finger);

  static inline IInputSource* s_Source = nullptr;
  static inline std::vector<Touch> s_Touches;
  static inline std::vector<InputEvent> s_Events, s_Deferred;
  static inline Vector2 s_MousePosition;
  static inline bool s_Held[MOUSE_BUTTONS] = {}, s_Down[MOUSE_BUTTONS] = {}, s_Up[MOUSE_BUTTONS] = {};
  static inline bool s_BackDown = false;
  static inline bool s_DebugChordDown = false;
  static inline std::vector<std::pair<const void*, std::function<void()>>> s_BackHolders;
  static inline float s_UiScale = 1;
};

}  // namespace Ostrel::Framework
