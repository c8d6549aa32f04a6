#pragma once
// Draws vector shapes, sprites and glyphs as quads whose fragment shader evaluates a
// signed distance, so every edge is anti-aliased at any zoom; arcs go on tighter pieces of their band
// (ArcHull.h). Shapes are queued in draw order and drawn with one call per batch; a batch ends
// when the texture or the blend mode changes. Each kind of shape has a program of its own, built at
// its first draw, so a batch is drawn in one call per run of one kind.
//
// Angles are radians, counter-clockwise from +x. Coordinates are those of the projection given to
// Begin (world units for the board, pixels for the user interface).

#include <vector>

#include "platform/gl/GlApi.h"
#include "platform/gl/GlProgram.h"
#include "platform/math/Math.h"

namespace Ostrel::Framework {

enum class ShapeGradient { None = 0, Radial = 1, Angular = 2 };
enum class ShapeBlend { Alpha, Additive };

class ShapeRenderer {
 public:
  ShapeRenderer();
  ~ShapeRenderer();
  ShapeRenderer(const ShapeRenderer&) = delete;
  ShapeRenderer& operator=(const ShapeRenderer&) = delete;

  // Starts a pass with a column-major 4×4 projection; pixelSize is the size of one pixel in the
  // projection's units (it pads quads so anti-aliased edges are not cut off).
  void Begin(const float projection[16], float pixelSize);
  void End();

  // A disc (thickness ≤ 0), a ring, or an arc of either from arcStart to arcEnd. Radial gradients
  // run from `a` at the centre to `b` at the rim; angular ones from `a` at arcStart to `b` at arcEnd.
  void Disc(Vector2 center, float radius, float thickness, Color a, Color b = {},
            ShapeGradient gradient = ShapeGradient::None, float arcStart = 0, float arcEnd = 6.2831853f,
            ShapeBlend blend = ShapeBlend::Alpha);
  // A line with round caps, coloured from `a` at `from` to `b` at `to`; dash > 0 cuts it into dashes
  // of that length with `gap` between them, moved towards `to` by `offset`. chevron > 0 bends each
  // dash into an arrow head pointing at `to`: its sides trail back `chevron` times their distance from
  // the middle of the line.
  void Line(Vector2 from, Vector2 to, float thickness, Color a, Color b, float dash = 0, float gap = 0,
            float offset = 0, ShapeBlend blend = ShapeBlend::Alpha, float chevron = 0);
  // A regular polygon with a corner at `rotation`; outline when thickness > 0.
  void Polygon(Vector2 center, float radius, int sides, float rotation, float thickness, Color color,
               ShapeBlend blend = ShapeBlend::Alpha);
  // A triangle whose colour blends between its corners.
  void Triangle(Vector2 p0, Vector2 p1, Vector2 p2, Color c0, Color c1, Color c2,
                ShapeBlend blend = ShapeBlend::Alpha);
  // A rectangle with rounded corners, filled (border ≤ 0) or outlined, coloured from `top` to
  // `bottom`.
  void RoundedRect(Vector2 center, Vector2 size, float cornerRadius, float border, Color top, Color bottom,
                   float rotation = 0, ShapeBlend blend = ShapeBlend::Alpha);
  // A soft round glow: full `color` at the centre fading to nothing at `radius`.
  void Glow(Vector2 center, float radius, Color color, ShapeBlend blend = ShapeBlend::Additive);
  // A textured quad tinted by `tint`; uv = (u0, v0, u1, v1).
  void Sprite(GLuint texture, Vector2 center, Vector2 size, float rotation, const float uv[4], Color tint,
              ShapeBlend blend = ShapeBlend::Alpha);
  // A glyph from a signed-distance atlas (single channel, edge at 0.5); `dilate` moves the edge out by
  // that much of the distance range (an outline drawn under the glyph).
  // `rotation` turns the glyph's box about its centre.
  void Glyph(GLuint atlas, Vector2 min, Vector2 max, const float uv[4], Color color, float softness,
             float dilate = 0, float rotation = 0);

  // Off, arcs are drawn on their boxes: the picture their tighter pieces must match.
  bool ArcPieces = true;

  int DrawCalls() const { return m_DrawCalls; }
  int InstanceCount() const { return m_InstanceCount; }

  struct Box {
    float x0, y0, x1, y1;
  };

 private:
  struct Instance {
    float center[2], half[2];
    float rotation, kind, p0, p1;
    float p2, p3, p4, p5;
    Color a, b, c;
  };
  struct Vertex {
    float corner[2];
    Instance shape;
  };
  // A kind's program with the locations of its uniforms and the pass whose values it holds.
  struct Pass {
    GlProgram program;
    GLint projection = -1, pixelSize = -1, texture = -1;
    unsigned pass = 0;
  };
  struct Run {
    float kind;
    std::size_t count;
    std::size_t first;  // queue index of the run's first shape
  };
  Instance& Push(GLuint texture, ShapeBlend blend);
  // Reorders the queued shapes into runs of one kind, moving a shape earlier only past shapes it
  // does not overlap, so the picture is the same with fewer program changes and draw calls.
  void GroupByKind();
  void Flush();
  // The kind's program, built the first time it is asked for.
  Pass& ProgramFor(int kind);

  std::vector<Pass> m_Kinds;
  GLuint m_Vao = 0, m_VertexBuffer = 0, m_IndexBuffer = 0, m_WhiteTexture = 0;
  std::vector<Instance> m_Instances, m_Grouped;
  std::vector<Box> m_Boxes;
  std::vector<std::size_t> m_RunOf;
  std::vector<Run> m_Runs;
  std::vector<Vertex> m_Vertices;
  std::vector<std::size_t> m_FirstQuad;  // each queued shape's first quad, then the number of quads
  std::size_t m_IndexedQuads = 0;
  float m_Projection[16] = {};
  unsigned m_Pass = 0;  // counts Begin calls
  GLuint m_Texture = 0;
  ShapeBlend m_Blend = ShapeBlend::Alpha;
  float m_PixelSize = 1;
  bool m_YDown = false;
  int m_DrawCalls = 0, m_InstanceCount = 0;
  std::size_t m_BufferCapacity = 0;
};

}  // namespace Ostrel::Framework
