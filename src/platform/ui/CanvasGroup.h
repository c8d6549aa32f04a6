#pragma once
// Group alpha and input switches for an element and everything below it. Alphas multiply down the
// hierarchy; a group that is not interactable or does not block raycasts turns that off for all
// controls below it (screens fade and lock their controls through it).

#include "platform/objects/Component.h"

namespace Ostrel::Framework {

class SceneObject;

class CanvasGroup final : public Component {
  OSTREL_KEYS(CanvasGroup, Component)

 public:
  float Alpha = 1;
  bool Interactable = true;
  bool BlocksRaycasts = true;

  // The product of the alphas of every enabled group on the object and above it.
  static float EffectiveAlpha(const SceneObject* object);
  // False when an enabled group on the object or above it is not interactable.
  static bool AllowsInteraction(const SceneObject* object);
  // False when an enabled group on the object or above it does not block raycasts.
  static bool AllowsRaycasts(const SceneObject* object);
};

}  // namespace Ostrel::Framework
