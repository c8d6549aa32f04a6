#pragma once
// A picture (or a plain colour when it has none) stretched over its rectangle. A filled image
// shows only the FillAmount part of itself, from the FillOrigin side.

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"

namespace Ostrel::Framework {

class Image final : public Graphic {
  OSTREL_KEYS(Image, Graphic)

 public:
  enum class ImageType { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  // The picture: an asset path under assets/ (empty: a plain colour).
  std::string Sprite;
  // Shown instead of Sprite while set (progress pictures swap it).
  std::string OverrideSprite;
  ImageType Type = ImageType::Simple;
  FillMethod Method = FillMethod::Horizontal;
  int FillOrigin = 0;  // 0: left or bottom; 1: right or top
  float FillAmount = 1;
  // A blurred capture of the board (FrameCapture) drawn instead of the picture while it has pixels:
  // the part of it under this image's rectangle, so it lines up with the board behind.
  std::uint32_t BoardCapture = 0;

  const std::string& ActiveSprite() const { return OverrideSprite.empty() ? Sprite : OverrideSprite; }
  void SetFillAmount(float amount) { FillAmount = Mathf::Clamp01(amount); }
};

}  // namespace Ostrel::Framework
