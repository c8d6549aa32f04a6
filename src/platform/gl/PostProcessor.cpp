#include "platform/gl/PostProcessor.h"

#include <algorithm>
#include <string>

namespace Ostrel::Framework {

namespace {

constexpr int kBloomLevels = 5;
// The bloom's bright pass writes this level (a quarter of the board's size): software rasterisers
// pay for every pixel of every pass, and the glow is soft enough not to need the half-size level.
constexpr int kBloomFirstLevel = 1;
// Levels of the chain a blurred copy goes down through (each halves the size) before coming back up
// to its own size, a quarter of the board's: soft enough that nothing of the board stays legible.
constexpr int kBlurLevels = 4;
constexpr int kBlurCopyLevel = 1;
static_assert(kBlurLevels <= kBloomLevels && kBlurCopyLevel < kBlurLevels - 1);

constexpr const char* kFullscreen = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kBright = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
uniform float uKneeScale;  // 1 / (1 - threshold), worked out once: a software rasteriser divides per pixel
out vec4 outColor;
// A soft knee, so the glow grows in rather than switching on.
vec3 Bright(vec3 c) {
  float brightness = max(c.r, max(c.g, c.b));
  float knee = clamp((brightness - uThreshold) * uKneeScale, 0.0, 1.0);
  return c * knee * knee;
}
void main() {
  // At a quarter of the size each pixel covers 4 × 4 scene pixels; each filtered read a scene pixel
  // off the centre is the mean of one 2 × 2 block, kept or dropped by its own brightness so thin
  // bright lines still glow.
  vec3 c = Bright(texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb);
  c += Bright(texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb);
  c += Bright(texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb);
  c += Bright(texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb);
  outColor = vec4(c * 0.25, 1.0);
}
)";

// Both steps of the chain in one program (one program fewer for the driver to hold and to prepare
// at its first draw). Down: the centre four times and the four diagonal neighbours a texel away, over
// eight. Up: four filtered reads half a texel off the diagonals, the 3 × 3 tent (1 2 1) of nine
// reads, the centre weighed 0.
constexpr const char* kChain = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uCentre;  // the centre read's weight
uniform float uReach;   // how far off the diagonal reads sit, in texels
uniform float uScale;
out vec4 outColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb * uCentre;
  vec2 o = uTexel * uReach;
  c += texture(uSource, vUv - o).rgb;
  c += texture(uSource, vUv + vec2(o.x, -o.y)).rgb;
  c += texture(uSource, vUv + vec2(-o.x, o.y)).rgb;
  c += texture(uSource, vUv + o).rgb;
  outColor = vec4(c * uScale, 1.0);
}
)";

// How the glow is added. Clipping each channel of scene + glow on its own turns every hot glow over
// a bright shape white; instead the glow keeps its own hue and is eased into the room the scene
// leaves below 1 (room × g / (room + g): linear for faint glows, never past the room). So glows
// saturate towards their own colour, the shapes' own colours and details stay as drawn, and the dark
// board stays dark where no glow reaches. Only a glow far beyond the screen's range (a bloom flash)
// bleeds partly into white, so the flash still reads as a flash.
// Branch-free with one division: a software rasteriser runs both sides of a branch and pays for
// every division, on every pixel of the screen.
constexpr const char* kAddGlow = R"(
vec3 AddGlow(vec3 scene, vec3 glow) {
  float room = max(1.0 - max(scene.r, max(scene.g, scene.b)), 0.0);
  float peak = max(glow.r, max(glow.g, glow.b));
  vec3 eased = scene + glow * (room / max(room + peak, 1e-4));
  return mix(eased, vec3(1.0), 0.6 * smoothstep(1.0, 5.0, peak));
}
)";

constexpr const char* kComposite = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
uniform float uChromatic;
out vec4 outColor;
void main() {
  vec2 fromCentre = vUv - 0.5;
  vec2 shift = fromCentre * dot(fromCentre, fromCentre) * uChromatic * 0.06;
  vec3 scene = vec3(texture(uScene, vUv - shift).r, texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).g,
                    texture(uScene, vUv + shift).b);
  vec3 bloom = texture(uBloom, vUv).rgb * uBloomIntensity;
  outColor = vec4(AddGlow(scene, bloom), 1.0);
}
)";

// The board's pixels line up with the screen's, so the scene is read through a nearest-texel sampler
// (on a software rasteriser cheaper than texelFetch, which checks its bounds per pixel).
constexpr const char* kCompositePlain = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
out vec4 outColor;
void main() {
  vec3 scene = texture(uScene, vUv).rgb;
  outColor = vec4(AddGlow(scene, texture(uBloom, vUv).rgb * uBloomIntensity), 1.0);
}
)";

std::string CompositeSource(const char* main) {
  return std::string("#version 300 es\nprecision highp float;\n") + kAddGlow + main;
}

}  // namespace

PostProcessor::PostProcessor()
    : m_Bright("bloom bright pass", kFullscreen, kBright),
      m_Step("bloom chain step", kFullscreen, kChain),
      m_CompositePlain("composite without fringing", kFullscreen, CompositeSource(kCompositePlain).c_str()) {
  glGenVertexArrays(1, &m_Vao);
  glGenSamplers(1, &m_NearestSampler);
  glSamplerParameteri(m_NearestSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(m_NearestSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glSamplerParameteri(m_NearestSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(m_NearestSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

PostProcessor::~PostProcessor() {
  Release();
  glDeleteSamplers(1, &m_NearestSampler);
  glDeleteVertexArrays(1, &m_Vao);
}

PostProcessor::Target PostProcessor::MakeTarget(int width, int height) {
  Target t;
  t.width = std::max(width, 1);
  t.height = std::max(height, 1);
  glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  // No alpha: every pass writes an opaque colour and nothing reads alpha back, so without it the
  // board's blending has one channel less to work out per pixel.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, t.width, t.height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  return t;
}

void PostProcessor::Drop(Target& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.texture) glDeleteTextures(1, &t.texture);
  t = {};
}

void PostProcessor::Release() {
  Drop(m_Scene);
  for (Target& t : m_Chain) Drop(t);
  m_Chain.clear();
}

void PostProcessor::Resize(int width, int height) {
  if (width == m_Width && height == m_Height) return;
  Release();
  m_Width = width;
  m_Height = height;
  m_Scene = MakeTarget(width, height);
  int w = width, h = height;
  for (int i = 0; i < kBloomLevels; ++i) {
    w = std::max(w / 2, 1);
    h = std::max(h / 2, 1);
    // The levels larger than the bloom's first are made only while a blurred copy goes through
    // them: the half-size level alone takes a quarter of the board's memory.
    m_Chain.push_back(i < kBloomFirstLevel ? Target{.width = w, .height = h} : MakeTarget(w, h));
  }
}

void PostProcessor::BeginScene(int width, int height) {
  Resize(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, m_Scene.framebuffer);
  glViewport(0, 0, width, height);
}

void PostProcessor::DrawFullscreen() {
  glBindVertexArray(m_Vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void PostProcessor::UseStep(bool down) {
  m_Step.Use();
  glUniform1i(m_Step.Uniform("uSource"), 0);
  glUniform1f(m_Step.Uniform("uCentre"), down ? 4.f : 0.f);
  glUniform1f(m_Step.Uniform("uReach"), down ? 1.f : 0.5f);
  glUniform1f(m_Step.Uniform("uScale"), down ? 0.125f : 0.25f);
}

void PostProcessor::Step(const Target& from, const Target& into) {
  glUniform2f(m_Step.Uniform("uTexel"), 1.f / float(from.width), 1.f / float(from.height));
  glBindFramebuffer(GL_FRAMEBUFFER, into.framebuffer);
  glViewport(0, 0, into.width, into.height);
  glBindTexture(GL_TEXTURE_2D, from.texture);
  DrawFullscreen();
}

GLuint PostProcessor::BlurredCopy() {
  if (!m_Scene.framebuffer) return 0;
  for (int i = 0; i < kBloomFirstLevel; ++i) {
    Target& level = m_Chain[std::size_t(i)];
    level = MakeTarget(level.width, level.height);
  }
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  UseStep(true);
  const Target* source = &m_Scene;
  for (int i = 0; i < kBlurLevels; ++i) {
    Step(*source, m_Chain[std::size_t(i)]);
    source = &m_Chain[std::size_t(i)];
  }
  // Back up without adding: each level replaces the next larger one, the last one lands in the copy.
  // Added onto a cleared level, the same as the bloom's way up, so the driver prepares one way up.
  Target copy = MakeTarget(m_Chain[kBlurCopyLevel].width, m_Chain[kBlurCopyLevel].height);
  GLint blend[4] = {};
  glGetIntegerv(GL_BLEND_SRC_RGB, &blend[0]);
  glGetIntegerv(GL_BLEND_DST_RGB, &blend[1]);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend[2]);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &blend[3]);
  UseStep(false);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  const GLfloat nothing[4] = {0, 0, 0, 0};
  for (int i = kBlurLevels - 1; i > kBlurCopyLevel; --i) {
    const Target& into = i - 1 == kBlurCopyLevel ? copy : m_Chain[std::size_t(i - 1)];
    glBindFramebuffer(GL_FRAMEBUFFER, into.framebuffer);
    glClearBufferfv(GL_COLOR, 0, nothing);
    Step(m_Chain[std::size_t(i)], into);
  }
  glBlendFuncSeparate(GLenum(blend[0]), GLenum(blend[1]), GLenum(blend[2]), GLenum(blend[3]));
  glDeleteFramebuffers(1, &copy.framebuffer);
  for (int i = 0; i < kBloomFirstLevel; ++i) {
    Target& level = m_Chain[std::size_t(i)];
    int w = level.width, h = level.height;
    Drop(level);
    level = {.width = w, .height = h};
  }
  // The board's drawing may go on after this.
  glBindFramebuffer(GL_FRAMEBUFFER, m_Scene.framebuffer);
  glViewport(0, 0, m_Width, m_Height);
  return copy.texture;
}

void PostProcessor::EndScene(const PostSettings& settings) {
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  bool bloom = settings.bloomIntensity > 0;
  // The glow starts at a quarter of the board's size: the half-size level is left to blurred copies.
  const std::size_t first = kBloomFirstLevel;
  if (bloom) {
    // Bright pass into the first level, then down the chain.
    m_Bright.Use();
    glUniform1i(m_Bright.Uniform("uSource"), 0);
    glUniform1f(m_Bright.Uniform("uThreshold"), settings.bloomThreshold);
    glUniform1f(m_Bright.Uniform("uKneeScale"), 1.f / std::max(1.f - settings.bloomThreshold, 1e-3f));
    glUniform2f(m_Bright.Uniform("uTexel"), 1.f / float(m_Scene.width), 1.f / float(m_Scene.height));
    glBindFramebuffer(GL_FRAMEBUFFER, m_Chain[first].framebuffer);
    glViewport(0, 0, m_Chain[first].width, m_Chain[first].height);
    glBindTexture(GL_TEXTURE_2D, m_Scene.texture);
    DrawFullscreen();
    UseStep(true);
    for (std::size_t i = first + 1; i < m_Chain.size(); ++i) Step(m_Chain[i - 1], m_Chain[i]);
    // Back up, each level adding its blur onto the next larger one.
    UseStep(false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    for (std::size_t i = m_Chain.size() - 1; i > first; --i) Step(m_Chain[i], m_Chain[i - 1]);
    glDisable(GL_BLEND);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, m_Width, m_Height);
  bool fringes = settings.chromaticAberration != 0;
  // Built when a board first asks for fringes: the driver holds about half a megabyte per program.
  if (fringes && m_Composite.Id() == 0)
    m_Composite = GlProgram("composite", kFullscreen, CompositeSource(kComposite).c_str());
  const GlProgram& composite = fringes ? m_Composite : m_CompositePlain;
  composite.Use();
  glUniform1i(composite.Uniform("uScene"), 0);
  glUniform1i(composite.Uniform("uBloom"), 1);
  glUniform1f(composite.Uniform("uBloomIntensity"), bloom ? settings.bloomIntensity : 0.f);
  if (fringes) glUniform1f(composite.Uniform("uChromatic"), settings.chromaticAberration);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, m_Chain[first].texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_Scene.texture);
  if (!fringes) glBindSampler(0, m_NearestSampler);
  DrawFullscreen();
  glBindSampler(0, 0);
  glEnable(GL_BLEND);
}

}  // namespace Ostrel::Framework
