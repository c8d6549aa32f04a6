/*
 * Animates a line renderer through five independent tween chains, one per property. Awake finds
 * the renderer, OnEnable picks random starting values and starts the chains, and each finished
 * tween calls Animate again for its own property. OnDisable ends them all.
 */
#include "graph/looks/BackgroundLine.h"

#include "platform/math/ColorHsv.h"
#include "platform/math/Random.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/LineRenderer.h"

namespace Ostrel::Game {

using namespace Framework;

float BackgroundLine::Uniform(Range range) {
  return Random::LooksRange(range.first, range.second);
}

Color BackgroundLine::RandomColor() const {
  float h = Uniform(HueFromTo), s = Uniform(SaturationFromTo), v = Uniform(BrightnessFromTo),
        a = Uniform(AlphaFromTo);
  return HsvToRgb({h, s, v, a});
}

void BackgroundLine::Awake() {
  m_Line = GetSceneObject().GetComponent<LineRenderer>();
}

void BackgroundLine::OnEnable() {
  // Without a line renderer on the object no chain starts, so Animate can rely on m_Line.
  if (!m_Line) return;
  m_Line->Thickness = Uniform(ThicknessFromTo);
  m_Line->Start.x = Uniform(XFromTo);
  m_Line->End.x = Uniform(XFromTo);
  m_Line->TwoColors = true;
  m_Line->Color = RandomColor();
  m_Line->ColorEnd = RandomColor();
  // Started last because each tween reads the current value as its starting point.
  for (int p = 0; p < COUNT; ++p) Animate(Property(p));
}

void BackgroundLine::OnDisable() {
  // Killing the tweens breaks the chains; otherwise enabling the line again would leave two
  // running per property.
  for (Tween& tween : m_Tweens) tween.Kill();
}

void BackgroundLine::Animate(Property property) {
  LineRenderer* line = m_Line;
  float duration = Uniform(ChangeTimeFromTo);
  Tween tween;
  switch (property) {
    case START_COLOR:
      tween = Tween::Value(line->Color, RandomColor(), duration, [line](Color c) { line->Color = c; });
      break;
    case END_COLOR:
      tween = Tween::Value(line->ColorEnd, RandomColor(), duration, [line](Color c) { line->ColorEnd = c; });
      break;
    case THICKNESS:
      tween = Tween::Value(line->Thickness, Uniform(ThicknessFromTo), duration,
                           [line](float v) { line->Thickness = v; });
      break;
    case START_X:
      tween = Tween::Value(line->Start.x, Uniform(XFromTo), duration, [line](float v) { line->Start.x = v; });
      break;
    case END_X:
      tween = Tween::Value(line->End.x, Uniform(XFromTo), duration, [line](float v) { line->End.x = v; });
      break;
    // COUNT is only the size of m_Tweens, so it must not reach the store below.
    case COUNT:
      return;
  }
  tween.SetEase(Ease::Linear).SetLink(&GetSceneObject()).OnComplete([this, property] { Animate(property); });
  // Replaces the finished tween's handle, so OnDisable can reach the one now running.
  m_Tweens[property] = tween;
}

}  // namespace Ostrel::Game
