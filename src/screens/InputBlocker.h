#pragma once
// The input blocker: an invisible image stretched over its parent that catches every touch, put
// over its siblings whenever it turns on.

#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/ui/RectTransform.h"
#include "screens/IInputBlocker.h"

namespace Ostrel::Framework {

class InputBlocker final : public Component, public IInputBlocker {
  OSTREL_KEYS(InputBlocker, Component, IInputBlocker)

 public:
  // Builds the blocker's object under `parent`: a transparent, unmasked image catching touches.
  static InputBlocker* Create(RectTransform* parent);

  void SetBlocker(bool active) override;
  void SetParent(RectTransform* parent) override;
  bool IsBlocking() const;

 protected:
  void Awake() override;

 private:
  SceneObject* m_BlockerObject = nullptr;
  ObjectRef<RectTransform> m_Transform;
};

}  // namespace Ostrel::Framework
