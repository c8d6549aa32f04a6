#pragma once
// Drives the real camera from the virtual cameras: the enabled virtual camera with the highest
// Priority is live (the one enabled last on a tie). When the live camera changes, the view blends
// from where it was to the new camera over DefaultBlendTime seconds with an ease in and out; the
// first live camera is taken at once. Blends run in real (unscaled) time unless UseScaledTime, so a
// slowed match still gets its close-up on time.
//
// Every frame the state is written to the output camera's object (position in the plane, keeping
// its z; roll as its rotation) and its orthographic size.

#include "platform/camera/CameraState.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/render/OrthographicCamera.h"

namespace Ostrel::Framework {

class CameraBrain : public Component {
  OSTREL_KEYS(CameraBrain, Component)

 public:
  float DefaultBlendTime = 1.2f;
  bool UseScaledTime = false;
  // View width over height for framing when there is no output camera (which has its own).
  float Aspect = 9.f / 16.f;
  ObjectRef<OrthographicCamera> OutputCamera;

  VirtualCamera* LiveCamera() const { return m_Live.Get(); }
  bool IsBlending() const { return m_BlendElapsed < m_BlendDuration; }
  const CameraState& State() const { return m_State; }

  // One step of `deltaTime` seconds: pick the live camera, blend, write the output.
  void Step(float deltaTime);

  template <class V>
  void VisitFields(V& v) {
    v("DefaultBlendTime", DefaultBlendTime);
    v("UseScaledTime", UseScaledTime);
    v("Aspect", Aspect);
  }

 protected:
  void Update() override;

 private:
  VirtualCamera* PickLive() const;

  ObjectRef<VirtualCamera> m_Live;
  CameraState m_State;
  CameraState m_BlendFrom;
  float m_BlendElapsed = 0;
  float m_BlendDuration = 0;
  bool m_HasState = false;
};

}  // namespace Ostrel::Framework
