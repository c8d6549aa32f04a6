#pragma once
// A progress bar: a fill fraction shown as an image's fill amount, a resized rectangle, one of a row
// of pictures, or a revealing mask; optionally in discrete steps. It also takes the loading jobs'
// progress.

#include <string>
#include <vector>

#include "core/IProgressInfo.h"
#include "gui/RectMask2DController.h"
#include "platform/objects/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/ScreenWidget.h"

namespace Ostrel::Game {

class ProgressBarWidget : public Framework::ScreenWidget,
                          public Framework::IProgressInfo,
                          public Framework::IRectDimensionsListener {
  OSTREL_KEYS(ProgressBarWidget, Framework::ScreenWidget, Framework::IProgressInfo)

 public:
  enum class Type { Filled = 0, Resize = 1, Sprites = 2, Masked = 3 };
  enum class FillSizing { Parent = 0, Fixed = 1 };

  Type type() const { return m_Type; }
  void SetType(Type type) { m_Type = type; }
  Framework::Image* targetImage() const { return m_TargetImage.Get(); }
  void SetTargetImage(Framework::Image* image) { m_TargetImage = image; }
  const std::vector<std::string>& sprites() const { return m_Sprites; }
  void SetSprites(std::vector<std::string> sprites) { m_Sprites = std::move(sprites); }
  Framework::RectTransform* targetTransform() const { return m_TargetTransform.Get(); }
  void SetTargetTransform(Framework::RectTransform* transform) { m_TargetTransform = transform; }
  void SetMaskController(RectMask2DController* controller) { m_MaskController = controller; }
  void SetFillSizing(FillSizing sizing) { m_FillSizing = sizing; }
  float minWidth() const { return m_MinWidth; }
  void SetMinWidth(float width);
  float maxWidth() const { return m_MaxWidth; }
  void SetMaxWidth(float width);

  float fillAmount() const { return m_FillAmount; }
  // Clamped to 0 … 1; redraws when the value changes.
  void SetFillAmount(float amount);
  int steps() const { return m_Steps; }
  void SetSteps(int steps) { m_Steps = steps; }
  int currentStep() const;
  void SetCurrentStep(int step);

  void AddFill();
  void RemoveFill();
  void UpdateBarFill();

  void OnProgressChange(float progress) override { SetFillAmount(progress); }
  void OnRectTransformDimensionsChange() override { UpdateBarFill(); }

 protected:
  void Start() override;

 private:
  // Steps below two have no spacing between positions: the bar is continuous then.
  bool IsStepped() const { return m_Steps >= 2; }

  Type m_Type = Type::Filled;
  Framework::ObjectRef<Framework::Image> m_TargetImage;
  Framework::ObjectRef<RectMask2DController> m_MaskController;
  std::vector<std::string> m_Sprites;
  Framework::ObjectRef<Framework::RectTransform> m_TargetTransform;
  FillSizing m_FillSizing = FillSizing::Parent;
  float m_MinWidth = 0;
  float m_MaxWidth = 100;
  float m_FillAmount = 1;
  int m_Steps = 0;
};

}  // namespace Ostrel::Game
