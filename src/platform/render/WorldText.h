#pragma once
// Text placed in the world (node debug labels, energy read-outs, floating numbers): Text in Color,
// FontSize world units high, aligned around the object's position; with RichText on, colour tags
// (RichTextMarkup.h) colour parts of it. An outline of OutlineWidth world units in OutlineColor
// (none while its alpha is 0) keeps the text readable over glows and lines. Plain text (RichText
// off) is drawn straight from Text, with nothing built per frame.

#include <string>
#include <vector>

#include "platform/assets/JsonFields.h"
#include "platform/render/Renderer.h"
#include "platform/render/RichTextMarkup.h"

namespace Ostrel::Framework {

enum class WorldTextAlignment { Left = 0, Center = 1, Right = 2 };
void ReadJson(const Json& j, WorldTextAlignment& out, const std::string& path);

class WorldText : public Renderer {
  OSTREL_KEYS(WorldText, Renderer)

 public:
  std::string Text;
  Framework::Color Color;
  float FontSize = 1;
  WorldTextAlignment Alignment = WorldTextAlignment::Center;
  bool RichText = true;
  Framework::Color OutlineColor{0, 0, 0, 0};
  float OutlineWidth = 0;

  // What is shown, in runs of one colour.
  std::vector<TextRun> Runs() const;
  std::string PlainText() const;

  Framework::Color GetColor() const override { return Color; }
  void SetColor(Framework::Color c) override { Color = c; }

  template <class V>
  void VisitFields(V& v) {
    Renderer::VisitFields(v);
    v("Text", Text);
    v("Color", Color);
    v("FontSize", FontSize);
    v("Alignment", Alignment);
    v("RichText", RichText);
    v("OutlineColor", OutlineColor);
    v("OutlineWidth", OutlineWidth);
  }
};

}  // namespace Ostrel::Framework
