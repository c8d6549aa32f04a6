#pragma once
// The background behind a screen (or the loading overlay): a blurred copy of the board as it was
// when the screen came up, shown by a full-area image under the screen's controls. The copy is taken
// by the renderer after the frame it was asked for, so RenderBackground completes in the next frame.
// Where nothing takes copies (headless) the image stays off and the screen's own dimming shows the
// board as it is. A held copy is given back when the screen is cleaned up or destroyed.

#include "platform/math/Math.h"
#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/render/FrameCapture.h"
#include "platform/ui/Image.h"
#include "screens/IScreenBackground.h"

namespace Ostrel::Framework {

class BlurredScreenBackground : public Component, public IScreenBackground {
  OSTREL_KEYS(BlurredScreenBackground, Component, IScreenBackground)

 public:
  // Adds the background to `root` with its image as root's last child, stretched over the area and
  // tinted with `tint`; the image lets presses through to what lies under it.
  static BlurredScreenBackground* AddTo(SceneObject& root, Color tint);

  // Editor-set: the image that shows the copy.
  void SetImage(Image* image) { m_Image = image; }
  Image* GetImage() const { return m_Image.Get(); }
  FrameCapture::Id Capture() const { return m_Capture; }

  void Init() override;
  void CleanUp(ScreenType descriptor) override;
  // Always takes a fresh copy; completes once it is ready (or is given up by CleanUp meanwhile).
  Task<> RenderBackground(ScreenType descriptor) override;
  // Keeps showing a copy it holds; without one, asks for one and shows it once ready.
  void RenderBackgroundInstant(ScreenType descriptor) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Drop();
  void Apply();

  ObjectRef<Image> m_Image;
  FrameCapture::Id m_Capture = FrameCapture::NONE;
  bool m_Applied = false;
};

}  // namespace Ostrel::Framework
