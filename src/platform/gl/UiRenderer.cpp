/*
 * Draws the user interface in two steps. Collect gathers the items of the active areas, lowest
 * first, and finds the highest area with a panel that hides all beneath it; Draw then paints from
 * that area upwards, so it needs a Collect before it, with the collected areas and graphics still
 * alive. Each item sets its clip and then goes to image or text drawing, which queue shapes in the
 * shared ShapeRenderer. Because shapes are queued, End comes before each change of the scissor.
 * Positions are in area units with y pointing up.
 */
#include "platform/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/gl/FontAtlas.h"
#include "platform/gl/ShapeRenderer.h"
#include "platform/gl/TextureCache.h"
#include "platform/objects/SceneObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Ostrel::Framework {

namespace {

Color WithAlpha(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

Color Shade(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

// Moves each channel the fraction f of its way to 1, so 0.6 with f = 0.25 becomes 0.7; alpha is
// kept.
Color Lighten(Color c, float f) {
  return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

// The control whose looks this graphic shows: on its own object or the one above (a button's
// label sits on a child of the button).
const Selectable* ControlOf(const Graphic& graphic) {
  const SceneObject& object = graphic.GetSceneObject();
  // The object's own control wins over its parent's, and nothing further up is looked at.
  if (auto* s = object.GetComponent<Selectable>()) return s;
  if (object.Parent()) return object.Parent()->GetComponent<Selectable>();
  return nullptr;
}

struct Span {
  std::string_view text;
  Color color;
};

// Splits "<color=#RRGGBB>…</color>" markup into coloured spans; other text keeps `base`.
void ParseRich(std::string_view text, Color base, std::vector<Span>& out) {
  Color current = base;
  std::size_t i = 0;
  while (i < text.size()) {
    // A whole tag has 15 characters: eight up to '#', six digits and '>' at i + 14. The length is
    // tested first so that text[i + 14] stays in range.
    if (text.compare(i, 8, "<color=#") == 0 && i + 15 <= text.size() && text[i + 14] == '>') {
      current =
          Color::FromHtml(unsigned(std::strtoul(std::string(text.substr(i + 8, 6)).c_str(), nullptr, 16)));
      // The tag holds no alpha, so the label's own is kept and coloured words fade with the rest.
      current.a = base.a;
      i += 15;
      continue;
    }
    if (text.compare(i, 8, "</color>") == 0) {
      // Returns to the base colour, not to that of an enclosing tag: tags do not nest.
      current = base;
      i += 8;
      continue;
    }
    // The search starts one past i, so a '<' that opens no known tag is kept as text and the loop
    // still moves on: "a<b" gives "a" and "<b".
    std::size_t next = text.find('<', i + 1);
    if (next == std::string_view::npos) next = text.size();
    out.push_back({text.substr(i, next - i), current});
    i = next;
  }
}

// A plain panel of full opacity over all of its area, drawn as DrawImage draws it: an untextured
// square-cornered rectangle, no control shading it, nothing clipping it. Its edges fall on the
// screen's edges, where the soft edge still covers the outermost pixels fully.
bool HidesEverythingUnder(const UiDrawItem& item, Vector2 areaSize) {
  auto* image = dynamic_cast<const Image*>(item.graphic);
  if (!image || item.alpha < 1 || item.clipped) return false;
  if (image->Type != Image::ImageType::Simple || image->BoardCapture != 0 || !image->ActiveSprite().empty())
    return false;
  const SceneObject& object = image->GetSceneObject();
  // A control on the parent does not matter here: DrawImage shades an image only for a control on
  // its own object. A Slider there replaces the picture with a track and a knob.
  if (object.GetComponent<Selectable>() || object.GetComponent<Slider>()) return false;
  const UiRect& r = item.rect;
  return r.x <= 0 && r.y <= 0 && r.x + r.width >= areaSize.x && r.y + r.height >= areaSize.y;
}

}  // namespace

UiRenderer::UiRenderer(ShapeRenderer& shapes, const FontAtlas& font, TextureCache& textures)
    : m_Shapes(shapes), m_Font(font), m_Textures(textures) {}

bool UiRenderer::Collect() {
  std::vector<DisplayArea*> areas = DisplayArea::ActiveAreas();
  std::reverse(areas.begin(), areas.end());  // lowest first
  // The slots only grow, so their item vectors keep their memory between frames; m_AreaCount tells
  // how many are in use.
  if (m_Areas.size() < areas.size()) m_Areas.resize(areas.size());
  m_AreaCount = areas.size();
  m_FirstShown = 0;
  bool covered = false;
  for (std::size_t k = 0; k < areas.size(); ++k) {
    Area& slot = m_Areas[k];
    slot.area = areas[k];
    slot.items.clear();
    slot.area->CollectDrawItems(slot.items);
    Vector2 size = slot.area->Size();
    for (const UiDrawItem& item : slot.items)
      if (HidesEverythingUnder(item, size)) {
        // A higher area overwrites a lower one: with covering panels in areas 1 and 3, drawing
        // starts at 3. The break only ends the search within this area.
        m_FirstShown = k;
        covered = true;
        break;
      }
  }
  return covered;
}

void UiRenderer::Draw(int pixelWidth, int pixelHeight, float scale) {
  m_Scale = scale;
  m_PixelHeight = pixelHeight;
  for (std::size_t k = m_FirstShown; k < m_AreaCount; ++k) {
    DisplayArea* area = m_Areas[k].area;
    Vector2 size = area->Size();
    m_AreaSize = {std::max(size.x, 1.f), std::max(size.y, 1.f)};
    // Column-major; maps 0 to size.x and 0 to size.y onto -1 to 1, with the origin at the lower
    // left. One pixel is 1 / scale units, so 0.5 at a scale of 2.
    const float projection[16] = {2 / size.x, 0, 0, 0, 0, 2 / size.y, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    m_Shapes.Begin(projection, 1 / scale);
    const std::vector<UiDrawItem>& items = m_Areas[k].items;
    std::vector<const Dropdown*> open;
    for (const UiDrawItem& item : items) {
      DrawItem(item);
      if (auto* dropdown = item.graphic->GetSceneObject().GetComponent<Dropdown>();
          dropdown && dropdown->IsExpanded())
        if (std::find(open.begin(), open.end(), dropdown) == open.end()) open.push_back(dropdown);
    }
    // Open drop-down lists lie over everything else of their area.
    m_Shapes.End();
    // The last item's clip would cut the lists and carry on into the next area. The flag is
    // cleared with it so that SetClip knows the true state of GL.
    if (m_Clipping) glDisable(GL_SCISSOR_TEST);
    m_Clipping = false;
    m_Shapes.Begin(projection, 1 / scale);
    for (const Dropdown* dropdown : open) {
      for (int i = 0; i < int(dropdown->Options.size()); ++i) {
        UiRect r = dropdown->ItemRect(i);
        bool chosen = i == dropdown->Value();
        m_Shapes.RoundedRect(r.Center(), {r.width, r.height - 4}, 14, 0,
                             chosen ? Color{0.24f, 0.5f, 0.95f, 0.98f} : Color{0.13f, 0.15f, 0.22f, 0.98f},
                             chosen ? Color{0.2f, 0.42f, 0.85f, 0.98f} : Color{0.1f, 0.12f, 0.18f, 0.98f});
        // A row 60 high gets text of size 27 with its baseline 9.45 below the middle, which
        // roughly centres the letters.
        float fontSize = std::min(r.height * 0.45f, 40.f);
        const std::string& label = dropdown->Options[std::size_t(i)];
        m_Font.Draw(m_Shapes, label, {r.x + 24, r.y + r.height * 0.5f - fontSize * 0.35f}, fontSize,
                    {1, 1, 1, 1}, false);
      }
    }
    m_Shapes.End();
  }
  (void)pixelWidth;
}

// Brings the scissor in line with the item. Neighbouring items with the same clip leave it alone,
// so their shapes can stay in one batch.
void UiRenderer::SetClip(const UiDrawItem& item) {
  if (!item.clipped) {
    if (m_Clipping) {
      m_Shapes.End();
      glDisable(GL_SCISSOR_TEST);
      m_Clipping = false;
    }
    return;
  }
  if (m_Clipping && m_Clip == item.clip) return;
  m_Shapes.End();
  glEnable(GL_SCISSOR_TEST);
  // GL counts scissor pixels from the lower left, as the area counts its units, so scaling is
  // enough and y needs no flip.
  glScissor(GLint(std::floor(item.clip.x * m_Scale)), GLint(std::floor(item.clip.y * m_Scale)),
            GLsizei(std::ceil(item.clip.width * m_Scale)), GLsizei(std::ceil(item.clip.height * m_Scale)));
  m_Clipping = true;
  m_Clip = item.clip;
}

void UiRenderer::DrawItem(const UiDrawItem& item) {
  SetClip(item);
  if (dynamic_cast<const Text*>(item.graphic))
    DrawText(item);
  else if (dynamic_cast<const Image*>(item.graphic))
    DrawImage(item);
}

void UiRenderer::DrawImage(const UiDrawItem& item) {
  const Image& image = static_cast<const Image&>(*item.graphic);
  UiRect r = item.rect;
  Color color = image.color;
  // The item's alpha replaces that of the image's colour; the two are not multiplied.
  color.a = item.alpha;
  const Selectable* control = ControlOf(image);
  // ControlOf may return the parent's control, which must not tint this image. For a disabled
  // control a channel of 1 goes to 0.6 and then 0.7, and alpha falls to 0.55 of its value.
  if (control && &control->GetSceneObject() == &image.GetSceneObject()) {
    if (!control->IsInteractable())
      color = WithAlpha(Lighten(Shade(color, 0.6f), 0.25f), 0.55f);
    else if (control->IsPressed())
      color = Shade(color, 0.8f);
  }

  if (auto* slider = image.GetSceneObject().GetComponent<Slider>()) {
    float t = slider->NormalizedValue();
    float trackHeight = std::max(8.f, r.height * 0.22f);
    Vector2 c = r.Center();
    // The travel is inset by this much at both ends so the disc, 0.62 of it in radius, stays
    // inside the rectangle. At 300 by 60 it is 30, and the knob's centre runs from 30 to 270.
    float knob = std::min(r.height * 0.5f, 36.f);
    float left = r.x + knob, right = r.x + r.width - knob;
    m_Shapes.RoundedRect(c, {right - left + trackHeight, trackHeight}, trackHeight * 0.5f, 0,
                         WithAlpha({1, 1, 1, 1}, 0.16f * item.alpha),
                         WithAlpha({1, 1, 1, 1}, 0.12f * item.alpha));
    float x = left + (right - left) * t;
    // Half a track height is added at each end for the round caps, so at t = 0 a dot remains,
    // under the knob.
    m_Shapes.RoundedRect({(left + x) * 0.5f, c.y}, {x - left + trackHeight, trackHeight}, trackHeight * 0.5f,
                         0, Lighten(color, 0.15f), color);
    m_Shapes.Disc({x, c.y}, knob * 0.62f, 0, {1, 1, 1, item.alpha},
                  WithAlpha({0.85f, 0.9f, 1, 1}, item.alpha), ShapeGradient::Radial);
    return;
  }

  if (image.BoardCapture != 0) {
    // When the copy has been released this yields 0, and the image is drawn below like one without
    // a copy.
    if (GLuint texture = m_Textures.Capture(image.BoardCapture)) {
      // The part of the board under the image, so the copy lines up with the board behind it.
      const float uv[4] = {r.x / m_AreaSize.x, r.y / m_AreaSize.y, (r.x + r.width) / m_AreaSize.x,
                           (r.y + r.height) / m_AreaSize.y};
      m_Shapes.Sprite(texture, r.Center(), r.Size(), 0, uv, color);
      return;
    }
  }

  const std::string& sprite = image.ActiveSprite();
  if (image.Type == Image::ImageType::Filled) {
    float f = std::clamp(image.FillAmount, 0.f, 1.f);
    if (image.Method == Image::FillMethod::Radial360) {
      // The arc's end lies below its start, which makes it run clockwise: f = 0.25 goes from the
      // top, at a quarter turn, to 0 on the right. The ring takes the place of the image's sprite.
      float radius = std::min(r.width, r.height) * 0.5f;
      // From the top, clockwise, as progress rings read.
      m_Shapes.Disc(r.Center(), radius, radius * 0.22f, color, color, ShapeGradient::None, 1.5707963f,
                    1.5707963f - f * 6.2831853f);
      return;
    }
    // Origin 1 keeps the right or upper edge fixed: a width of 200 at f = 0.3 leaves 60 and moves
    // x by 140. Methods other than these two fill vertically.
    if (image.Method == Image::FillMethod::Horizontal) {
      float w = r.width * f;
      r = {image.FillOrigin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height};
    } else {
      float h = r.height * f;
      r = {r.x, image.FillOrigin == 1 ? r.y + r.height - h : r.y, r.width, h};
    }
    // The renderer pads rectangles by a pixel, so an empty one would still show as a faint line.
    if (r.width <= 0 || r.height <= 0) return;
  }

  // Names with '@' are shapes drawn below. A file that fails to load matches none of them and ends
  // as the plain rectangle.
  if (!sprite.empty() && sprite[0] != '@') {
    if (GLuint texture = m_Textures.Get(sprite)) {
      // v runs from 1 at the lower edge to 0 at the upper, since image rows are uploaded top row
      // first.
      const float uv[4] = {0, 1, 1, 0};
      m_Shapes.Sprite(texture, r.Center(), r.Size(), 0, uv, color);
      return;
    }
  }
  float shortSide = std::min(r.width, r.height);
  if (sprite == "@circle") {
    m_Shapes.Disc(r.Center(), shortSide * 0.5f, 0, Lighten(color, 0.12f), color, ShapeGradient::Radial);
  } else if (sprite == "@glow") {
    m_Shapes.Glow(r.Center(), shortSide * 0.5f, color);
  } else if (sprite == "@pill") {
    m_Shapes.RoundedRect(r.Center(), r.Size(), shortSide * 0.5f, 0, Lighten(color, 0.1f), color);
  } else if (sprite == "@panel" || sprite == "@button") {
    // The corner is 0.3 of the short side up to 28, a limit reached at a side of about 93.
    m_Shapes.RoundedRect(r.Center(), r.Size(), std::min(28.f, shortSide * 0.3f), 0, Lighten(color, 0.1f),
                         color);
  } else if (sprite == "@frame") {
    m_Shapes.RoundedRect(r.Center(), r.Size(), std::min(28.f, shortSide * 0.3f), 3, color, color);
  } else {
    m_Shapes.RoundedRect(r.Center(), r.Size(), 0, 0, color, color);
  }
}

void UiRenderer::DrawText(const UiDrawItem& item) {
  const Text& label = static_cast<const Text&>(*item.graphic);
  if (label.GetText().empty()) return;
  UiRect r = item.rect;
  Color color = label.color;
  color.a = item.alpha;
  // Unlike an image, a label also follows a control on its parent, so a button's text dims with
  // the button.
  if (const Selectable* control = ControlOf(label); control && !control->IsInteractable()) color.a *= 0.55f;

  std::vector<std::string_view> lines;
  std::string_view all = label.GetText();
  // A line break at the very end adds an empty last line, which counts towards the height of the
  // block.
  for (std::size_t start = 0;;) {
    std::size_t end = all.find('\n', start);
    lines.push_back(all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  bool rich = dynamic_cast<const RichText*>(&label) != nullptr;
  std::vector<Span> spans;
  // Rich lines are measured span by span so that their tags take no room. The spans vector is
  // shared with the drawing loop, and each use clears it first.
  auto plainWidth = [&](std::string_view line, float size) {
    if (!rich) return m_Font.Measure(line, size);
    spans.clear();
    ParseRich(line, color, spans);
    float w = 0;
    for (const Span& s : spans) w += m_Font.Measure(s.text, size);
    return w;
  };

  // Text shrinks to fit its rectangle rather than spilling out of it.
  float size = label.FontSize;
  float lineHeight = 1.2f;
  float widest = 0;
  for (std::string_view line : lines) widest = std::max(widest, plainWidth(line, size));
  // Width is taken to grow in step with size: 400 wide at size 40 becomes 30 in a rectangle of
  // 300. The height test then works on the reduced size and can only shrink it further, so the
  // width still fits: three lines at 30 need 108, and in a height of 90 the size drops to 25.
  if (widest > r.width && widest > 0) size *= r.width / widest;
  if (size * lineHeight * float(lines.size()) > r.height)
    size = r.height / (lineHeight * float(lines.size()));

  // Alignments count row by row from the upper left: 5 gives column 2 and row 1, right-aligned at
  // middle height.
  int column = int(label.Alignment) % 3, row = int(label.Alignment) / 3;
  float blockHeight = size * lineHeight * float(lines.size());
  float top = row == 0   ? r.y + r.height
              : row == 1 ? r.y + (r.height + blockHeight) * 0.5f
                         : r.y + blockHeight;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    float width = plainWidth(lines[k], size);
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - width) * 0.5f : r.x + r.width - width;
    // The baseline sits so ascent and descent share the line's height evenly.
    float lineTop = top - size * lineHeight * float(k);
    // With size 20, ascent 15 and descent 5, the line is 24 high and the baseline 17 below its
    // top, leaving 2 free above and below.
    float baseline = lineTop - size * lineHeight * 0.5f - (m_Font.Ascent(size) - m_Font.Descent(size)) * 0.5f;
    if (!rich) {
      m_Font.Draw(m_Shapes, lines[k], {x, baseline}, size, color, false);
      continue;
    }
    spans.clear();
    // Each line is parsed from the base colour, so a colour left open ends with its line.
    ParseRich(lines[k], color, spans);
    for (const Span& s : spans) {
      m_Font.Draw(m_Shapes, s.text, {x, baseline}, size, s.color, false);
      // Advances by the same measure plainWidth adds up, so centred and right-aligned lines end
      // where they were planned to.
      x += m_Font.Measure(s.text, size);
    }
  }
}

}  // namespace Ostrel::Framework
