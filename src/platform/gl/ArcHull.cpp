#include "platform/gl/ArcHull.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::Framework::ArcHull {

namespace {

constexpr float TAU = 6.2831853f;
// Below this outer radius in pixels the box is as cheap.
constexpr float MIN_RADIUS_PIXELS = 10;
// Past an arc's ends its soft edge reaches at most 0.71 pixels; the pieces go on a little further.
constexpr float END_MARGIN_PIXELS = 1.5f;
// The widest piece: wider ones reach further out past the circle, narrower ones add corners (a sixth
// of a turn measured cheapest on the board's shield arcs).
constexpr float PIECE = TAU / 6;

}  // namespace

int Build(const Arc& arc, Quad out[MAX_QUADS]) {
  float px = arc.pixel;
  float sx = arc.boxHalf[0] + px, sy = arc.boxHalf[1] + px;
  float outer = arc.radius + px, inner = arc.radius - arc.thickness - px;
  // Near the centre of a pie or a thick arc its edges pass closer than any margin covers.
  if (px <= 0 || outer < MIN_RADIUS_PIXELS * px || arc.thickness <= 0 || inner < 4 * px) return 0;
  float margin = std::asin(std::min(END_MARGIN_PIXELS * px / inner, 0.7f));
  float from = arc.start - margin, to = arc.end + margin;
  if (to - from > TAU - PIECE) return 0;
  int pieces = std::clamp(int(std::ceil((to - from) / PIECE)), 1, MAX_QUADS);
  float step = (to - from) / float(pieces);
  // Outer corners far enough out that each piece's outer side passes outside the circle.
  float reach = outer / std::cos(step * 0.5f);
  // Each boundary is worked out once, so neighbouring pieces share it exactly.
  float in[MAX_QUADS + 1][2], on[MAX_QUADS + 1][2];
  for (int i = 0; i <= pieces; ++i) {
    float angle = from + step * float(i), c = std::cos(angle), s = std::sin(angle);
    in[i][0] = (inner * c - arc.boxOffset[0]) / sx, in[i][1] = (inner * s - arc.boxOffset[1]) / sy;
    on[i][0] = (reach * c - arc.boxOffset[0]) / sx, on[i][1] = (reach * s - arc.boxOffset[1]) / sy;
  }
  for (int i = 0; i < pieces; ++i)
    out[i] = {{{in[i][0], in[i][1]},
               {in[i + 1][0], in[i + 1][1]},
               {on[i][0], on[i][1]},
               {on[i + 1][0], on[i + 1][1]}}};
  return pieces;
}

}  // namespace Ostrel::Framework::ArcHull
