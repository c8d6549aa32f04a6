/*
 * Owns the GL textures in two maps: pictures, loaded when their path is first asked for and kept
 * until destruction, and captures, handed in under a number and deleted on release, replacement or
 * destruction. Loading and deleting both call GL, so its context must be current then, and still
 * be there when the cache is destroyed.
 */
#include "platform/gl/TextureCache.h"

#include <filesystem>

#include "platform/assets/AssetDatabase.h"
#include "platform/text/Log.h"

#include <stb_image.h>

namespace Ostrel::Framework {

TextureCache::~TextureCache() {
  for (auto& [path, texture] : m_Textures)
    if (texture) glDeleteTextures(1, &texture);
  for (auto& [id, texture] : m_Captures) glDeleteTextures(1, &texture);
}

void TextureCache::AddCapture(std::uint32_t id, GLuint texture) {
  // An entry with this number has to go first: emplace leaves an existing one as it is, and the
  // new texture would then have no owner.
  ReleaseCapture(id);
  m_Captures.emplace(id, texture);
}

GLuint TextureCache::Capture(std::uint32_t id) const {
  auto it = m_Captures.find(id);
  return it == m_Captures.end() ? 0 : it->second;
}

void TextureCache::ReleaseCapture(std::uint32_t id) {
  auto it = m_Captures.find(id);
  if (it == m_Captures.end()) return;
  glDeleteTextures(1, &it->second);
  m_Captures.erase(it);
}

GLuint TextureCache::Get(const std::string& path) {
  if (auto it = m_Textures.find(path); it != m_Textures.end()) return it->second;
  GLuint texture = 0;
  std::filesystem::path file =
      AssetDatabase::Resolve(path, std::filesystem::path(path).has_extension() ? "" : ".png");
  int w = 0, h = 0, channels = 0;
  // The 4 makes stb_image deliver RGBA whatever the file holds, which the GL_RGBA upload below
  // relies on.
  unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Error("Cannot load the picture " + file.string() + ": " + stbi_failure_reason());
  } else {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    stbi_image_free(pixels);
  }
  // A failed load is stored too, as 0, so later calls return from the find at the top without
  // reading the file or logging again. The key is the path as given: "Ui/star" and "Ui/star.png"
  // make two entries.
  m_Textures.emplace(path, texture);
  return texture;
}

}  // namespace Ostrel::Framework
