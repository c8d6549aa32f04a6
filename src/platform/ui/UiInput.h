#pragma once
// Routes pointer and keyboard input to the interface before the game sees it.
//
// A press goes to the topmost graphic under the pointer that catches the pointer (the last drawn,
// over every display area, highest sort order first). The control on that graphic's object or
// above it receives the press, its drags and its release; a graphic without a control (a panel, the
// input blocker) just swallows it. A press that no graphic catches belongs to the game for its whole
// life: moving over a button later never clicks it. The game's input asks IsPointerCaptured (this
// press is the interface's) or PointerConsumedThisFrame before acting.
//
// The platform's input backend feeds PointerDown/Move/Up and the keyboard calls once per event.

#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {

class Graphic;
class Selectable;
class Dropdown;
class InputField;

struct UiRaycastHit {
  Graphic* graphic = nullptr;     // what caught the pointer, null when nothing did
  Selectable* control = nullptr;  // the control that owns it, may be null
  explicit operator bool() const { return graphic != nullptr; }
};

class UiInput {
 public:
  // Pixels a press must move before it counts as a drag.
  static constexpr float DRAG_THRESHOLD = 10;

  static void PointerDown(int pointerId, Vector2 position);
  static void PointerMove(int pointerId, Vector2 position);
  static void PointerUp(int pointerId, Vector2 position);

  // Text typed on the keyboard, backspace and enter: for the focused input field.
  static void TypeText(std::string_view text);
  static void Backspace();
  static void Submit();

  // What lies under a point now.
  static UiRaycastHit Raycast(Vector2 position);
  static bool IsPointerOverUi(Vector2 position) { return static_cast<bool>(Raycast(position)); }
  // The current (or, in the frame of its release, the last) press of this pointer began on the
  // interface.
  static bool IsPointerCaptured(int pointerId);
  // Some pointer event of this frame went to the interface.
  static bool PointerConsumedThisFrame();

  static InputField* FocusedField();
  static void SetFocus(InputField* field);
  // An open drop-down list lies over everything until it closes.
  static void OpenList(Dropdown* dropdown);

  // Forgets every press, focus and open list (tests, scene changes).
  static void Reset();

 private:
  struct Press {
    int pointerId = 0;
    bool down = false;
    bool captured = false;
    long releasedFrame = -1;
    Vector2 position, pressPosition;
    bool dragging = false;
    int listItem = -2;  // for a press on an open list: the entry, -1 outside it
    ObjectRef<Selectable> target;
    ObjectRef<Graphic> hit;
  };
  static Press* Find(int pointerId);
  static void MarkConsumed();

  static inline std::vector<Press> s_Presses;
  static inline long s_ConsumedFrame = -1;
  static inline ObjectRef<InputField> s_Focused;
  static inline ObjectRef<Dropdown> s_OpenList;
};

}  // namespace Ostrel::Framework
