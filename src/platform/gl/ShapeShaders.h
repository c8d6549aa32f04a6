/*
 * Holds the two GLSL ES 3.00 stages from which one program per kind is built. The vertex stage
 * scales a quad with corners from -1 to 1 to the shape's frame, turns and places it, and passes
 * the shape's numbers on unchanged; the fragment stage makes a distance or a texture sample of
 * them, and from that the pixel's alpha. Both read p0 to p5 as vP.xyzw and vQ.xy, whose meaning
 * depends on the kind. KIND has to be defined after the #version line, which GLSL wants first, and
 * must equal the kind stored in the shapes drawn, because padding follows the stored value and the
 * branches follow KIND.
 */
#pragma once
// Shader sources of the shape renderer. Kinds: 0 disc/ring, 1 line, 2 polygon, 3 triangle,
// 4 rounded rectangle, 5 distance-field glyph, 6 sprite, 7 glow, 8 arc, 9 arc or disc with an angular
// gradient (only 9 takes the angle of each pixel).

namespace Ostrel::Framework::ShapeShaders {

// One program for each number from 0 to 9. The vertex stage also sorts kinds by range: 5, 6 and 7
// keep their exact frame, and whatever lies above 7.5 has iColorC.xy added to its local position,
// so a kind numbered 10 would be shifted by its third colour unless that test changed too. In the
// fragment stage a number without a branch of its own ends in the last one, the glow. Kinds 2 and
// 8 overwrite vC with directions, and 8 also vHalf, so their fragment code cannot read a third
// colour or, for 8, the half size.
inline constexpr int KIND_COUNT = 10;

// KIND is defined when a program is built, as in the fragment shader.
inline constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iFrame;   // centre, half size
layout(location = 2) in vec4 iShape;   // rotation, kind, p0, p1
layout(location = 3) in vec4 iMore;    // p2 .. p5
layout(location = 4) in vec4 iColorA;
layout(location = 5) in vec4 iColorB;
layout(location = 6) in vec4 iColorC;
uniform mat4 uProjection;
uniform float uPixelSize;
out vec2 vLocal;
out vec2 vUv;
flat out float vKind;
flat out vec4 vP;
flat out vec2 vQ;
flat out vec2 vHalf;
flat out vec4 vA;
flat out vec4 vB;
flat out vec4 vC;
void main() {
  float kind = iShape.y;
  // Textured quads and glows (which fade to nothing inside their frame) keep their exact size; shapes
  // grow by a pixel, enough for their soft edge, which fades out within fwidth / 2 (at most 0.71 px)
  // of the outline.
  vec2 halfSize = iFrame.zw + (kind >= 4.5 && kind < 7.5 ? vec2(0.0) : vec2(uPixelSize));
  vec2 local = aCorner * halfSize;
  float c = cos(iShape.x), s = sin(iShape.x);
  vec2 world = iFrame.xy + vec2(c * local.x - s * local.y, s * local.x + c * local.y);
  gl_Position = uProjection * vec4(world, 0.0, 1.0);
  // Arcs (kinds 8 and 9) carry the offset of their box from the disc's centre in the third colour.
  vLocal = local + (kind > 7.5 ? iColorC.xy : vec2(0.0));
  vUv = aCorner * 0.5 + 0.5;
  vKind = kind;
  vP = vec4(iShape.zw, iMore.xy);
  vQ = iMore.zw;
  vHalf = iFrame.zw;
  vA = iColorA;
  vB = iColorB;
  vC = iColorC;
#if KIND == 2
  // A polygon's first edge normal (corners sit at angle 0) and the turn to the next one.
  float edge = 3.14159265 / max(iShape.w, 3.0);
  vC = vec4(cos(edge), sin(edge), cos(2.0 * edge), sin(2.0 * edge));
#elif KIND == 8
  // An arc's ends as directions from the centre, and the direction of its middle.
  float middle = 0.5 * (iMore.x + iMore.y);
  vC = vec4(cos(iMore.x), sin(iMore.x), cos(iMore.y), sin(iMore.y));
  vHalf = vec2(cos(middle), sin(middle));
#endif
}
)";

inline constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec2 vUv;
flat in float vKind;
flat in vec4 vP;
flat in vec2 vQ;
flat in vec2 vHalf;
flat in vec4 vA;
flat in vec4 vB;
flat in vec4 vC;
uniform sampler2D uTexture;
out vec4 outColor;

const float TAU = 6.28318530718;

float Coverage(float d) {
  float w = max(fwidth(d), 1e-6);
  return clamp(0.5 - d / w, 0.0, 1.0);
}

float Cross2(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }

// Signed distance to a triangle (negative inside).
float TriangleDistance(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(Cross2(e0, e2));
  vec2 d = min(min(vec2(dot(pq0, pq0), s * Cross2(v0, e0)), vec2(dot(pq1, pq1), s * Cross2(v1, e1))),
               vec2(dot(pq2, pq2), s * Cross2(v2, e2)));
  return -sqrt(d.x) * sign(d.y);
}

// KIND is defined when the program is built, one program per kind: a software rasteriser runs every
// branch of a shader for every pixel, so each kind's program holds only its own code.
void main() {
  const int kind = KIND;
  vec4 color = vA;
  float d = 0.0;
  if (kind == 0 || kind == 8 || kind == 9) {
    float radius = vP.x, thickness = vP.y, start = vP.z, end = vP.w;
    float len = length(vLocal);
    d = thickness > 0.0 ? abs(len - (radius - thickness * 0.5)) - thickness * 0.5 : len - radius;
    int gradient = int(vQ.x + 0.5);
    if (gradient == 1) color = mix(vA, vB, clamp(len / max(radius, 1e-6), 0.0, 1.0));
    if (kind == 8) {
      // Distances from the lines through the centre along the arc's ends, positive on the arc's side:
      // near an end the same as the arc length to it. An arc of up to half a turn lies on the arc's
      // side of both lines (and in front of its middle), a longer one on that of either.
      float fromStart = Cross2(vC.xy, vLocal), toEnd = Cross2(vLocal, vC.zw);
      float outside = end - start <= 3.14159265 ? max(max(-fromStart, -toEnd), -dot(vLocal, vHalf))
                                                : min(-fromStart, -toEnd);
      d = max(d, outside);
    }
    if (kind == 9) {
      float span = end - start;
      float rel = mod(atan(vLocal.y, vLocal.x) - start, TAU);
      if (span < TAU - 1e-4) {
        // Arc-length distance to the arc's ends: exact enough near the edge, where it matters.
        float outside = rel <= span ? -min(rel, span - rel) : min(rel - span, TAU - rel);
        d = max(d, outside * max(len, 1e-4));
      }
      if (gradient == 2) color = mix(vA, vB, clamp(rel / span, 0.0, 1.0));
    }
  } else if (kind == 1) {
    float halfLength = vP.x, halfThickness = vP.y, dash = vP.z, gap = vP.w, offset = vQ.x, chevron = vQ.y;
    vec2 q = vec2(max(abs(vLocal.x) - halfLength, 0.0), vLocal.y);
    d = length(q) - halfThickness;
    if (dash > 0.0) {
      float period = dash + gap;
      // Away from the middle a chevron's dash sits further back, so its tip leads towards the end.
      float m = mod(vLocal.x + halfLength - offset + abs(vLocal.y) * chevron, period);
      float dd = min(abs(m - dash * 0.5) - dash * 0.5, abs(m - period - dash * 0.5) - dash * 0.5);
      d = max(d, dd);
    }
    color = mix(vA, vB, clamp((vLocal.x + halfLength) / max(2.0 * halfLength, 1e-6), 0.0, 1.0));
  } else if (kind == 2) {
    float radius = vP.x, thickness = vP.z;
    int sides = int(max(vP.y, 3.0) + 0.5);
    // The largest distance past an edge's line: exact inside, and outside exact beside the edges.
    // With an even count opposite edges share a line.
    bool even = sides % 2 == 0;
    int lines = even ? sides / 2 : sides;
    vec2 normal = vC.xy;
    float past = -1e30;
    for (int i = 0; i < 16; ++i) {
      if (i >= lines) break;
      float along = dot(vLocal, normal);
      past = max(past, even ? abs(along) : along);
      normal = vec2(vC.z * normal.x - vC.w * normal.y, vC.w * normal.x + vC.z * normal.y);
    }
    // Beyond a corner the distance past the circle through the corners is the larger (exact along the
    // corner's own direction), so the soft edge rounds off there as it does around the exact outline.
    d = max(past - radius * vC.x, length(vLocal) - radius);
    if (thickness > 0.0) d = abs(d + thickness * 0.5) - thickness * 0.5;
  } else if (kind == 3) {
    vec2 p0 = vP.xy, p1 = vP.zw, p2 = vQ;
    d = TriangleDistance(vLocal, p0, p1, p2);
    float area = Cross2(p1 - p0, p2 - p0);
    float w1 = Cross2(vLocal - p0, p2 - p0) / area;
    float w2 = Cross2(p1 - p0, vLocal - p0) / area;
    vec3 w = clamp(vec3(1.0 - w1 - w2, w1, w2), 0.0, 1.0);
    w /= max(w.x + w.y + w.z, 1e-6);
    color = vA * w.x + vB * w.y + vC * w.z;
  } else if (kind == 4) {
    float corner = min(vP.x, min(vHalf.x, vHalf.y)), border = vP.y;
    vec2 q = abs(vLocal) - vHalf + corner;
    d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - corner;
    if (border > 0.0) d = abs(d + border * 0.5) - border * 0.5;
    color = mix(vA, vB, clamp(0.5 - vLocal.y / max(2.0 * vHalf.y, 1e-6), 0.0, 1.0));
  } else if (kind == 5) {
    float s = texture(uTexture, mix(vP.xy, vP.zw, vUv)).r;
    // vQ.y moves the edge outwards: a bolder copy of the glyph, drawn under it as its outline.
    float w = max(fwidth(s), 1e-4) * 0.7 + vQ.x, edge = 0.5 - vQ.y;
    outColor = vec4(vA.rgb, vA.a * smoothstep(edge - w, edge + w, s));
    return;
  } else if (kind == 6) {
    outColor = texture(uTexture, mix(vP.xy, vP.zw, vUv)) * vA;
    return;
  } else {
    float t = clamp(1.0 - length(vLocal) / max(vP.x, 1e-6), 0.0, 1.0);
    outColor = vec4(vA.rgb, vA.a * t * t);
    return;
  }
  outColor = vec4(color.rgb, color.a * Coverage(d));
}
)";

}  // namespace Ostrel::Framework::ShapeShaders
