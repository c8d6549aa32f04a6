#pragma once
// GL textures of the interface's pictures, loaded once from image files under assets/ (PNG, JPEG)
// and kept for the run. A picture that cannot be read is reported once and drawn as a plain panel.

#include <string>
#include <unordered_map>

#include "platform/sdl/GlApi.h"

namespace Ostrel::Framework {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of an asset path ("Ui/star" or "Ui/star.png"), or 0 when it cannot be loaded.
  GLuint Get(const std::string& path);

 private:
  std::unordered_map<std::string, GLuint> m_Textures;
};

}  // namespace Ostrel::Framework
