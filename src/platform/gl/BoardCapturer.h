#pragma once
// Answers the game's requests for blurred copies of the board (FrameCapture) on the desktop: the
// post-processor blurs the board just drawn and the texture cache keeps the copy for the interface.

#include "platform/render/FrameCapture.h"

namespace Ostrel::Framework {

class PostProcessor;
class TextureCache;

class BoardCapturer final : public IFrameCapturer {
 public:
  BoardCapturer(PostProcessor& post, TextureCache& textures) : m_Post(post), m_Textures(textures) {}

  bool Capture(std::uint32_t id) override;
  void Release(std::uint32_t id) override;

 private:
  PostProcessor& m_Post;
  TextureCache& m_Textures;
};

}  // namespace Ostrel::Framework
