/*
 * Reads the default framebuffer back into memory as RGBA and hands it to stb_image_write as a PNG.
 */
#include "platform/gl/Screenshot.h"

#include <stdexcept>
#include <vector>

#include "platform/gl/GlApi.h"

#include <stb_image_write.h>

namespace Ostrel::Framework {

void WriteScreenshot(const std::string& file, int width, int height) {
  std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the screen is opaque
  // OpenGL returns the bottom row first, PNG starts at the top. The flag is global to the library
  // and stays set afterwards.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4))
    throw std::runtime_error(file + ": cannot write the screenshot");
}

}  // namespace Ostrel::Framework
