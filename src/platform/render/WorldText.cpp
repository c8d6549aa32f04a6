/*
 * Reads a text alignment by name from JSON and turns the text with its markup into coloured runs
 * or bare characters, depending on RichText.
 */
#include "platform/render/WorldText.h"

#include "platform/render/EnumNames.h"

namespace Ostrel::Framework {

void ReadJson(const Json& j, WorldTextAlignment& out, const std::string& path) {
  Detail::ReadEnumByName(j, out, path,
                         {{"Left", WorldTextAlignment::Left},
                          {"Center", WorldTextAlignment::Center},
                          {"Right", WorldTextAlignment::Right}});
}

std::vector<TextRun> WorldText::Runs() const {
  // Without markup, empty text gives no run at all, while "Hi" gives one run in Color.
  if (!RichText) return Text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{Text, Color}};
  return Framework::RichTextMarkup::Parse(Text, Color);
}

std::string WorldText::PlainText() const {
  return RichText ? Framework::RichTextMarkup::Strip(Text) : Text;
}

}  // namespace Ostrel::Framework
