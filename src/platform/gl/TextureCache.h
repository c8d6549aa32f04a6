#pragma once
// GL textures of the interface's pictures, loaded once from image files under assets/ (PNG, JPEG)
// and kept for the run. A picture that cannot be read is reported once and drawn as a plain panel.
// It also keeps the blurred copies of the board by their capture number until they are released.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/gl/GlApi.h"

namespace Ostrel::Framework {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of an asset path ("Ui/star" or "Ui/star.png"), or 0 when it cannot be loaded.
  GLuint Get(const std::string& path);

  // Takes ownership of a board copy's texture.
  void AddCapture(std::uint32_t id, GLuint texture);
  // The texture of board copy `id`, or 0.
  GLuint Capture(std::uint32_t id) const;
  void ReleaseCapture(std::uint32_t id);

 private:
  std::unordered_map<std::string, GLuint> m_Textures;
  std::unordered_map<std::uint32_t, GLuint> m_Captures;
};

}  // namespace Ostrel::Framework
