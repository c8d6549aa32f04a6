#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/Time.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

void ParticleSystem::Awake() {
  m_Particles.reserve(std::size_t(std::clamp(MaxParticles, 0, 4096)));
  if (PlayOnAwake) Play();
}

void ParticleSystem::Play() {
  m_Emitting = true;
  m_PlayTime = 0;
  m_EmitCarry = 0;
}

void ParticleSystem::Stop(bool clear) {
  m_Emitting = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Birth();
}

void ParticleSystem::Birth() {
  if (int(m_Particles.size()) >= MaxParticles) return;
  // Golden-angle steps: directions spread evenly without a random source.
  float angle = float(m_Born++) * 2.39996323f;
  Particle p;
  p.Position = GetSceneObject().Position();
  p.Velocity = Vector3(std::cos(angle), std::sin(angle), 0) * StartSpeed;
  p.Lifetime = StartLifetime;
  p.Size = StartSize;
  p.StartColor = StartColor;
  m_Particles.push_back(p);
}

Framework::Color ParticleSystem::ColorOf(const Particle& p) const {
  if (!ColorOverLifetimeEnabled) return p.StartColor;
  Framework::Color over = ColorOverLifetime.Evaluate(p.Lifetime > 0 ? p.Age / p.Lifetime : 1);
  return {p.StartColor.r * over.r, p.StartColor.g * over.g, p.StartColor.b * over.b, p.StartColor.a * over.a};
}

void ParticleSystem::Update() {
  float dt = UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  // Every node's ambient motes pass through here each frame: one tight pass over the array, the
  // count kept in a local and the array shortened once at the end.
  Particle* particles = m_Particles.data();
  std::size_t count = m_Particles.size();
  for (std::size_t i = 0; i < count;) {
    Particle& p = particles[i];
    float age = p.Age + dt;
    if (age >= p.Lifetime) {
      p = particles[--count];  // order does not matter; removal stays allocation-free
      continue;
    }
    p.Age = age;
    p.Position.x += p.Velocity.x * dt;
    p.Position.y += p.Velocity.y * dt;
    p.Position.z += p.Velocity.z * dt;
    ++i;
  }
  m_Particles.resize(count);
  if (!m_Emitting) return;
  m_PlayTime += dt;
  m_EmitCarry += std::max(EmissionRate, 0.f) * dt;
  while (m_EmitCarry >= 1 - 1e-4f) {  // float steps (0.1 s × 10 per second) still count whole
    m_EmitCarry -= 1;
    Birth();
  }
  if (!Loop && m_PlayTime >= Duration) m_Emitting = false;
}

}  // namespace Ostrel::Framework
