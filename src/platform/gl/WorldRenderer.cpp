/*
 * Turns the scene into shape, sprite and text calls for one frame. Draw builds a world-to-clip
 * matrix from the main camera, opens the shape renderer with it, walks the ordered renderer list
 * and closes the shape renderer again. Each object is first reduced to a flat placement of origin,
 * turn and scale, and its concrete type then picks the drawing call. Text also relies on the
 * camera turn, which Draw stores before the walk. CurrentPostSettings draws nothing and only reads
 * the main volume.
 */
#include "platform/gl/WorldRenderer.h"

#include <cmath>
#include <string_view>

#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/ShapeRenderer.h"
#include "platform/gl/TextureCache.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/DiscRenderer.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/TriangleRenderer.h"
#include "platform/render/WorldText.h"

namespace Ostrel::Framework {

namespace {

constexpr float kDegToRad = 0.017453292f;
// Volumes are authored on the engine's bloom scale, where 5 is the strong glow of a running match and
// 35 a flash; the composite adds faint blurred highlights linearly, and 0.9 of them gives that glow.
constexpr float kBloomScale = 0.18f;

// The object's placement in the board: where a local point of it lands, and how much it is scaled.
struct Placement {
  Vector2 origin;
  float rotation = 0;  // radians
  float scale = 1;
  // Scales first, then turns counterclockwise, then moves; local z is ignored. With origin (2, 0),
  // a quarter turn and scale 2, the local point (1, 0) becomes (2, 0), turns to (0, 2) and lands
  // at (2, 2).
  Vector2 Apply(Vector3 local) const {
    float c = std::cos(rotation), s = std::sin(rotation);
    float x = local.x * scale, y = local.y * scale;
    return {origin.x + c * x - s * y, origin.y + s * x + c * y};
  }
};

// Folds the scale into one number, the mean of the absolute x and y scales, so circles stay round
// and line widths have a single factor: (-2, 4) gives 3. A negative scale therefore does not
// mirror anything here.
Placement PlacementOf(const SceneObject& object) {
  Vector3 p = object.Position();
  Vector3 s = object.LossyScale();
  return {{p.x, p.y}, object.Rotation() * kDegToRad, (std::abs(s.x) + std::abs(s.y)) * 0.5f};
}

// Works on its own copy of the colour, so the caller's stays as it was; alpha is multiplied, not
// replaced.
Color Faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

}  // namespace

// Bloom counts as set only if it is active and its scaled intensity is above zero; otherwise the
// whole fallback is used, threshold included, and only its aberration is overwritten.
PostSettings WorldRenderer::CurrentPostSettings(PostSettings fallback) const {
  PostSettings settings;
  if (PostProcessVolume* volume = PostProcessVolume::Main()) {
    if (BloomSettings* bloom = volume->GetBloom(); bloom && bloom->Active) {
      // An authored intensity of 5 becomes 5 * 0.18 = 0.9.
      settings.bloomIntensity = bloom->Intensity * kBloomScale;
      // The cap keeps the threshold below full white, so a pixel at brightness 1 can still pass
      // it.
      settings.bloomThreshold = std::fmin(bloom->Threshold, 0.95f);
    }
    if (ChromaticAberrationSettings* ca = volume->GetChromaticAberration(); ca && ca->Active)
      settings.chromaticAberration = ca->Intensity;
  }
  if (settings.bloomIntensity > 0) return settings;
  fallback.chromaticAberration = settings.chromaticAberration;
  return fallback;
}

// The camera test comes before any GL call, so a false result leaves the target untouched. Both
// pixel sizes must be above zero, because they end up as divisors.
bool WorldRenderer::Draw(int pixelWidth, int pixelHeight) {
  OrthographicCamera* camera = OrthographicCamera::Main();
  if (!camera) return false;
  Color background = camera->BackgroundColor;
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);

  const SceneObject& rig = camera->GetSceneObject();
  Vector3 eye = rig.Position();
  float halfHeight = camera->OrthographicSize;
  // The camera fixes the visible height and the aspect ratio gives the width: a half height of 5
  // on 1920 by 1080 shows about 8.89 units to each side.
  float halfWidth = halfHeight * float(pixelWidth) / float(pixelHeight);
  // The view turns opposite to the camera, hence the minus sign; the text turn below takes the
  // camera's own angle, so the two cancel out on the screen.
  float r = -rig.Rotation() * kDegToRad, c = std::cos(r), s = std::sin(r);
  m_TextTurn = -r;
  // World to clip space: undo the camera's position and turn, then scale to the view.
  float sx = 1 / halfWidth, sy = 1 / halfHeight;
  // Stored column by column, as GL expects. The last column is the eye position turned by the same
  // angle and negated, which puts the eye at the centre of the view.
  const float projection[16] = {c * sx,
                                s * sy,
                                0,
                                0,
                                -s * sx,
                                c * sy,
                                0,
                                0,
                                0,
                                0,
                                1,
                                0,
                                (-c * eye.x + s * eye.y) * sx,
                                (-s * eye.x - c * eye.y) * sy,
                                0,
                                1};
  // The second argument is the size of one pixel in world units: a half height of 5 on 1000 pixels
  // gives 0.01.
  m_Shapes.Begin(projection, 2 * halfHeight / float(pixelHeight));
  DrawOrder::Collect(m_Order);
  for (const Renderer* renderer : m_Order) DrawRenderer(*renderer);
  m_Shapes.End();
  return true;
}

// Tries the concrete types one after another and stops at the first match; a renderer of another
// type draws nothing. A new renderer type needs its own branch here.
void WorldRenderer::DrawRenderer(const Renderer& renderer) {
  Placement at = PlacementOf(renderer.GetSceneObject());

  if (auto* disc = dynamic_cast<const DiscRenderer*>(&renderer)) {
    bool ring = disc->Type == DiscType::Ring || disc->Type == DiscType::Arc;
    bool partial = disc->Type == DiscType::Pie || disc->Type == DiscType::Arc;
    // Both colours start out equal, so a plain disc needs no gradient; the two modes below replace
    // the pair and name the direction of the blend.
    Color a = disc->Color, b = disc->Color;
    ShapeGradient gradient = ShapeGradient::None;
    if (disc->ColorMode == DiscColorMode::Radial)
      a = disc->ColorInner, b = disc->ColorOuter, gradient = ShapeGradient::Radial;
    if (disc->ColorMode == DiscColorMode::Angular)
      a = disc->ColorStart, b = disc->ColorEnd, gradient = ShapeGradient::Angular;
    // A wedge or arc turns with its object because the rotation is added to both ends; whole
    // shapes span the full circle of 2 pi.
    float start = partial ? disc->AngleRadStart + at.rotation : 0;
    float end = partial ? disc->AngleRadEnd + at.rotation : 6.2831853f;
    float radius = disc->Radius * at.scale;
    // A ring's radius is the middle of its band.
    float thickness = ring ? disc->Thickness * at.scale : 0;
    // The shape call takes the outer edge, so half the band is added: radius 2 with thickness 0.5
    // gives 2.25. Thickness 0 stands for a filled shape.
    m_Shapes.Disc(at.origin, ring ? radius + thickness * 0.5f : radius, thickness, a, b, gradient, start,
                  end);
    return;
  }
  if (auto* line = dynamic_cast<const LineRenderer*>(&renderer)) {
    Color end = line->TwoColors ? line->ColorEnd : line->Color;
    // The dash offset is authored in whole dash-and-gap periods and becomes a length here: with a
    // dash of 0.3, a gap of 0.1 and scale 1, an offset of 0.5 is 0.2 units. Solid lines pass zero
    // for all dash values.
    float period = (line->DashSize + line->DashSpacing) * at.scale;
    m_Shapes.Line(at.Apply(line->Start), at.Apply(line->End), line->Thickness * at.scale, line->Color, end,
                  line->Dashed ? line->DashSize * at.scale : 0,
                  line->Dashed ? line->DashSpacing * at.scale : 0,
                  line->Dashed ? line->DashOffset * period : 0, ShapeBlend::Alpha,
                  line->Dashed ? line->DashChevron : 0);
    return;
  }
  if (auto* polygon = dynamic_cast<const PolygonRenderer*>(&renderer)) {
    // Angle is added to the rotation as it is, so it must be in radians. A filled polygon passes
    // thickness 0.
    m_Shapes.Polygon(at.origin, polygon->Radius * at.scale, polygon->Sides, polygon->Angle + at.rotation,
                     polygon->Hollow ? polygon->Thickness * at.scale : 0, polygon->Color);
    return;
  }
  if (auto* triangle = dynamic_cast<const TriangleRenderer*>(&renderer)) {
    bool corners = triangle->PerCornerColors;
    m_Shapes.Triangle(at.Apply(triangle->A), at.Apply(triangle->B), at.Apply(triangle->C),
                      corners ? triangle->ColorA : triangle->Color,
                      corners ? triangle->ColorB : triangle->Color,
                      corners ? triangle->ColorC : triangle->Color);
    return;
  }
  if (auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer)) {
    ShapeBlend blend = sprite->Additive ? ShapeBlend::Additive : ShapeBlend::Alpha;
    Vector2 size{sprite->Size.x * at.scale, sprite->Size.y * at.scale};
    // The emptiness test must come first, since the next one reads the first character. Empty
    // names and names starting with '@' skip the texture cache and take the glow path, as does a
    // texture the cache answers with 0.
    GLuint texture = sprite->Sprite.empty() || sprite->Sprite[0] == '@' ? 0 : m_Textures.Get(sprite->Sprite);
    if (!texture) {
      // Glow sprites are drawn procedurally: a soft disc as wide as the sprite.
      m_Shapes.Glow(at.origin, std::fmax(size.x, size.y) * 0.5f, sprite->Color, blend);
      return;
    }
    // Two opposite corners as u, v pairs. Unflipped this is {0, 1, 1, 0}, with v running
    // downwards; FlipX swaps the two u values and FlipY the two v values.
    float uv[4] = {sprite->FlipX ? 1.f : 0.f, sprite->FlipY ? 0.f : 1.f, sprite->FlipX ? 0.f : 1.f,
                   sprite->FlipY ? 1.f : 0.f};
    m_Shapes.Sprite(texture, at.origin, size, at.rotation, uv, sprite->Color, blend);
    return;
  }
  if (auto* trail = dynamic_cast<const TrailRenderer*>(&renderer)) {
    const auto& points = trail->Points();
    // Starting at 1 gives each segment a predecessor, so a trail of fewer than two points draws
    // nothing. Points are used as world positions, without the object's placement.
    for (std::size_t i = 1; i < points.size(); ++i) {
      float t0 = float(i - 1) / float(points.size()), t1 = float(i) / float(points.size());
      // Oldest first: the tail is thin and faded, the head full.
      Color c0 = Color::Lerp(trail->EndColor, trail->StartColor, t0);
      Color c1 = Color::Lerp(trail->EndColor, trail->StartColor, t1);
      // Width is constant within a segment, while the colours run from c0 to c1 and meet those of
      // the next segment.
      float width = (trail->EndWidth + (trail->StartWidth - trail->EndWidth) * t1) * trail->WidthMultiplier;
      m_Shapes.Line({points[i - 1].Position.x, points[i - 1].Position.y},
                    {points[i].Position.x, points[i].Position.y}, width, c0, c1, 0, 0, 0,
                    ShapeBlend::Additive);
    }
    return;
  }
  if (auto* particles = dynamic_cast<const ParticleSystem*>(&renderer)) {
    for (const ParticleSystem::Particle& p : particles->Particles()) {
      Color color = particles->ColorOf(p);
      Vector2 where = {p.Position.x, p.Position.y};
      // Particle positions are also taken as world positions. The glow radius is one and a half
      // times the particle size, and overlapping particles add up in brightness.
      m_Shapes.Glow(where, p.Size * 1.5f, Faded(color, 0.8f), ShapeBlend::Additive);
    }
    return;
  }
  if (auto* text = dynamic_cast<const WorldText*>(&renderer)) {
    float size = text->FontSize * at.scale;
    // Centres the text vertically on the object: with an ascent of 8 and a descent of 2 the
    // baseline lies 3 below the origin.
    float baseline = at.origin.y - (m_Font.Ascent(size) - m_Font.Descent(size)) * 0.5f;
    // Places the line before any turn; the font then turns it around the object's origin, so
    // alignment holds for a rolled camera. The object's own rotation is not used for text.
    auto startX = [&](float width) {
      if (text->Alignment == WorldTextAlignment::Center) return at.origin.x - width * 0.5f;
      if (text->Alignment == WorldTextAlignment::Right) return at.origin.x - width;
      return at.origin.x;
    };
    // The outline: a bolder copy of the text in the outline colour, under it.
    auto outlined = [&](std::string_view run, Vector2 pen) {
      float w = text->OutlineWidth * at.scale;
      if (text->OutlineColor.a <= 0 || w <= 0) return;
      m_Font.Draw(m_Shapes, run, pen, size, text->OutlineColor, false, w, m_TextTurn, at.origin);
    };
    if (!text->RichText) {
      Vector2 pen{startX(m_Font.Measure(text->Text, size)), baseline};
      outlined(text->Text, pen);
      m_Font.Draw(m_Shapes, text->Text, pen, size, text->Color, false, 0, m_TextTurn, at.origin);
      return;
    }
    std::vector<TextRun> runs = text->Runs();
    float width = 0;
    // The runs form one line, so alignment needs their total width before the first can be placed.
    for (const TextRun& run : runs) width += m_Font.Measure(run.Text, size);
    float x = startX(width);
    // All outlines go first, in a pass of their own; drawn run by run, the outline of one run
    // would cover the edge of the fill before it.
    for (const TextRun& run : runs) {
      outlined(run.Text, {x, baseline});
      x += m_Font.Measure(run.Text, size);
    }
    x = startX(width);
    for (const TextRun& run : runs) {
      m_Font.Draw(m_Shapes, run.Text, {x, baseline}, size, run.Color, false, 0, m_TextTurn, at.origin);
      x += m_Font.Measure(run.Text, size);
    }
  }
}

}  // namespace Ostrel::Framework
