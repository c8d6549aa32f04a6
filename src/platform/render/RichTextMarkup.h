#pragma once
// The rich-text subset of world texts and labels: <color=#RRGGBB> or <color=#RRGGBBAA> (quotes around
// the value allowed) up to the matching </color>, nested. Anything else that looks like a tag, a
// malformed colour, or a </color> with nothing open is shown as written.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace Ostrel::Framework {

struct TextRun {
  std::string Text;
  Framework::Color Color;
  bool operator==(const TextRun&) const = default;
};

class RichTextMarkup {
 public:
  // The text in runs of one colour each (adjacent runs of the same colour merged, empty ones left
  // out); text outside any tag has `baseColor`.
  static std::vector<TextRun> Parse(std::string_view text, Color baseColor = Color());
  // The text without its colour tags.
  static std::string Strip(std::string_view text);
};

}  // namespace Ostrel::Framework
