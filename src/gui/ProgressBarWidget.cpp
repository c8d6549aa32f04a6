/*
 * Draws one fill fraction in one of four ways. SetFillAmount and the width setters store their
 * value and call UpdateBarFill, which passes the fraction to the image, rectangle or mask. With
 * steps, only the drawn fraction is snapped; m_FillAmount stays exact. Nothing is drawn while the
 * component is inactive, but the stored values remain for the next redraw.
 */
#include "gui/ProgressBarWidget.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
// Nearest whole number, halves to the even neighbour.
float RoundHalfEven(float value) {
  float lower = std::floor(value);
  float diff = value - lower;
  if (diff > 0.5f) return lower + 1;
  if (diff < 0.5f) return lower;
  return std::fmod(lower, 2.f) == 0 ? lower : lower + 1;
}
}  // namespace

void ProgressBarWidget::Start() {
  if (m_Type == Type::Resize && m_FillSizing == FillSizing::Parent) {
    if (RectTransform* target = m_TargetTransform.Get()) {
      // Read before the anchors move, since pinning them can change the height; it is then put
      // back.
      float height = target->GetRect().height;
      target->PinAnchorsToPivot();
      target->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    }
  }
  UpdateBarFill();
}

void ProgressBarWidget::SetMinWidth(float width) {
  m_MinWidth = width;
  UpdateBarFill();
}

void ProgressBarWidget::SetMaxWidth(float width) {
  m_MaxWidth = width;
  UpdateBarFill();
}

void ProgressBarWidget::SetFillAmount(float amount) {
  float clamped = std::clamp(amount, 0.f, 1.f);
  // An equal amount draws nothing, so after SetType or SetSteps call UpdateBarFill directly.
  if (clamped == m_FillAmount) return;
  m_FillAmount = clamped;
  UpdateBarFill();
}

int ProgressBarWidget::currentStep() const {
  if (!IsStepped()) return 0;
  // Five steps lie 0.25 apart, so a fill of 0.6 is 2.4 spacings along: step 2.
  return int(RoundHalfEven(m_FillAmount / (1.f / float(m_Steps - 1))));
}

void ProgressBarWidget::SetCurrentStep(int step) {
  if (!IsStepped()) return;
  // Step 3 of five gives 0.75; SetFillAmount keeps the result within 0 and 1.
  SetFillAmount(1.f / float(m_Steps - 1) * float(std::clamp(step, 0, m_Steps)));
}

void ProgressBarWidget::AddFill() {
  if (m_Steps <= 0)
    SetFillAmount(m_FillAmount + 0.1f);
  else
    SetCurrentStep(currentStep() + 1);
}

void ProgressBarWidget::RemoveFill() {
  if (m_Steps <= 0)
    SetFillAmount(m_FillAmount - 0.1f);
  else
    SetCurrentStep(currentStep() - 1);
}

void ProgressBarWidget::UpdateBarFill() {
  if (!IsActiveAndEnabled()) return;
  Image* image = m_TargetImage.Get();
  RectTransform* target = m_TargetTransform.Get();
  RectMask2DController* mask = m_MaskController.Get();
  // A missing target ends the redraw here, so the second switch can use its pointer unchecked.
  switch (m_Type) {
    case Type::Filled:
      if (!image) return;
      break;
    case Type::Resize:
      if (!target) return;
      break;
    case Type::Sprites:
      if (!image || m_Sprites.empty()) return;
      break;
    case Type::Masked:
      if (!mask) return;
      break;
  }
  float f = m_FillAmount;
  // With five steps, 0.6 is drawn as 0.5.
  if (IsStepped()) f = RoundHalfEven(f * float(m_Steps - 1)) / float(m_Steps - 1);
  switch (m_Type) {
    case Type::Filled:
      image->SetFillAmount(f);
      break;
    case Type::Resize: {
      // With fixed widths from 20 to 120, a fill of 0.25 is 45 wide.
      float width = m_FillSizing == FillSizing::Fixed ? m_MinWidth + f * (m_MaxWidth - m_MinWidth)
                                                      : f * target->ParentRect().width;
      target->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
      break;
    }
    case Type::Sprites: {
      // With four pictures, 0.6 gives 2.4 and shows the second one; 0.1 gives 0, and the image
      // turns transparent.
      int index = int(RoundHalfEven(f * float(m_Sprites.size())));
      if (index < 1) {
        image->OverrideSprite.clear();
        image->color.a = 0;
      } else {
        image->OverrideSprite = m_Sprites[std::size_t(std::min<int>(index, int(m_Sprites.size()))) - 1];
        image->color.a = 1;
      }
      break;
    }
    case Type::Masked:
      mask->SetValue(f);
      break;
  }
}

}  // namespace Ostrel::Game
