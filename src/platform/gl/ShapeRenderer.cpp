#include "platform/gl/ShapeRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/gl/ArcHull.h"
#include "platform/gl/ShapeShaders.h"

namespace Ostrel::Framework {

namespace {

constexpr float kCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};

// A shader for one kind: KIND defined right after its version line.
std::string SourceFor(const char* source, int kind) {
  std::string text = source;
  text.insert(text.find('\n') + 1, "#define KIND " + std::to_string(kind) + "\n");
  return text;
}

// A shape's quad in the projection's units, grown by `pad` on each side, as an axis-aligned box.
ShapeRenderer::Box BoxOf(const float center[2], const float half[2], float rotation, float pad) {
  float c = 1, s = 0;
  if (rotation != 0) c = std::fabs(std::cos(rotation)), s = std::fabs(std::sin(rotation));
  float hx = half[0] + pad, hy = half[1] + pad;
  float ex = c * hx + s * hy, ey = s * hx + c * hy;
  return {center[0] - ex, center[1] - ey, center[0] + ex, center[1] + ey};
}

bool Overlap(const ShapeRenderer::Box& a, const ShapeRenderer::Box& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

}  // namespace

ShapeRenderer::ShapeRenderer() : m_Kinds(ShapeShaders::KIND_COUNT) {
  glGenVertexArrays(1, &m_Vao);
  glBindVertexArray(m_Vao);
  glGenBuffers(1, &m_VertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  for (GLuint i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(1 + i);
    glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, shape) + i * 4 * sizeof(float)));
  }
  glGenBuffers(1, &m_IndexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
  glBindVertexArray(0);

  // Untextured batches still bind something valid.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &m_WhiteTexture);
  glBindTexture(GL_TEXTURE_2D, m_WhiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // The queues are not reserved ahead: they grow to the busiest batch drawn and keep that room, so
  // only the first frames allocate (4,096 shapes reserved were 2.5 MB, most boards need a few hundred).
}

ShapeRenderer::~ShapeRenderer() {
  glDeleteTextures(1, &m_WhiteTexture);
  glDeleteBuffers(1, &m_IndexBuffer);
  glDeleteBuffers(1, &m_VertexBuffer);
  glDeleteVertexArrays(1, &m_Vao);
}

void ShapeRenderer::Begin(const float projection[16], float pixelSize) {
  std::copy(projection, projection + 16, m_Projection);
  ++m_Pass;
  m_PixelSize = pixelSize;
  m_YDown = projection[5] < 0;
  m_DrawCalls = m_InstanceCount = 0;
  m_Texture = m_WhiteTexture;
  m_Blend = ShapeBlend::Alpha;
  glEnable(GL_BLEND);
}

void ShapeRenderer::End() {
  Flush();
}

ShapeRenderer::Instance& ShapeRenderer::Push(GLuint texture, ShapeBlend blend) {
  if (texture == 0) texture = m_WhiteTexture;
  if (!m_Instances.empty() && (texture != m_Texture || blend != m_Blend)) Flush();
  m_Texture = texture;
  m_Blend = blend;
  m_Instances.emplace_back();
  return m_Instances.back();
}

void ShapeRenderer::GroupByKind() {
  std::size_t n = m_Instances.size();
  m_Boxes.resize(n);
  m_RunOf.resize(n);
  m_Runs.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const Instance& shape = m_Instances[i];
    m_Boxes[i] = BoxOf(shape.center, shape.half, shape.rotation, m_PixelSize);
    // The shape joins the last run of its kind unless a shape of a later run, drawn after that run,
    // overlaps it: only shapes that do not touch change places.
    std::size_t run = m_Runs.size();
    for (std::size_t r = m_Runs.size(); r-- > 0;)
      if (m_Runs[r].kind == shape.kind) {
        run = r;
        break;
      }
    // Runs open in queue order, so every shape of a later run comes at or after that run's first.
    if (run + 1 < m_Runs.size())
      for (std::size_t j = i; j-- > m_Runs[run + 1].first;)
        if (m_RunOf[j] > run && Overlap(m_Boxes[j], m_Boxes[i])) {
          run = m_Runs.size();
          break;
        }
    if (run == m_Runs.size()) m_Runs.push_back({shape.kind, 0, i});
    ++m_Runs[run].count;
    m_RunOf[i] = run;
  }
  if (m_Runs.size() == 1) return;
  // Each run's shapes in their drawing order, the runs one after another.
  std::size_t at = 0;
  for (Run& run : m_Runs) {
    std::size_t count = run.count;
    run.count = at;  // from here on: where the run's next shape goes
    at += count;
  }
  m_Grouped.resize(n);
  for (std::size_t i = 0; i < n; ++i) m_Grouped[m_Runs[m_RunOf[i]].count++] = m_Instances[i];
  std::swap(m_Instances, m_Grouped);
}

ShapeRenderer::Pass& ShapeRenderer::ProgramFor(int kind) {
  kind = std::clamp(kind, 0, ShapeShaders::KIND_COUNT - 1);
  Pass& pass = m_Kinds[std::size_t(kind)];
  // Built at a kind's first draw: a screen draws only some of the kinds (the match screen seven of
  // ten), and the driver holds about half a megabyte for every program it has loaded.
  if (pass.program.Id() == 0) {
    pass.program =
        GlProgram("shapes of kind " + std::to_string(kind), SourceFor(ShapeShaders::kVertex, kind).c_str(),
                  SourceFor(ShapeShaders::kFragment, kind).c_str());
    pass.projection = pass.program.Uniform("uProjection");
    pass.pixelSize = pass.program.Uniform("uPixelSize");
    pass.texture = pass.program.Uniform("uTexture");
  }
  return pass;
}

void ShapeRenderer::Flush() {
  if (m_Instances.empty()) return;
  GroupByKind();
  glBindVertexArray(m_Vao);
  // Each shape's corners carry the whole shape: a software rasteriser runs its vertex pipeline once
  // per instance of an instanced draw, so one indexed draw of all the corners is much cheaper.
  m_Vertices.clear();
  m_FirstQuad.clear();
  ArcHull::Quad hull[ArcHull::MAX_QUADS];
  for (const Instance& shape : m_Instances) {
    m_FirstQuad.push_back(m_Vertices.size() / 4);
    int quads = 0;
    if (ArcPieces && shape.kind == 8) {
      // Arcs carry their box's offset from the disc's centre in the third colour.
      ArcHull::Arc arc{
          shape.p0,   shape.p1, shape.p2, shape.p3, {shape.half[0], shape.half[1]}, {shape.c.r, shape.c.g},
          m_PixelSize};
      quads = ArcHull::Build(arc, hull);
    }
    if (quads == 0)
      for (int c = 0; c < 4; ++c) m_Vertices.push_back({{kCorners[2 * c], kCorners[2 * c + 1]}, shape});
    for (int q = 0; q < quads; ++q)
      for (const float* corner : hull[q].corner) m_Vertices.push_back({{corner[0], corner[1]}, shape});
  }
  std::size_t quadCount = m_Vertices.size() / 4;
  m_FirstQuad.push_back(quadCount);
  glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
  std::size_t bytes = m_Vertices.size() * sizeof(Vertex);
  if (bytes > m_BufferCapacity) {
    m_BufferCapacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_BufferCapacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), m_Vertices.data());
  if (quadCount > m_IndexedQuads) {
    // Two triangles a quad, corners in the order of kCorners; written once for the most quads seen.
    m_IndexedQuads = quadCount * 2;
    std::vector<GLuint> indices;
    indices.reserve(m_IndexedQuads * 6);
    for (GLuint q = 0; q < GLuint(m_IndexedQuads); ++q)
      indices.insert(indices.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 2, 4 * q + 1, 4 * q + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_Texture);
  if (m_Blend == ShapeBlend::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Shapes are drawn in order; each run of one kind goes through that kind's program.
  for (std::size_t start = 0, end = 0; start < m_Instances.size(); start = end) {
    float kind = m_Instances[start].kind;
    for (end = start + 1; end < m_Instances.size() && m_Instances[end].kind == kind; ++end) {
    }
    Pass& pass = ProgramFor(int(kind));
    pass.program.Use();
    if (pass.pass != m_Pass) {  // uniforms stay with their program; set once per Begin
      glUniformMatrix4fv(pass.projection, 1, GL_FALSE, m_Projection);
      glUniform1f(pass.pixelSize, m_PixelSize);
      glUniform1i(pass.texture, 0);
      pass.pass = m_Pass;
    }
    std::size_t first = m_FirstQuad[start], quads = m_FirstQuad[end] - first;
    glDrawElements(GL_TRIANGLES, GLsizei(6 * quads), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(6 * first * sizeof(GLuint)));
    ++m_DrawCalls;
  }
  m_InstanceCount += int(m_Instances.size());
  m_Instances.clear();
  glBindVertexArray(0);
}

void ShapeRenderer::Disc(Vector2 center, float radius, float thickness, Color a, Color b,
                         ShapeGradient gradient, float arcStart, float arcEnd, ShapeBlend blend) {
  if (radius <= 0) return;
  if (arcEnd < arcStart) {  // a clockwise arc is the counter-clockwise one from its end
    std::swap(arcStart, arcEnd);
    std::swap(a, b);
  }
  // Only angular gradients need the angle of each pixel; arcs test their ends as lines.
  bool arc = arcEnd - arcStart < 6.2831853f - 1e-4f;
  float kind = gradient == ShapeGradient::Angular ? 9.f : arc ? 8.f : 0.f;
  // An arc's quad is only the box around its band; the shader still measures from the disc's centre,
  // which lies `offset` from the box's (shield arcs are thin and short, their full squares mostly empty).
  Vector2 offset{0, 0}, half{radius, radius};
  if (arc) {
    float inner = thickness > 0 ? std::fmax(radius - thickness, 0.f) : 0.f;
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    auto add = [&](float angle, float r) {
      Vector2 p{std::cos(angle) * r, std::sin(angle) * r};
      lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
      hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
    };
    for (float r : {inner, radius}) {
      add(arcStart, r);
      add(arcEnd, r);
    }
    // The band's outermost points where the arc crosses an axis.
    constexpr float QUARTER = 1.5707963f;
    for (float q = std::ceil(arcStart / QUARTER); q * QUARTER <= arcEnd; q += 1) add(q * QUARTER, radius);
    offset = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    half = {(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f};
  }
  Instance& i = Push(0, blend);
  i = {{center.x + offset.x, center.y + offset.y},
       {half.x, half.y},
       0,
       kind,
       radius,
       thickness,
       arcStart,
       arcEnd,
       float(gradient),
       0,
       a,
       b,
       {offset.x, offset.y, 0, 0}};
}

void ShapeRenderer::Line(Vector2 from, Vector2 to, float thickness, Color a, Color b, float dash, float gap,
                         float offset, ShapeBlend blend, float chevron) {
  float dx = to.x - from.x, dy = to.y - from.y;
  float length = std::sqrt(dx * dx + dy * dy);
  if (thickness <= 0) return;
  Instance& i = Push(0, blend);
  float half = length * 0.5f, radius = thickness * 0.5f;
  i = {{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f},
       {half + radius, radius},
       std::atan2(dy, dx),
       1,
       half,
       radius,
       dash,
       gap,
       offset,
       chevron,
       a,
       b,
       {}};
}

void ShapeRenderer::Polygon(Vector2 center, float radius, int sides, float rotation, float thickness,
                            Color color, ShapeBlend blend) {
  if (radius <= 0 || sides < 3) return;
  Instance& i = Push(0, blend);
  i = {{center.x, center.y},
       {radius, radius},
       rotation,
       2,
       radius,
       float(sides),
       thickness,
       0,
       0,
       0,
       color,
       color,
       {}};
}

void ShapeRenderer::Triangle(Vector2 p0, Vector2 p1, Vector2 p2, Color c0, Color c1, Color c2,
                             ShapeBlend blend) {
  float minX = std::fmin(p0.x, std::fmin(p1.x, p2.x)), maxX = std::fmax(p0.x, std::fmax(p1.x, p2.x));
  float minY = std::fmin(p0.y, std::fmin(p1.y, p2.y)), maxY = std::fmax(p0.y, std::fmax(p1.y, p2.y));
  Vector2 c{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
  Instance& i = Push(0, blend);
  i = {{c.x, c.y}, {(maxX - minX) * 0.5f, (maxY - minY) * 0.5f},
       0,          3,
       p0.x - c.x, p0.y - c.y,
       p1.x - c.x, p1.y - c.y,
       p2.x - c.x, p2.y - c.y,
       c0,         c1,
       c2};
}

void ShapeRenderer::RoundedRect(Vector2 center, Vector2 size, float cornerRadius, float border, Color top,
                                Color bottom, float rotation, ShapeBlend blend) {
  if (size.x <= 0 || size.y <= 0) return;
  if (m_YDown) std::swap(top, bottom);  // the shader's "top" is +y
  Instance& i = Push(0, blend);
  i = {{center.x, center.y},
       {size.x * 0.5f, size.y * 0.5f},
       rotation,
       4,
       cornerRadius,
       border,
       0,
       0,
       0,
       0,
       top,
       bottom,
       {}};
}

void ShapeRenderer::Glow(Vector2 center, float radius, Color color, ShapeBlend blend) {
  if (radius <= 0) return;
  // The falloff (1 - r / radius)² moves an 8-bit target by less than half a step once it is below
  // 1 / (510 · the largest change it scales), so the quad ends there: node glows are faint and wide,
  // and their outer rim would cost many pixels for nothing.
  float reach = color.a;
  if (blend == ShapeBlend::Additive) reach *= std::fmax(color.r, std::fmax(color.g, color.b));
  if (reach * 510.f <= 1.f) return;
  float visible = radius * (1.f - std::sqrt(1.f / (510.f * reach)));
  Instance& i = Push(0, blend);
  i = {{center.x, center.y}, {visible, visible}, 0, 7, radius, 0, 0, 0, 0, 0, color, color, {}};
}

void ShapeRenderer::Sprite(GLuint texture, Vector2 center, Vector2 size, float rotation, const float uv[4],
                           Color tint, ShapeBlend blend) {
  Instance& i = Push(texture, blend);
  i = {{center.x, center.y},
       {size.x * 0.5f, size.y * 0.5f},
       rotation,
       6,
       uv[0],
       uv[1],
       uv[2],
       uv[3],
       0,
       0,
       tint,
       tint,
       {}};
}

void ShapeRenderer::Glyph(GLuint atlas, Vector2 min, Vector2 max, const float uv[4], Color color,
                          float softness, float dilate, float rotation) {
  Instance& i = Push(atlas, ShapeBlend::Alpha);
  i = {{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f},
       {(max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f},
       rotation,
       5,
       uv[0],
       uv[1],
       uv[2],
       uv[3],
       softness,
       dilate,
       color,
       color,
       {}};
}

}  // namespace Ostrel::Framework
