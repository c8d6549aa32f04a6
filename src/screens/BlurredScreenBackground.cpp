/*
 * Requests a frame capture, waits until it is no longer pending and puts it on the image.
 * m_Capture names the capture held and m_Applied says its outcome was already handled; Drop resets
 * both, so one capture is applied at most once. RenderBackground awaits the capture, while
 * RenderBackgroundInstant returns at once and leaves a copy that is not ready to the per-frame
 * Update.
 */
#include "screens/BlurredScreenBackground.h"

#include "platform/objects/SceneObject.h"
#include "platform/tasks/Wait.h"
#include "platform/ui/RectTransform.h"

namespace Ostrel::Framework {

BlurredScreenBackground* BlurredScreenBackground::AddTo(SceneObject& root, Color tint) {
  RectTransform* rect = CreateUiObject("BlurredBoard", &root);
  rect->StretchToParent();
  Image* image = rect->GetSceneObject().AddComponent<Image>();
  image->color = tint;
  image->RaycastTarget = false;
  image->Maskable = false;
  image->SetEnabled(false);
  auto* background = root.AddComponent<BlurredScreenBackground>();
  background->SetImage(image);
  return background;
}

void BlurredScreenBackground::Drop() {
  FrameCapture::Release(m_Capture);
  m_Capture = FrameCapture::NONE;
  m_Applied = false;
  if (Image* image = m_Image.Get()) {
    image->BoardCapture = FrameCapture::NONE;
    image->SetEnabled(false);
  }
}

void BlurredScreenBackground::Apply() {
  if (m_Applied || !FrameCapture::IsReady(m_Capture)) return;
  // Set even when the image is gone or the capture has no picture, so Update stops trying.
  m_Applied = true;
  Image* image = m_Image.Get();
  if (!image) return;
  bool picture = FrameCapture::HasPicture(m_Capture);
  image->BoardCapture = picture ? m_Capture : FrameCapture::NONE;
  image->SetEnabled(picture);
}

void BlurredScreenBackground::Init() {
  Drop();
}

void BlurredScreenBackground::CleanUp(ScreenType /*descriptor*/) {
  Drop();
}

Task<> BlurredScreenBackground::RenderBackground(ScreenType /*descriptor*/) {
  Drop();
  // The local id tells this request from a later one: a second call replaces m_Capture, and the
  // first wait then ends without applying anything.
  const FrameCapture::Id capture = m_Capture = FrameCapture::Request();
  // The screen may be cleaned up, asked again or destroyed with its scene while the copy is taken.
  ObjectRef<BlurredScreenBackground> self = this;
  co_await Wait::Until([self, capture] {
    return !self || self->m_Capture != capture ||
           FrameCapture::StateOf(capture) != FrameCapture::State::Pending;
  });
  if (self && self->m_Capture == capture) self->Apply();
}

void BlurredScreenBackground::RenderBackgroundInstant(ScreenType /*descriptor*/) {
  if (m_Capture == FrameCapture::NONE) m_Capture = FrameCapture::Request();
  Apply();
}

void BlurredScreenBackground::Update() {
  if (!m_Applied && m_Capture != FrameCapture::NONE) Apply();
}

void BlurredScreenBackground::OnDestroy() {
  FrameCapture::Release(m_Capture);
  m_Capture = FrameCapture::NONE;
}

}  // namespace Ostrel::Framework
