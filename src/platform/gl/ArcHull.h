#pragma once
// A tighter outline than an arc's box: its band in a few pieces round the disc's centre. Shield
// arcs are thin and curved, so most of their box is empty, and a software rasteriser shades and
// blends every pixel of a quad. The fragment shader still decides every pixel's colour: the pieces
// only leave out pixels the arc cannot reach and share their corners exactly (no pixel is drawn twice
// or missed between them), so the picture is the one the box draws. Other shapes stay on their
// squares: on llvmpipe the corners an octagon or a ring's pieces add cost more than the pixels they
// save.

namespace Ostrel::Framework::ArcHull {

inline constexpr int MAX_QUADS = 6;

// Corners in the order of the square quad's: two along one side, then the two opposite.
struct Quad {
  float corner[4][2];
};

// What the pieces need of a queued arc, in the projection's units.
struct Arc {
  float radius, thickness;  // the band lies between radius - thickness and radius
  float start, end;         // radians, start ≤ end
  float boxHalf[2];         // the half size of the arc's box as queued
  float boxOffset[2];       // the box's centre from the disc's centre
  float pixel;              // one pixel; the vertex shader grows the box by as much on each side
};

// Fills `out` with the pieces covering every pixel the arc can touch, their corners in units of the
// grown half box (what the vertex shader multiplies them by); returns their number, 0 when the box
// is to be drawn (small arcs, pies, arcs of nearly a full turn).
int Build(const Arc& arc, Quad out[MAX_QUADS]);

}  // namespace Ostrel::Framework::ArcHull
