#pragma once
// The board is drawn into an offscreen target, then composited onto the screen with bloom (a bright
// pass blurred by a chain of downsamples and tent-filtered upsamples, added back in its own hue
// without clipping to white) and chromatic aberration (red and blue sampled apart towards the
// edges). The interface is drawn afterwards, untouched by either. The same downsample and upsample
// passes make the blurred copies of the board that screens show behind themselves.

#include <vector>

#include "platform/gl/GlApi.h"
#include "platform/gl/GlProgram.h"

namespace Ostrel::Framework {

struct PostSettings {
  float bloomIntensity = 0;  // 0: no bloom
  float bloomThreshold = 0.55f;
  float chromaticAberration = 0;  // 0 … 1
};

class PostProcessor {
 public:
  PostProcessor();
  ~PostProcessor();
  PostProcessor(const PostProcessor&) = delete;
  PostProcessor& operator=(const PostProcessor&) = delete;

  // Binds the offscreen target (resized to the drawable) for the board's drawing.
  void BeginScene(int width, int height);
  // Composites the board onto the default framebuffer.
  void EndScene(const PostSettings& settings);
  // Between the two: a blurred copy of the board drawn so far, a quarter of its size, as a new
  // texture the caller owns (0 before the first BeginScene).
  GLuint BlurredCopy();

 private:
  struct Target {
    GLuint framebuffer = 0, texture = 0;
    int width = 0, height = 0;
  };
  void Resize(int width, int height);
  void Release();
  static Target MakeTarget(int width, int height);
  static void Drop(Target& target);
  void DrawFullscreen();
  // Readies the chain's program for steps down (true) or up.
  void UseStep(bool down);
  // One step of the chain: `from` filtered into `into`.
  void Step(const Target& from, const Target& into);

  // The composite without colour fringing reads the scene once instead of three times.
  GlProgram m_Bright, m_Step, m_Composite, m_CompositePlain;
  GLuint m_Vao = 0, m_NearestSampler = 0;
  Target m_Scene;
  std::vector<Target> m_Chain;
  int m_Width = 0, m_Height = 0;
};

}  // namespace Ostrel::Framework
