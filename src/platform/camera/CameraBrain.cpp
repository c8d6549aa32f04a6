/*
 * Moves the output camera along with the live virtual camera, one Step per Update. The live
 * camera's state is computed afresh on each step, so a blend heads for a target that may itself be
 * moving. m_State holds the last view produced and is where the next blend starts. With no virtual
 * camera enabled, Step leaves everything as it was.
 */
#include "platform/camera/CameraBrain.h"

#include <cmath>

#include "platform/loop/Time.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

namespace {
float SmoothStep(float t) {
  t = Mathf::Clamp01(t);
  return t * t * (3 - 2 * t);
}
// Turns by the shorter way round.
float LerpAngle(float a, float b, float t) {
  // From 350 to 10 degrees the difference -340 becomes 20, so halfway is 360 and not 180.
  float d = std::fmod(b - a, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return a + d * t;
}
}  // namespace

VirtualCamera* CameraBrain::PickLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : VirtualCamera::Enabled())
    if (!best || camera->Priority >= best->Priority) best = camera;
  return best;
}

void CameraBrain::Update() {
  Step(UseScaledTime ? Time::DeltaTime() : Time::UnscaledDeltaTime());
}

void CameraBrain::Step(float deltaTime) {
  VirtualCamera* live = PickLive();
  if (!live) return;
  if (!m_Live.Is(live) || !m_Live) {
    if (m_HasState && DefaultBlendTime > 0) {
      // Starting from the view last shown, even one in mid-blend, keeps a second switch from
      // jumping.
      m_BlendFrom = m_State;
      m_BlendElapsed = 0;
      m_BlendDuration = DefaultBlendTime;
    } else {
      m_BlendElapsed = m_BlendDuration = 0;
    }
    m_Live = live;
  } else if (IsBlending()) {
    m_BlendElapsed += deltaTime;
  }
  OrthographicCamera* camera = OutputCamera.Get();
  CameraState target = live->ComputeState(camera ? camera->Aspect : Aspect);
  if (IsBlending()) {
    // IsBlending implies a positive duration. At 0.3 s of 1.2 s, 0.25 eases to about 0.16.
    float t = SmoothStep(m_BlendElapsed / m_BlendDuration);
    m_State.Position = m_BlendFrom.Position + (target.Position - m_BlendFrom.Position) * t;
    m_State.OrthographicSize = Mathf::Lerp(m_BlendFrom.OrthographicSize, target.OrthographicSize, t);
    m_State.Roll = LerpAngle(m_BlendFrom.Roll, target.Roll, t);
  } else {
    m_State = target;
  }
  m_HasState = true;
  if (camera) {
    SceneObject& object = camera->GetSceneObject();
    object.SetPosition({m_State.Position.x, m_State.Position.y, object.Position().z});
    object.SetRotation(m_State.Roll);
    camera->OrthographicSize = m_State.OrthographicSize;
  }
}

}  // namespace Ostrel::Framework
