#pragma once
// A text label of the interface. Plain text: what is written is what is shown.

#include <string>

#include "platform/ui/Graphic.h"

namespace Ostrel::Framework {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
  OSTREL_KEYS(Text, Graphic)

 public:
  Text() { RaycastTarget = false; }

  const std::string& GetText() const { return m_Text; }
  void SetText(std::string text) { m_Text = std::move(text); }

  float FontSize = 32;
  TextAlignment Alignment = TextAlignment::MiddleCenter;
  // Font asset path under assets/ (empty: the default font).
  std::string Font;

 private:
  std::string m_Text;
};

// A text label whose text may carry markup such as <color=#RRGGBB>…</color>.
class RichText final : public Text {
  OSTREL_KEYS(RichText, Text)
};

}  // namespace Ostrel::Framework
