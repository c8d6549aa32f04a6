#pragma once
// The hint that draws the player's eye to a control: a glow behind it flares twice and fades.
// Runs in real time, so it also plays while the match is frozen.

#include "platform/loop/Tween.h"
#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/ui/Image.h"

namespace Ostrel::Game {

class HintAnimation final : public Framework::Component {
  OSTREL_KEYS(HintAnimation, Framework::Component)

 public:
  static constexpr float LENGTH = 1.2f;

  // Editor-set: the glow behind the control (optional).
  Framework::ObjectRef<Framework::Image> m_Glow;

  // Plays from the start.
  void Play();
  bool IsPlaying() const { return m_Tween.IsActive(); }
  // Stops and shows the first pose.
  void ResetToStart();
  // Times the hint has been started (the match flow reads it in tests and tools).
  int PlayCount() const { return m_PlayCount; }

 protected:
  void OnDestroy() override { m_Tween.Kill(); }

 private:
  void Apply(float time);

  Framework::Tween m_Tween;
  int m_PlayCount = 0;
  Framework::Vector2 m_GlowSize{-1, -1};  // the glow's authored size, read on first use
};

}  // namespace Ostrel::Game
