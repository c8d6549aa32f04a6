#pragma once
// One raw input event, as a backend reports it. Positions are screen pixels from the lower-left
// corner; `id` is the finger for touches and the button (0 primary, 1 secondary, 2 middle) for the
// mouse. DebugChord is the desktop's key chord for the tester tools (Ctrl+Shift+D).

#include "platform/math/Math.h"

namespace Ostrel::Framework {

struct InputEvent {
  enum class Type {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseMove,
    MouseDown,
    MouseUp,
    BackKey,
    DebugChord
  };
  Type type = Type::MouseMove;
  int id = 0;
  Vector2 position;
};

}  // namespace Ostrel::Framework
