#pragma once
// Draws the interface: every enabled display area, lowest first, its graphics in drawing order.
// Images are rounded panels (or their picture), texts are laid out in their rectangles, and the
// controls under a graphic give it its pressed and disabled looks; a slider draws its track, fill
// and knob from its value.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlApi.h"
#include "platform/ui/DisplayArea.h"

namespace Ostrel::Framework {

class FontAtlas;
class ShapeRenderer;
class TextureCache;

class UiRenderer {
 public:
  UiRenderer(ShapeRenderer& shapes, const FontAtlas& font, TextureCache& textures);

  // Gathers what the active areas draw this frame (after their sizes are set, before the board is
  // drawn); true when one of them covers the whole screen with an opaque plain panel, so the board
  // under it would not show.
  bool Collect();
  // Draws what Collect gathered, from the covering area up. `scale` is device pixels per interface
  // unit; the drawable is `pixelWidth` × `pixelHeight`.
  void Draw(int pixelWidth, int pixelHeight, float scale);

 private:
  void DrawItem(const UiDrawItem& item);
  void DrawImage(const UiDrawItem& item);
  void DrawText(const UiDrawItem& item);
  void SetClip(const UiDrawItem& item);

  ShapeRenderer& m_Shapes;
  const FontAtlas& m_Font;
  TextureCache& m_Textures;
  struct Area {
    DisplayArea* area = nullptr;
    std::vector<UiDrawItem> items;
  };
  // Lowest first; the vectors keep their capacity from frame to frame.
  std::vector<Area> m_Areas;
  std::size_t m_AreaCount = 0;
  std::size_t m_FirstShown = 0;  // the covering area, or 0
  float m_Scale = 1;
  Vector2 m_AreaSize{1, 1};
  int m_PixelHeight = 0;
  bool m_Clipping = false;
  UiRect m_Clip;
};

}  // namespace Ostrel::Framework
