#pragma once
// Tweens: a float, a colour, or an object's position, rotation or scale animated over a duration.
//
//   co_await Tween::Scale(dialog, Vector3::One(), 0.2f).SetEase(Ease::InExpo).AwaitCompletion();
//
// A Tween is a small handle (copy it freely) on a pooled slot; a handle of a finished tween reads
// inactive. Timing, in the frame loop's tween step (after the components' Update, before the tasks):
// a tween made in frame F (or between F and F+1) first moves in frame F+1, by that frame's step times
// its speed factor; the step is scaled time, or unscaled time after SetRealTime (so a time scale of 0
// holds scaled tweens only). It completes in the first step where its elapsed time reaches the
// duration (within TaskScheduler::TIME_TOLERANCE): the end value is set exactly, the completion
// callbacks run in the order added, then tasks awaiting it resume, all in that step.
// Kill stops a tween where it is: no completion callbacks, but awaiting tasks resume (the wait is
// over). Complete jumps to the end at once, as if it had run out. A tween on a scene object (or
// linked to one) is killed when that object is destroyed.
// Transform tweens start from the value the object has when the tween is made. Rotation is the angle
// about the view axis in degrees, animated straight from the current angle to the given one.
// A running tween does not allocate: slots, callbacks and awaiting tasks are set up when it is made.

#include <cstdint>
#include <functional>

#include "platform/loop/Ease.h"
#include "platform/math/Math.h"
#include "platform/tasks/Task.h"

namespace Ostrel::Framework {

class SceneObject;

class Tween {
 public:
  Tween() = default;

  // Values through a setter (called with the eased value every step it moves).
  static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
  static Tween Value(Color from, Color to, float duration, std::function<void(Color)> setter);
  // Transforms of a scene object.
  static Tween Move(SceneObject* target, Vector3 worldPosition, float duration);
  static Tween MoveLocal(SceneObject* target, Vector3 localPosition, float duration);
  static Tween Rotate(SceneObject* target, float localDegrees, float duration);
  static Tween Scale(SceneObject* target, Vector3 localScale, float duration);
  static Tween Scale(SceneObject* target, float uniformScale, float duration) {
    return Scale(target, Vector3{uniformScale, uniformScale, uniformScale}, duration);
  }

  // Set-up, right after making it (chains).
  Tween& SetEase(Ease ease);
  Tween& SetRealTime(bool real = true);
  Tween& SetSpeed(float factor);
  Tween& OnComplete(std::function<void()> callback);
  Tween& SetLink(SceneObject* object);

  bool IsActive() const;
  float Elapsed() const;
  float Duration() const;
  void Kill(bool complete = false);
  void Complete();
  // Finishes when the tween completes or is killed (at once for an inactive handle).
  Task<> AwaitCompletion() const;

  // The frame loop's tween step.
  static void Advance();
  static std::size_t ActiveCount();
  // Kills every tween (tests, shutdown).
  static void KillAll();

  struct Slot;  // the pooled state, private to Tween.cpp

 private:
  Tween(std::uint32_t slot, std::uint32_t generation) : m_Slot(slot), m_Generation(generation) {}
  Slot* Get() const;
  std::uint32_t m_Slot = 0;
  std::uint32_t m_Generation = 0;
};

}  // namespace Ostrel::Framework
