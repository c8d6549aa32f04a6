#pragma once
// The gold-star effect of the rating dialog: a glow that swells and fades over a star, then switches
// its object off by itself, so the dialog's small pool gets it back.

#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/ui/Image.h"

namespace Ostrel::Game {

class GoldStarBurst final : public Framework::Component {
  OSTREL_KEYS(GoldStarBurst, Framework::Component)

 public:
  static constexpr float SECONDS = 0.6f;

  Framework::ObjectRef<Framework::Image> m_Glow;

  // Starts over at `position` (anchored, in the dialog's card).
  void Play(Framework::Vector2 position);
  bool Playing() const;

 protected:
  void Update() override;

 private:
  float m_Elapsed = 0;
};

}  // namespace Ostrel::Game
