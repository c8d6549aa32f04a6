#pragma once
// A particle system as data with a small deterministic simulation, so that game code and tests can
// see what it does without a renderer.
//
// While playing and emitting, EmissionRate particles per second are born (fractions carry over
// between frames), each with StartLifetime, StartSize, StartSpeed and StartColor as they were at its
// birth, moving outward from the object's position. A particle's colour is its start colour times
// ColorOverLifetime at its age / lifetime when that is enabled. A system that does not Loop stops
// emitting after Duration seconds. Stop ends the emission (living particles finish their lives);
// IsPlaying stays true until the last one is gone. Times are scaled unless UnscaledTime.

#include <vector>

#include "platform/render/Gradient.h"
#include "platform/render/Renderer.h"

namespace Ostrel::Framework {

class ParticleSystem : public Renderer {
  OSTREL_KEYS(ParticleSystem, Renderer)

 public:
  struct Particle {
    Vector3 Position, Velocity;
    float Age = 0, Lifetime = 1, Size = 0.1f;
    Framework::Color StartColor;
  };

  float Duration = 5;
  bool Loop = true;
  bool PlayOnAwake = true;
  bool UnscaledTime = false;
  float StartLifetime = 1;
  float StartSize = 0.1f;
  float StartSpeed = 1;
  Framework::Color StartColor;
  float EmissionRate = 10;
  int MaxParticles = 1000;
  bool ColorOverLifetimeEnabled = false;
  Gradient ColorOverLifetime;

  void Play();
  // Ends the emission; with `clear` the living particles go at once too.
  void Stop(bool clear = false);
  void Clear() { m_Particles.clear(); }
  // Births `count` particles now (bursts), even when not playing.
  void Emit(int count);
  bool IsEmitting() const { return m_Emitting; }
  bool IsPlaying() const { return m_Emitting || !m_Particles.empty(); }
  int ParticleCount() const { return int(m_Particles.size()); }
  const std::vector<Particle>& Particles() const { return m_Particles; }
  Framework::Color ColorOf(const Particle& p) const;

  Framework::Color GetColor() const override { return StartColor; }
  void SetColor(Framework::Color c) override { StartColor = c; }

  template <class V>
  void VisitFields(V& v) {
    Renderer::VisitFields(v);
    v("Duration", Duration);
    v("Loop", Loop);
    v("PlayOnAwake", PlayOnAwake);
    v("UnscaledTime", UnscaledTime);
    v("StartLifetime", StartLifetime);
    v("StartSize", StartSize);
    v("StartSpeed", StartSpeed);
    v("StartColor", StartColor);
    v("EmissionRate", EmissionRate);
    v("MaxParticles", MaxParticles);
    v("ColorOverLifetimeEnabled", ColorOverLifetimeEnabled);
    v("ColorOverLifetime", ColorOverLifetime);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Birth();
  std::vector<Particle> m_Particles;
  bool m_Emitting = false;
  float m_PlayTime = 0;
  float m_EmitCarry = 0;
  int m_Born = 0;  // spreads directions evenly and deterministically
};

}  // namespace Ostrel::Framework
