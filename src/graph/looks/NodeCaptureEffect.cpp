/*
 * Colours the particle systems of two capture effects and then fires them. Both Setup methods run
 * the base setup first, then set colours, and emit last, so that new particles start with the new
 * owner pair's colours. A missing particle system is skipped throughout. CreateDefault builds the
 * simple variant with systems that stay silent until Setup bursts them.
 */
#include "graph/looks/NodeCaptureEffect.h"

#include "graph/looks/NodeCaptureEffectSimple.h"
#include "platform/render/ParticleSystem.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
// Restarts a pooled system from nothing with a burst.
void Burst(ParticleSystem* particles, int count) {
  if (!particles) return;
  particles->Stop(true);
  particles->Emit(count);
}
}  // namespace

void NodeCaptureEffectSimple::Setup(Color fromColor, Color, const SceneObject* spawner) {
  AutoDestroyEffectBase::Setup(fromColor, spawner);
  if (m_ExplosionParticles) m_ExplosionParticles->StartColor = fromColor;
  if (m_ShockwaveParticles) {
    m_ShockwaveParticles->ColorOverLifetimeEnabled = true;
    // Alpha keys are pairs of alpha and time: clear at birth, full at a fifth of the life, clear
    // again at the end. With the default life of 0.45 the peak comes at 0.09.
    m_ShockwaveParticles->ColorOverLifetime = Gradient::Single(fromColor, {{0, 0}, {1, 0.2f}, {0, 1}});
  }
  Burst(m_ExplosionParticles, ExplosionBurst);
  Burst(m_ShockwaveParticles, ShockwaveBurst);
}

void NodeCaptureEffect::Setup(Color fromColor, Color toColor, const SceneObject* spawner) {
  AutoDestroyEffectBase::Setup(fromColor, spawner);
  if (m_RecolorParticles) {
    if (UseGradient) {
      m_RecolorParticles->ColorOverLifetimeEnabled = true;
      m_RecolorParticles->ColorOverLifetime.ColorKeys = {{fromColor, 0}, {toColor, 1}};
      // Alpha stays full to the end here, so the new owner's colour is at its strongest when a
      // particle expires.
      m_RecolorParticles->ColorOverLifetime.AlphaKeys = {{0, 0}, {1, 0.2f}, {1, 1}};
    } else {
      // Switched off explicitly, because a reused system may still have the gradient on and would
      // then not show the plain colour.
      m_RecolorParticles->ColorOverLifetimeEnabled = false;
      m_RecolorParticles->StartColor = toColor;
    }
  }
  if (m_ExplosionParticles) m_ExplosionParticles->StartColor = fromColor;
  Burst(m_RecolorParticles, 24);
  Burst(m_ExplosionParticles, 24);
}

NodeCaptureEffectSimple* NodeCaptureEffectSimple::CreateDefault(SceneObject* parent) {
  auto* effect = SceneObject::Create("NodeCaptureEffect", parent)->AddComponent<NodeCaptureEffectSimple>();
  effect->DestroyIn = 1.2f;
  auto make = [&](const char* name, float speed, float size, float life) {
    auto* p = SceneObject::Create(name, &effect->GetSceneObject())->AddComponent<ParticleSystem>();
    p->PlayOnAwake = false;
    p->Loop = false;
    // With no rate, loop or automatic start, particles come only from the explicit bursts.
    p->EmissionRate = 0;
    p->StartSpeed = speed;
    p->StartSize = size;
    p->StartLifetime = life;
    p->SortingLayer = 3;
    return p;
  };
  effect->m_ExplosionParticles = make("Explosion", 2.5f, 0.12f, 0.6f);
  effect->m_ShockwaveParticles = make("Shockwave", 5.f, 0.08f, 0.45f);
  effect->m_Particles = {effect->m_ExplosionParticles, effect->m_ShockwaveParticles};
  return effect;
}

}  // namespace Ostrel::Game
