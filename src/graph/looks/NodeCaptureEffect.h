#pragma once
// A capture burst that recolours: particles that turn from the previous owner's colour to the new
// one over their life (or are the new colour throughout without UseGradient), and explosion sparks
// in the previous owner's colour.

#include "graph/looks/AutoDestroyEffectBase.h"

namespace Ostrel::Game {

class NodeCaptureEffect : public AutoDestroyEffectBase<NodeCaptureEffect> {
  OSTREL_KEYS(NodeCaptureEffect, AutoDestroyEffectBase<NodeCaptureEffect>)

 public:
  Framework::ParticleSystem* m_RecolorParticles = nullptr;
  Framework::ParticleSystem* m_ExplosionParticles = nullptr;
  bool UseGradient = true;

  void Setup(Framework::Color fromColor, Framework::Color toColor, const Framework::SceneObject* spawner);

  template <class V>
  void VisitFields(V& v) {
    v("DestroyIn", this->DestroyIn);
    v("UseGradient", UseGradient);
  }
};

}  // namespace Ostrel::Game
