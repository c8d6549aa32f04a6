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
//
// Only drawing and tools look at the particles, so the system does no work per frame: whoever asks
// (Particles, ParticleCount, IsPlaying, Play, Stop, Emit) first brings it up to the present. Asked
// every frame, as the window's drawing does, that is the frame's step exactly; asked after several
// frames, it steps through them as frames of equal length (up to a minute's worth; older time goes
// in one step, births spread over it by the emission rate), with the fields' present values. A
// headless match that never asks never pays for its motes. Time stands still while the object is
// inactive or the system disabled.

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
  void Clear();
  // Births `count` particles now (bursts), even when not playing.
  void Emit(int count);
  // A looping system stops only when told, so asking it costs no catching up (the energy looks ask
  // every tick).
  bool IsEmitting() const;
  bool IsPlaying() const;
  int ParticleCount() const;
  const std::vector<Particle>& Particles() const;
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
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Brings the particles and the emission up to the present (see the top of the file); without
  // `stepped`, in one step (particles about to be cleared).
  void CatchUp(bool stepped = true) const;
  void StepThrough(long frames, double elapsed, bool stepped) const;
  // One step of `dt` seconds; with `spread`, births are placed over the step instead of at its end.
  void Advance(float dt, bool spread) const;
  void Birth(float age) const;
  double Clock() const;

  // The simulated state is a cache of "the system as of now", filled in by whichever reader comes
  // first, so it changes under const readers.
  mutable std::vector<Particle> m_Particles;
  mutable bool m_Emitting = false;
  mutable float m_PlayTime = 0;
  mutable float m_EmitCarry = 0;
  mutable int m_Born = 0;  // spreads directions evenly and deterministically
  mutable long m_CaughtUpFrame = 0;
  mutable double m_CaughtUpClock = 0;
  // What was left to catch up when the system stopped being enabled and active.
  mutable long m_FramesBehind = 0;
  mutable double m_TimeBehind = 0;
  bool m_TimePasses = false;  // enabled and active
};

}  // namespace Ostrel::Framework
