/*
 * Animates values and object transforms over time. Tweens live in reused slots, and a Tween is
 * only a slot index with a generation number. The factories take a slot through Make, which also
 * lists it in g_Active; Advance then steps the listed tweens, Apply writes each value, and Finish
 * frees the slot before it runs callbacks and resumes waiting tasks. Finish raises the generation,
 * so old handles and list entries stop matching and are ignored.
 */
#include "platform/loop/Tween.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/loop/Time.h"
#include "platform/objects/ObjectRef.h"
#include "platform/objects/SceneObject.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tasks/TaskSource.h"

namespace Ostrel::Framework {

namespace {
enum class Kind { Float, Color, Position, LocalPosition, Rotation, Scale };
}

// A float or rotation uses only the first element of `from` and `to`, a vector three and a color
// all four. `linked` is kept apart from `link` because an empty reference alone could not tell a
// destroyed object from a link never set.
struct Tween::Slot {
  std::uint32_t generation = 1;
  bool active = false;
  Kind kind = Kind::Float;
  float from[4] = {}, to[4] = {};
  float duration = 0, elapsed = 0, speed = 1;
  bool real = false;
  Ease ease = Ease::Default;
  long startFrame = 0;
  std::function<void(float)> floatSetter;
  std::function<void(Color)> colorSetter;
  ObjectRef<SceneObject> target;
  ObjectRef<SceneObject> link;
  bool linked = false;
  std::vector<std::function<void()>> onComplete;
  std::vector<std::unique_ptr<TaskSource<>>> waiters;
};

namespace {
// An entry can outlive its tween; it counts only while its generation equals the slot's.
struct ActiveEntry {
  std::uint32_t slot, generation;
};
// A deque keeps slots in place when a callback makes a new tween during the step.
std::deque<Tween::Slot>& Slots() {
  static std::deque<Tween::Slot> slots;
  return slots;
}
std::vector<std::uint32_t> g_Free;
std::vector<ActiveEntry> g_Active;  // in the order the tweens were made

void Store(float* out, Vector3 v) {
  out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = 0;
}
void Store(float* out, Color c) {
  out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}
}  // namespace

namespace {
// Sets the value for eased progress e; false when the target is gone.
bool Apply(Tween::Slot& s, float e) {
  float v[4];
  // From 10 to 20 at e = 0.25 gives 12.5.
  for (int i = 0; i < 4; ++i) v[i] = s.from[i] + (s.to[i] - s.from[i]) * e;
  if (s.kind == Kind::Float) {
    // An empty std::function would throw here, so Value needs a real setter.
    s.floatSetter(v[0]);
    return true;
  }
  if (s.kind == Kind::Color) {
    s.colorSetter(Color{v[0], v[1], v[2], v[3]});
    return true;
  }
  SceneObject* t = s.target.Get();
  if (!t) return false;
  switch (s.kind) {
    case Kind::Position:
      t->SetPosition({v[0], v[1], v[2]});
      break;
    case Kind::LocalPosition:
      t->SetLocalPosition({v[0], v[1], v[2]});
      break;
    case Kind::Rotation:
      t->SetLocalRotation(v[0]);
      break;
    case Kind::Scale:
      t->SetLocalScale({v[0], v[1], v[2]});
      break;
    default:
      break;
  }
  return true;
}
}  // namespace

namespace {
// Ends the tween in `index`: completion callbacks when `completed`, then the awaiting tasks resume.
void Finish(std::uint32_t index, bool completed) {
  Tween::Slot& s = Slots()[index];
  if (!s.active) return;
  s.active = false;
  ++s.generation;
  // Callbacks and waiters are moved out and the slot is freed before any of them runs, since one
  // may make a new tween that takes this very slot.
  auto callbacks = std::move(s.onComplete);
  auto waiters = std::move(s.waiters);
  s.onComplete.clear();
  s.waiters.clear();
  s.floatSetter = nullptr;
  s.colorSetter = nullptr;
  s.target = nullptr;
  s.link = nullptr;
  g_Free.push_back(index);
  if (completed)
    for (auto& callback : callbacks) callback();
  for (auto& waiter : waiters) waiter->SetResult();
}

// Resets the settings a former tween left in the slot; Finish has already cleared its setters,
// references and callbacks. Old numbers may remain in the unused elements of `from` and `to`,
// which Apply does not pass on for that kind.
Tween::Slot& Make(std::uint32_t& index, Kind kind, float duration) {
  auto& slots = Slots();
  if (g_Free.empty()) {
    slots.emplace_back();
    index = std::uint32_t(slots.size() - 1);
  } else {
    index = g_Free.back();
    g_Free.pop_back();
  }
  Tween::Slot& s = slots[index];
  s.active = true;
  s.kind = kind;
  s.duration = duration < 0 ? 0 : duration;
  s.elapsed = 0;
  s.speed = 1;
  s.real = false;
  s.ease = Ease::Default;
  s.linked = false;
  s.startFrame = Time::FrameCount();
  g_Active.push_back({index, s.generation});
  return s;
}
}  // namespace

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
  std::uint32_t index;
  Slot& s = Make(index, Kind::Float, duration);
  s.from[0] = from;
  s.to[0] = to;
  s.floatSetter = std::move(setter);
  return Tween(index, s.generation);
}

Tween Tween::Value(Color from, Color to, float duration, std::function<void(Color)> setter) {
  std::uint32_t index;
  Slot& s = Make(index, Kind::Color, duration);
  Store(s.from, from);
  Store(s.to, to);
  s.colorSetter = std::move(setter);
  return Tween(index, s.generation);
}

namespace {
Tween::Slot& MakeTransform(std::uint32_t& index, Kind kind, SceneObject* target, float duration) {
  // Checked before Make, so a throw leaves no half-made tween in the active list.
  if (!target) throw std::invalid_argument("A transform tween needs a target object");
  Tween::Slot& s = Make(index, kind, duration);
  s.target = target;
  return s;
}
}  // namespace

Tween Tween::Move(SceneObject* target, Vector3 worldPosition, float duration) {
  std::uint32_t index;
  Slot& s = MakeTransform(index, Kind::Position, target, duration);
  // The start is read now, not at the first step, so a move made in between is overwritten.
  Store(s.from, target->Position());
  Store(s.to, worldPosition);
  return Tween(index, s.generation);
}

Tween Tween::MoveLocal(SceneObject* target, Vector3 localPosition, float duration) {
  std::uint32_t index;
  Slot& s = MakeTransform(index, Kind::LocalPosition, target, duration);
  Store(s.from, target->LocalPosition());
  Store(s.to, localPosition);
  return Tween(index, s.generation);
}

Tween Tween::Rotate(SceneObject* target, float localDegrees, float duration) {
  std::uint32_t index;
  Slot& s = MakeTransform(index, Kind::Rotation, target, duration);
  // Degrees are blended as plain numbers, with no shortest way round: 350 to 10 passes through
  // 180.
  Store(s.from, Vector3{target->LocalRotation(), 0, 0});
  Store(s.to, Vector3{localDegrees, 0, 0});
  return Tween(index, s.generation);
}

Tween Tween::Scale(SceneObject* target, Vector3 localScale, float duration) {
  std::uint32_t index;
  Slot& s = MakeTransform(index, Kind::Scale, target, duration);
  Store(s.from, target->LocalScale());
  Store(s.to, localScale);
  return Tween(index, s.generation);
}

// The setters and queries below go through this check, so on an ended tween they do nothing or
// return 0.
Tween::Slot* Tween::Get() const {
  auto& slots = Slots();
  if (m_Slot >= slots.size()) return nullptr;
  Slot& s = slots[m_Slot];
  return s.active && s.generation == m_Generation ? &s : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (Slot* s = Get()) s->ease = ease;
  return *this;
}
Tween& Tween::SetRealTime(bool real) {
  if (Slot* s = Get()) s->real = real;
  return *this;
}
Tween& Tween::SetSpeed(float factor) {
  // A factor of 0 holds the tween where it is.
  if (Slot* s = Get()) s->speed = factor < 0 ? 0 : factor;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (Slot* s = Get()) s->onComplete.push_back(std::move(callback));
  return *this;
}
Tween& Tween::SetLink(SceneObject* object) {
  if (Slot* s = Get()) {
    s->link = object;
    // Set even for a null object, in which case the next step ends the tween.
    s->linked = true;
  }
  return *this;
}

bool Tween::IsActive() const {
  return Get() != nullptr;
}
float Tween::Elapsed() const {
  Slot* s = Get();
  return s ? s->elapsed : 0;
}
float Tween::Duration() const {
  Slot* s = Get();
  return s ? s->duration : 0;
}

void Tween::Kill(bool complete) {
  if (complete) {
    Complete();
    return;
  }
  // The value stays where it was and no completion callback runs, but waiting tasks still resume.
  if (Get()) Finish(m_Slot, false);
}

void Tween::Complete() {
  Slot* s = Get();
  if (!s) return;
  s->elapsed = s->duration;
  // Must precede Finish, which clears the setter and target. If the target is gone, the completion
  // callbacks are skipped.
  bool alive = Apply(*s, 1);
  Finish(m_Slot, alive);
}

Task<> Tween::AwaitCompletion() const {
  Slot* s = Get();
  if (!s) return Task<>::Completed();
  // Each call adds its own source, so several tasks can await one tween.
  s->waiters.push_back(std::make_unique<TaskSource<>>());
  return s->waiters.back()->GetTask();
}

void Tween::Advance() {
  auto& slots = Slots();
  const long frame = Time::FrameCount();
  const std::size_t count = g_Active.size();  // tweens made during the step wait for the next frame
  // The second bound matters when a callback shrinks the list, as KillAll does.
  for (std::size_t i = 0; i < count && i < g_Active.size(); ++i) {
    // A copy, because a tween made in a callback can reallocate g_Active.
    ActiveEntry entry = g_Active[i];
    Slot& s = slots[entry.slot];
    // The frame test skips tweens made earlier in this frame, in an Update for example; they first
    // move one frame later.
    if (!s.active || s.generation != entry.generation || s.startFrame >= frame) continue;
    if (s.linked && !s.link) {
      Finish(entry.slot, false);
      continue;
    }
    float step = (s.real ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * s.speed;
    s.elapsed += step;
    // The tolerance lets a sum of steps that falls just short through rounding count as finished,
    // instead of costing one more frame.
    bool done = s.elapsed + TaskScheduler::TIME_TOLERANCE >= s.duration;
    if (done) s.elapsed = s.duration;
    // A zero duration would divide by zero; such a tween goes straight to its end. Otherwise 0.25
    // of 0.5 seconds gives t = 0.5, which OutQuad eases to 0.75, so a move from 0 to 100 stands at
    // 75.
    float t = s.duration > 0 ? s.elapsed / s.duration : 1;
    if (!Apply(s, done ? 1 : Evaluate(s.ease, t))) {
      Finish(entry.slot, false);  // its object was destroyed
      continue;
    }
    if (done) Finish(entry.slot, true);
  }
  // Drops ended entries in place and keeps the order. A reused slot has an entry of its own, and
  // the generation test keeps its old one from counting as well.
  std::size_t kept = 0;
  for (const ActiveEntry& e : g_Active) {
    const Slot& s = slots[e.slot];
    if (s.active && s.generation == e.generation) g_Active[kept++] = e;
  }
  g_Active.resize(kept);
}

// Counts matches instead of taking the list's size, because ended entries stay listed until
// Advance compacts it.
std::size_t Tween::ActiveCount() {
  std::size_t n = 0;
  for (const ActiveEntry& e : g_Active) {
    const Slot& s = Slots()[e.slot];
    if (s.active && s.generation == e.generation) ++n;
  }
  return n;
}

void Tween::KillAll() {
  // Resumed tasks may make new tweens; those go too.
  while (!g_Active.empty()) {
    // Taken out first, because tasks resumed by Finish may append to g_Active during the walk.
    auto all = std::move(g_Active);
    g_Active.clear();
    // The generation test passes over tweens that an earlier waiter in this walk has already
    // ended.
    for (const ActiveEntry& e : all)
      if (Slots()[e.slot].generation == e.generation) Finish(e.slot, false);
  }
}

}  // namespace Ostrel::Framework
