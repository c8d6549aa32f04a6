#pragma once
// Draws the board: every renderer component in draw order, seen through the main orthographic
// camera, and reads the post-processing intensities the game set on the main volume.

#include <vector>

#include "platform/gl/PostProcessor.h"

namespace Ostrel::Framework {

class FontAtlas;
class Renderer;
class ShapeRenderer;
class TextureCache;

class WorldRenderer {
 public:
  WorldRenderer(ShapeRenderer& shapes, const FontAtlas& font, TextureCache& textures)
      : m_Shapes(shapes), m_Font(font), m_Textures(textures) {}

  // Clears to the camera's background and draws; false when there is no enabled camera.
  bool Draw(int pixelWidth, int pixelHeight);
  // Bloom and chromatic aberration as the main post-processing volume sets them; where it sets no
  // bloom, the fallback's gentle glow with the volume's aberration.
  PostSettings CurrentPostSettings(PostSettings fallback) const;

 private:
  void DrawRenderer(const Renderer& renderer);

  ShapeRenderer& m_Shapes;
  const FontAtlas& m_Font;
  TextureCache& m_Textures;
  std::vector<Renderer*> m_Order;
  // The camera's roll (radians): text turns with it so it reads upright on the screen.
  float m_TextTurn = 0;
};

}  // namespace Ostrel::Framework
