/*
 * Turns the raw events of a frame into the state the getters report. BeginFrame first ages the old
 * state, then passes the events held back last time and the newly polled ones through Apply one by
 * one. What Apply refuses lands in s_Deferred, which the next BeginFrame takes up before polling.
 * Presses, moves and releases also go on to UiInput, with positions divided by the interface
 * scale.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/ui/UiInput.h"

namespace Ostrel::Framework {

// The pointer goes into s_Touches, so it is good only until a touch is added or erased.
Touch* Input::FindTouch(int finger) {
  for (Touch& t : s_Touches)
    if (t.FingerId == finger) return &t;
  return nullptr;
}

void Input::BeginFrame() {
  // Lifted touches stay readable for the whole frame after their release and go here. This must
  // come before the loop below, which would turn Ended into Stationary and keep the finger down.
  std::erase_if(s_Touches, [](const Touch& t) {
    return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
  });
  for (Touch& t : s_Touches) {
    t.Phase = TouchPhase::Stationary;
    t.DeltaPosition = {};
  }
  for (int b = 0; b < MOUSE_BUTTONS; ++b) s_Down[b] = s_Up[b] = false;
  s_BackDown = false;
  s_DebugChordDown = false;

  s_Events.clear();
  // The swap leaves s_Deferred empty, so the loop below can refill it while it walks s_Events.
  s_Events.swap(s_Deferred);  // releases held back from the last frame come first
  if (s_Source) s_Source->Poll(s_Events);
  // A held-back event keeps the later events of its pointer (a finger, or the mouse) behind it.
  constexpr int MOUSE_KEY = 1 << 30;
  int heldBack[8];
  int heldBackCount = 0;
  for (const InputEvent& e : s_Events) {
    bool touch = e.type == InputEvent::Type::TouchDown || e.type == InputEvent::Type::TouchMove ||
                 e.type == InputEvent::Type::TouchUp || e.type == InputEvent::Type::TouchCancel;
    bool mouse = e.type == InputEvent::Type::MouseDown || e.type == InputEvent::Type::MouseMove ||
                 e.type == InputEvent::Type::MouseUp;
    // The back key and the chord get the mouse's key too, but the touch/mouse test below keeps
    // them from ever waiting behind it.
    int key = touch ? e.id : MOUSE_KEY;
    // Finger 0 going down, up and down again in one frame: the first down applies, the up is
    // refused and records key 0, and the second down waits behind it, so their order survives.
    bool behind =
        (touch || mouse) && std::find(heldBack, heldBack + heldBackCount, key) != heldBack + heldBackCount;
    if (behind || !Apply(e)) {
      s_Deferred.push_back(e);
      if (!behind && heldBackCount < 8) heldBack[heldBackCount++] = key;
    }
  }
}

// Returns false only for a release whose press was applied in this same frame, and changes nothing
// before doing so, because the same event is applied again later.
bool Input::Apply(const InputEvent& e) {
  using Type = InputEvent::Type;
  switch (e.type) {
    case Type::TouchDown: {
      Touch* t = FindTouch(e.id);
      if (!t) t = &s_Touches.emplace_back();
      *t = Touch{e.id, e.position, {}, TouchPhase::Began};
      UiInput::PointerDown(e.id, e.position / s_UiScale);
      break;
    }
    case Type::TouchMove: {
      Touch* t = FindTouch(e.id);
      if (!t || t->Phase == TouchPhase::Ended || t->Phase == TouchPhase::Canceled) break;
      // Several moves in a frame add up: x going 100, 110, 125 gives a delta of 15. A touch that
      // has just begun keeps Began even if it moves.
      t->DeltaPosition += e.position - t->Position;
      t->Position = e.position;
      if (t->Phase != TouchPhase::Began) t->Phase = TouchPhase::Moved;
      UiInput::PointerMove(e.id, e.position / s_UiScale);
      break;
    }
    case Type::TouchUp:
    case Type::TouchCancel: {
      Touch* t = FindTouch(e.id);
      if (!t) break;
      if (t->Phase == TouchPhase::Began) return false;
      // A cancel's own position is ignored; the interface gets its release at the last known
      // point.
      if (e.type == Type::TouchUp) {
        t->DeltaPosition += e.position - t->Position;
        t->Position = e.position;
      }
      t->Phase = e.type == Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      UiInput::PointerUp(e.id, t->Position / s_UiScale);
      break;
    }
    case Type::MouseMove:
      s_MousePosition = e.position;
      if (s_Held[0]) UiInput::PointerMove(MOUSE_POINTER_ID, e.position / s_UiScale);
      break;
    case Type::MouseDown:
      if (!Valid(e.id)) break;
      s_MousePosition = e.position;
      s_Held[e.id] = true;
      s_Down[e.id] = true;
      if (e.id == 0) UiInput::PointerDown(MOUSE_POINTER_ID, e.position / s_UiScale);
      break;
    case Type::MouseUp:
      if (!Valid(e.id) || !s_Held[e.id]) break;
      if (s_Down[e.id]) return false;
      s_MousePosition = e.position;
      s_Held[e.id] = false;
      s_Up[e.id] = true;
      if (e.id == 0) UiInput::PointerUp(MOUSE_POINTER_ID, e.position / s_UiScale);
      break;
    case Type::BackKey:
      // With a holder present the press is used up here, even if that holder gave an empty
      // handler.
      if (s_BackHolders.empty()) {
        s_BackDown = true;
      } else {
        // A copy: the handler may release its hold.
        std::function<void()> onBack = s_BackHolders.back().second;
        if (onBack) onBack();
      }
      break;
    case Type::DebugChord:
      s_DebugChordDown = true;
      break;
  }
  return true;
}

void Input::HoldBackKey(const void* holder, std::function<void()> onBack) {
  // Dropping the old entry first keeps one per holder and makes this holder the latest.
  ReleaseBackKey(holder);
  s_BackHolders.emplace_back(holder, std::move(onBack));
}

void Input::ReleaseBackKey(const void* holder) {
  std::erase_if(s_BackHolders, [holder](const auto& h) { return h.first == holder; });
}

// The source and the interface scale stay as they were set.
void Input::Reset() {
  s_Touches.clear();
  s_Events.clear();
  s_Deferred.clear();
  s_MousePosition = {};
  for (int b = 0; b < MOUSE_BUTTONS; ++b) s_Held[b] = s_Down[b] = s_Up[b] = false;
  s_BackDown = false;
  s_DebugChordDown = false;
  s_BackHolders.clear();
}

}  // namespace Ostrel::Framework
