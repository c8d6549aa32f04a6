/*
 * Sets the speed of the game from two static factors and briefly shows the tester's factor on
 * screen. Setting a factor only stores it; the scaler's Update multiplies both, clamps the product
 * and hands it to Time in each frame. The overlay works from a deadline that ShowOverlay pushes
 * forward, and its objects are built the first time they are needed.
 */
#include "debug/TimeScaler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/loop/Time.h"
#include "platform/objects/SceneObject.h"
#include "platform/text/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
constexpr Color YELLOW{1, 0.92f, 0.016f, 1};
}  // namespace

// Positive infinity becomes MAX_TIMESCALE, while negative infinity and NaN, for which the
// comparison with zero is false, become 1.
void TimeScaler::SetTimeScaleDebug(float timeScale) {
  ShowOverlay();
  // NaN would pass a plain clamp and stop or race the game.
  if (!std::isfinite(timeScale)) timeScale = timeScale > 0 ? MAX_TIMESCALE : 1;
  m_DebugTimeScaleMultiplier = std::clamp(timeScale, MIN_TIMESCALE, MAX_TIMESCALE);
}

float TimeScaler::CombinedFactor() {
  // Clamped again, because two factors within the range can have a product outside it.
  return std::clamp(m_TimeScaleMultiplier * m_DebugTimeScaleMultiplier, MIN_TIMESCALE, MAX_TIMESCALE);
}

std::string TimeScaler::FormatMultiplier(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", double(value));
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  // "10.00" becomes "10." and then "10", "0.50" becomes "0.5". The two printed decimals stop the
  // zero stripping at the point, so the 10 keeps its own zero.
  if (!out.empty() && out.back() == '.') out.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and would end up as "-0".
  return out == "-0" ? "0" : out;
}

void TimeScaler::ResetStatics() {
  m_TimeScaleMultiplier = m_DebugTimeScaleMultiplier = 1;
  // A deadline of 0 has already passed, so the overlay hides at the next update.
  m_TimeToShowModifier = 0;
}

void TimeScaler::ShowOverlay() {
  m_TimeToShowModifier = Time::RealtimeSinceStartup() + OVERLAY_SECONDS;
}

void TimeScaler::Start() {
  m_DebugTimeScaleMultiplier = m_StartTimeScaleMultiplier;
  if (std::abs(m_StartTimeScaleMultiplier - 1) > 1e-6f) ShowOverlay();
  // Applies the starting factor at once instead of waiting for the next frame.
  Update();
}

void TimeScaler::Update() {
  Time::SetTesterScale(CombinedFactor());
  UpdateOverlay();
}

void TimeScaler::OnDestroy() {
  // Without a scaler the game runs at its own pace again.
  Time::SetTesterScale(1);
}

Text* TimeScaler::Overlay() const {
  SceneObject* box = m_NotifcationStyle.Get();
  return box && box->ActiveInHierarchy() ? m_Label.Get() : nullptr;
}

void TimeScaler::UpdateOverlay() {
  bool show = Time::RealtimeSinceStartup() < m_TimeToShowModifier;
  if (show && !m_NotifcationStyle.Get()) BuildOverlay();
  if (SceneObject* box = m_NotifcationStyle.Get()) {
    box->SetActive(show);
    // Shows the debug factor alone, not the combined one that drives the game.
    if (show) m_Label->SetText(Format(OVERLAY_FORMAT, FormatMultiplier(m_DebugTimeScaleMultiplier)));
  }
}

void TimeScaler::BuildOverlay() {
  // A 200 × 40 yellow label on black at 0.7 inside a one-unit yellow frame, near the top.
  RectTransform* frame = CreateUiObject("TimeScaleOverlay", &GetSceneObject());
  frame->SetAnchors({0.5f, 1}, {0.5f, 1});
  frame->SetSizeDelta({200, 40});
  frame->SetAnchoredPosition({0, -30});
  Image* edge = frame->GetSceneObject().AddComponent<Image>();
  edge->color = YELLOW;
  // Neither image takes touches, so buttons beneath the overlay can still be pressed.
  edge->RaycastTarget = false;
  RectTransform* inside = CreateUiObject("Box", &frame->GetSceneObject());
  inside->StretchToParent();
  inside->SetOffsetMin({1, 1});
  inside->SetOffsetMax({-1, -1});
  Image* box = inside->GetSceneObject().AddComponent<Image>();
  box->color = Color(0, 0, 0, 0.7f);
  box->RaycastTarget = false;
  RectTransform* labelRect = CreateUiObject("Label", &inside->GetSceneObject());
  labelRect->StretchToParent();
  labelRect->SetOffsetMin({2, 2});
  labelRect->SetOffsetMax({-2, -10});
  Text* label = labelRect->GetSceneObject().AddComponent<Text>();
  label->FontSize = 18;
  label->color = YELLOW;
  // Both references are set together: UpdateOverlay takes this one as the sign that the label
  // exists too.
  m_NotifcationStyle = &frame->GetSceneObject();
  m_Label = label;
}

}  // namespace Ostrel::Game
