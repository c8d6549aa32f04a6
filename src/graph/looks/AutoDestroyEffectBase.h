#pragma once
// A pooled particle effect that returns itself to the pool DestroyIn seconds of scaled game time
// after it was taken out.

#include <vector>

#include "graph/CachedTemplate.h"
#include "platform/loop/Time.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace Ostrel::Game {

template <class T>
class AutoDestroyEffectBase : public CachedTemplate<T> {
  OSTREL_KEYS(AutoDestroyEffectBase, CachedTemplate<T>)

 public:
  std::vector<Framework::ParticleSystem*> m_Particles;
  float DestroyIn = 1;

  // Tints every particle system and, when a spawner is given, takes its position and rotation.
  void Setup(Framework::Color color, const Framework::SceneObject* spawner) {
    for (Framework::ParticleSystem* particles : m_Particles) particles->StartColor = color;
    if (!spawner) return;
    this->GetSceneObject().SetPosition(spawner->Position());
    this->GetSceneObject().SetRotation(spawner->Rotation());
  }

  void OnGetFromCache() override {
    CachedTemplate<T>::OnGetFromCache();
    // A pooled instance shows again what a fresh one shows: systems that play on their own start over.
    for (Framework::ParticleSystem* particles : m_Particles)
      if (particles->PlayOnAwake) {
        particles->Stop(true);
        particles->Play();
      }
    m_ActiveSince = Framework::Time::TimeSinceStart();
  }

  template <class V>
  void VisitFields(V& v) {
    v("m_Particles", m_Particles);
    v("DestroyIn", DestroyIn);
  }

 protected:
  void Update() override {
    if (Framework::Time::TimeSinceStart() - m_ActiveSince >= DestroyIn) this->ReturnToCache();
  }

 private:
  double m_ActiveSince = 0;
};

}  // namespace Ostrel::Game
