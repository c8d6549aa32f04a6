/*
 * Hands the post-processor's blurred texture to the texture cache under the caller's id; a zero
 * texture stores nothing and returns false.
 */
#include "platform/gl/BoardCapturer.h"

#include "platform/gl/PostProcessor.h"
#include "platform/gl/TextureCache.h"

namespace Ostrel::Framework {

bool BoardCapturer::Capture(std::uint32_t id) {
  GLuint texture = m_Post.BlurredCopy();
  if (!texture) return false;
  m_Textures.AddCapture(id, texture);
  return true;
}

void BoardCapturer::Release(std::uint32_t id) {
  m_Textures.ReleaseCapture(id);
}

}  // namespace Ostrel::Framework
