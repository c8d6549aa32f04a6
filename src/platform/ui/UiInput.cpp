/*
 * Resolves each press once, in PointerDown, and keeps the outcome in a record per pointer id that
 * PointerMove and PointerUp then follow. An expanded drop-down list is asked first; otherwise one
 * walk down the object tree picks the graphic and one walk up its parents picks the control.
 * Records stay after the release, so capture can still be asked in that frame, and the next press
 * with the same id reuses them. Targets, focus and the open list are held as ObjectRef and tested
 * for null at each use.
 */
#include "platform/ui/UiInput.h"

#include "platform/loop/Time.h"
#include "platform/objects/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Ostrel::Framework {

namespace {

// Last drawn first: children (last to first) before the object's own graphics.
Graphic* RaycastObject(SceneObject& object, Vector2 p, UiRect clip, bool clipped) {
  if (!object.ActiveInHierarchy()) return nullptr;
  if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
    // Nested masks only narrow the clip: x from 0 to 100 inside x from 50 to 150 leaves 50 to 100.
    // The clip is passed by value, so siblings keep their parent's.
    clip = clipped ? UiRect::Intersect(clip, mask->ClipRect()) : mask->ClipRect();
    clipped = true;
  }
  for (std::size_t i = object.ChildCount(); i-- > 0;)
    if (Graphic* hit = RaycastObject(*object.GetChild(i), p, clip, clipped)) return hit;
  // Looked up only after the children, so an object without a RectTransform can still have
  // children that are hit.
  auto* transform = RectTransform::Of(&object);
  if (!transform) return nullptr;
  auto graphics = object.GetComponents<Graphic>();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* g = *it;
    if (!g->Enabled() || !g->RaycastTarget) continue;
    if (!transform->GetRect().Contains(p)) continue;
    if (clipped && g->Maskable && !clip.Contains(p)) continue;
    if (!CanvasGroup::AllowsRaycasts(&object)) continue;
    return g;
  }
  return nullptr;
}

// Starts at the graphic's own object and skips disabled controls. A control that is enabled but
// not interactable is still returned; PointerDown deals with that case.
Selectable* OwningControl(Graphic* graphic) {
  for (SceneObject* o = &graphic->GetSceneObject(); o; o = o->Parent()) {
    if (auto* control = o->GetComponent<Selectable>(); control && control->Enabled()) return control;
    if (o->GetComponent<DisplayArea>()) break;
  }
  return nullptr;
}

Selectable* DragHandlerAbove(Selectable* control) {
  for (SceneObject* o = control->GetSceneObject().Parent(); o; o = o->Parent()) {
    for (auto* s : o->GetComponents<Selectable>())
      if (s->Enabled() && s->HandlesDrag()) return s;
    if (o->GetComponent<DisplayArea>()) break;
  }
  return nullptr;
}

}  // namespace

UiRaycastHit UiInput::Raycast(Vector2 position) {
  for (DisplayArea* area : DisplayArea::ActiveAreas())
    if (Graphic* g = RaycastObject(area->GetSceneObject(), position, {}, false)) return {g, OwningControl(g)};
  return {};
}

// The pointer holds only until s_Presses grows or is cleared.
UiInput::Press* UiInput::Find(int pointerId) {
  for (auto& press : s_Presses)
    if (press.pointerId == pointerId) return &press;
  return nullptr;
}

void UiInput::MarkConsumed() {
  s_ConsumedFrame = Time::FrameCount();
}

void UiInput::PointerDown(int pointerId, Vector2 position) {
  Press* press = Find(pointerId);
  if (!press) press = &s_Presses.emplace_back();
  *press = Press{};
  press->pointerId = pointerId;
  press->down = true;
  press->position = press->pressPosition = position;

  if (Dropdown* list = s_OpenList.Get(); list && list->IsExpanded()) {
    // The open list lies over everything; a press outside it only closes it.
    press->captured = true;
    press->listItem = list->ItemAt(position);
    if (press->listItem < 0) list->Hide(), s_OpenList = nullptr;
    MarkConsumed();
    return;
  }
  s_OpenList = nullptr;

  UiRaycastHit hit = Raycast(position);
  // A control that is not interactable gets no events, yet its graphic still captures the press,
  // so nothing behind it reacts.
  Selectable* target = hit.control && hit.control->IsInteractable() ? hit.control : nullptr;
  // Runs before the test for a hit, so a press that belongs to the game also takes the focus away.
  if (InputField* focused = s_Focused.Get(); focused && static_cast<Selectable*>(focused) != target)
    SetFocus(nullptr);
  if (!hit) return;  // the game's press
  press->captured = true;
  press->hit = hit.graphic;
  press->target = target;
  MarkConsumed();
  if (target) target->OnPointerDown({pointerId, position, position, {}, false});
}

void UiInput::PointerMove(int pointerId, Vector2 position) {
  Press* press = Find(pointerId);
  if (!press || !press->down || !press->captured) return;
  // Measured from the previous event, so it must be taken before the position is overwritten.
  Vector2 delta = position - press->position;
  press->position = position;
  MarkConsumed();
  if (press->listItem != -2) return;
  // The distance counts from where the press began: from (100, 100) to (106, 108) is exactly 10
  // and starts a drag. Once set, dragging stays set even if the pointer returns.
  if (!press->dragging && Vector2::Distance(position, press->pressPosition) >= DRAG_THRESHOLD) {
    press->dragging = true;
    Selectable* target = press->target.Get();
    if (target && !target->HandlesDrag()) {
      // A drag that began on a button belongs to the scroll view around it, and the button lets go.
      if (Selectable* dragger = DragHandlerAbove(target)) {
        // The old control is released as not over it before the new one gets its press, so the two
        // never hold the pointer together.
        target->OnPointerUp({pointerId, position, press->pressPosition, delta, true}, false);
        press->target = dragger;
        dragger->OnPointerDown({pointerId, position, press->pressPosition, {}, true});
      }
    }
  }
  // Read again because the target may just have changed; the move that crosses the threshold
  // already delivers its delta as a drag.
  if (Selectable* target = press->target.Get(); target && press->dragging && target->HandlesDrag())
    target->OnDrag({pointerId, position, press->pressPosition, delta, true});
}

void UiInput::PointerUp(int pointerId, Vector2 position) {
  Press* press = Find(pointerId);
  if (!press || !press->down) return;
  press->down = false;
  press->releasedFrame = Time::FrameCount();
  press->position = position;
  if (!press->captured) return;
  MarkConsumed();
  if (press->listItem != -2) {
    Dropdown* list = s_OpenList.Get();
    // Pressing entry 2 and releasing on entry 3 chooses nothing and leaves the list open.
    if (list && press->listItem >= 0 && list->ItemAt(position) == press->listItem) {
      list->Hide();
      // Cleared before SetValue, so a list opened during that call stays registered.
      s_OpenList = nullptr;
      list->SetValue(press->listItem);
    }
    return;
  }
  if (Selectable* target = press->target.Get()) {
    // Compares controls, not graphics: a release over another graphic of the same control still
    // counts as over it.
    bool over = Raycast(position).control == target;
    target->OnPointerUp({pointerId, position, press->pressPosition, {}, press->dragging}, over);
  }
}

bool UiInput::IsPointerCaptured(int pointerId) {
  Press* press = Find(pointerId);
  if (!press || !press->captured) return false;
  return press->down || press->releasedFrame == Time::FrameCount();
}

bool UiInput::PointerConsumedThisFrame() {
  return s_ConsumedFrame == Time::FrameCount();
}

void UiInput::TypeText(std::string_view text) {
  if (InputField* field = s_Focused.Get()) field->Append(text);
}

void UiInput::Backspace() {
  if (InputField* field = s_Focused.Get()) field->Backspace();
}

void UiInput::Submit() {
  if (InputField* field = s_Focused.Get()) field->Submit();
}

InputField* UiInput::FocusedField() {
  return s_Focused.Get();
}

void UiInput::SetFocus(InputField* field) {
  InputField* old = s_Focused.Get();
  if (old == field) return;
  // Switched before OnDeselect, so code run from there already sees the new field.
  s_Focused = field;
  if (field) field->m_Focused = true;
  if (old) old->OnDeselect();
}

void UiInput::OpenList(Dropdown* dropdown) {
  if (Dropdown* old = s_OpenList.Get(); old && old != dropdown) old->Hide();
  s_OpenList = dropdown;
}

// Only drops the references: no control gets a release, no field OnDeselect and no list Hide.
void UiInput::Reset() {
  s_Presses.clear();
  s_ConsumedFrame = -1;
  s_Focused = nullptr;
  s_OpenList = nullptr;
}

}  // namespace Ostrel::Framework
