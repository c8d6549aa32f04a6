#pragma once
// The burst where a node changed owner: explosion sparks in the previous owner's colour and a
// shockwave that fades in quickly and out slowly in the same colour.

#include "graph/looks/AutoDestroyEffectBase.h"

namespace Ostrel::Game {

class NodeCaptureEffectSimple : public AutoDestroyEffectBase<NodeCaptureEffectSimple> {
  OSTREL_KEYS(NodeCaptureEffectSimple, AutoDestroyEffectBase<NodeCaptureEffectSimple>)

 public:
  Framework::ParticleSystem* m_ExplosionParticles = nullptr;
  Framework::ParticleSystem* m_ShockwaveParticles = nullptr;
  int ExplosionBurst = 28;
  int ShockwaveBurst = 40;

  // toColor is not shown by this effect.
  void Setup(Framework::Color fromColor, Framework::Color toColor, const Framework::SceneObject* spawner);

  template <class V>
  void VisitFields(V& v) {
    AutoDestroyEffectBase::VisitFields(v);
    v("m_ExplosionParticles", m_ExplosionParticles);
    v("m_ShockwaveParticles", m_ShockwaveParticles);
    v("ExplosionBurst", ExplosionBurst);
    v("ShockwaveBurst", ShockwaveBurst);
  }

  // The pooled default: both particle systems as children, lasting a second.
  static NodeCaptureEffectSimple* CreateDefault(Framework::SceneObject* parent);
};

}  // namespace Ostrel::Game
