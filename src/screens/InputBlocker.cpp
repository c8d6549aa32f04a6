/*
 * Sets up the touch-catching object and keeps it above its siblings; Awake caches the object and
 * its transform for the other methods.
 */
#include "screens/InputBlocker.h"

#include "platform/objects/SceneObject.h"
#include "platform/ui/Image.h"

namespace Ostrel::Framework {

InputBlocker* InputBlocker::Create(RectTransform* parent) {
  RectTransform* transform = CreateUiObject("InputBlocker", parent ? &parent->GetSceneObject() : nullptr);
  transform->StretchToParent();
  auto* image = transform->GetSceneObject().AddComponent<Image>();
  image->color = {1, 0, 1, 0};
  image->RaycastTarget = true;
  image->Maskable = false;
  // Added last, so the RectTransform that Awake looks up is already on the object.
  return transform->GetSceneObject().AddComponent<InputBlocker>();
}

void InputBlocker::Awake() {
  m_BlockerObject = &GetSceneObject();
  m_Transform = RectTransform::Of(m_BlockerObject);
}

void InputBlocker::SetBlocker(bool active) {
  m_BlockerObject->SetActive(active);
  // Siblings may have been added since the last activation, so the order is renewed each time.
  if (active) m_BlockerObject->SetAsLastSibling();
}

void InputBlocker::SetParent(RectTransform* parent) {
  m_BlockerObject->SetParent(parent ? &parent->GetSceneObject() : nullptr, false);
  // Stretched again so that it covers the new parent's area.
  if (auto* transform = m_Transform.Get()) transform->StretchToParent();
}

bool InputBlocker::IsBlocking() const {
  return m_BlockerObject->ActiveInHierarchy();
}

}  // namespace Ostrel::Framework
