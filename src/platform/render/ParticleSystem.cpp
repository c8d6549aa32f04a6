#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/Time.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

namespace {
// Float steps (0.1 s × 10 per second) still count whole.
constexpr float WHOLE = 1 - 1e-4f;
// Catching up steps through at most this many frames (a minute at 60 per second); time before them
// goes in one step.
constexpr long MAX_STEPPED_FRAMES = 3600;
}  // namespace

void ParticleSystem::Awake() {
  m_Particles.reserve(std::size_t(std::clamp(MaxParticles, 0, 4096)));
  if (PlayOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  // What was still to catch up when it stopped is caught up later, as if no time had passed since.
  m_TimePasses = true;
  m_CaughtUpFrame = Time::FrameCount() - m_FramesBehind;
  m_CaughtUpClock = Clock() - m_TimeBehind;
}

void ParticleSystem::OnDisable() {
  // Nothing to compute: a pooled effect going back to its pool costs no catching up.
  m_FramesBehind = Time::FrameCount() - m_CaughtUpFrame;
  m_TimeBehind = Clock() - m_CaughtUpClock;
  m_TimePasses = false;
}

double ParticleSystem::Clock() const {
  return UnscaledTime ? Time::UnscaledTime() : Time::TimeSinceStart();
}

void ParticleSystem::Play() {
  CatchUp();
  m_Emitting = true;
  m_PlayTime = 0;
  m_EmitCarry = 0;
}

void ParticleSystem::Stop(bool clear) {
  CatchUp(!clear);
  m_Emitting = false;
  if (clear) m_Particles.clear();
}

void ParticleSystem::Clear() {
  CatchUp(false);
  m_Particles.clear();
}

void ParticleSystem::Emit(int count) {
  CatchUp();
  for (int i = 0; i < count; ++i) Birth(0);
}

bool ParticleSystem::IsEmitting() const {
  if (!Loop) CatchUp();
  return m_Emitting;
}

bool ParticleSystem::IsPlaying() const {
  CatchUp();
  return m_Emitting || !m_Particles.empty();
}

int ParticleSystem::ParticleCount() const {
  CatchUp();
  return int(m_Particles.size());
}

const std::vector<ParticleSystem::Particle>& ParticleSystem::Particles() const {
  CatchUp();
  return m_Particles;
}

void ParticleSystem::Birth(float age) const {
  if (int(m_Particles.size()) >= MaxParticles) return;
  // Golden-angle steps: directions spread evenly without a random source.
  float angle = float(m_Born++) * 2.39996323f;
  Particle p;
  p.Velocity = Vector3(std::cos(angle), std::sin(angle), 0) * StartSpeed;
  p.Position = GetSceneObject().Position() + p.Velocity * age;
  p.Age = age;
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

void ParticleSystem::CatchUp(bool stepped) const {
  if (!m_TimePasses) {
    // Stopped: what it still had to catch up then (asked while inactive, as tools and tests ask).
    if (m_FramesBehind > 0) StepThrough(m_FramesBehind, m_TimeBehind, stepped);
    m_FramesBehind = 0;
    m_TimeBehind = 0;
    return;
  }
  long frame = Time::FrameCount();
  double clock = Clock();
  long frames = frame - m_CaughtUpFrame;
  // One frame: that frame's own step, as a system stepped every frame takes it.
  if (frames == 1)
    Advance(UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime(), false);
  else
    StepThrough(frames, clock - m_CaughtUpClock, stepped);
  // (The clock going back is a reset of the frame loop's time: start counting from there.)
  m_CaughtUpFrame = frame;
  m_CaughtUpClock = clock;
}

void ParticleSystem::StepThrough(long frames, double elapsed, bool stepped) const {
  if (frames < 1 || elapsed <= 0) return;
  // Frames of one length each, as a fixed step gives them: then this is what stepping every frame
  // gives (a headless warm-up before the first drawn frame).
  double step = elapsed / double(frames);
  // Particles about to be cleared need only the emission's counts: one step gives them.
  long each = stepped ? std::min(frames, MAX_STEPPED_FRAMES) : 0;
  if (frames > each) Advance(float(step * double(frames - each)), true);
  for (long i = 0; i < each; ++i) Advance(float(step), false);
}

void ParticleSystem::Advance(float dt, bool spread) const {
  // One tight pass over the array, the count kept in a local and the array shortened once at the end.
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
  float rate = std::max(EmissionRate, 0.f);
  if (!spread) {
    m_PlayTime += dt;
    m_EmitCarry += rate * dt;
    while (m_EmitCarry >= WHOLE) {
      m_EmitCarry -= 1;
      Birth(0);
    }
  } else {
    // A system that does not loop emits until its duration is up, not over the whole step.
    float emitting = Loop ? dt : std::clamp(Duration - m_PlayTime, 0.f, dt);
    float carry = m_EmitCarry;
    m_PlayTime += dt;
    m_EmitCarry += rate * emitting;
    if (m_EmitCarry >= WHOLE) {
      // Birth k (from 0) of the step came when the carry reached WHOLE + k, (WHOLE + k - carry) /
      // rate into the step. Those older than a lifetime are gone already; they still turn the
      // directions on, as they would have one by one.
      double births = std::floor(double(m_EmitCarry) - WHOLE) + 1;
      m_EmitCarry -= float(births);
      double first = 0;
      if (StartLifetime > 0 && double(dt) > StartLifetime)
        first = std::clamp(std::floor((double(dt) - StartLifetime) * rate - WHOLE + carry), 0., births);
      m_Born += int(first);
      for (double k = first; k < births; ++k) {
        float age = std::max(0.f, dt - float((WHOLE + k - carry) / rate));
        if (age < StartLifetime)
          Birth(age);
        else
          ++m_Born;
      }
    }
  }
  if (!Loop && m_PlayTime >= Duration) m_Emitting = false;
}

}  // namespace Ostrel::Framework
