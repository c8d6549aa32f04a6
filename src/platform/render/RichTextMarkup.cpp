/*
 * Turns marked-up text into coloured runs in one pass, with a stack of the open colours.
 * ReadOpenTag recognises an opening tag, and Parse cuts the text at each tag it accepts and leaves
 * the rest in place as plain characters. Strip joins the runs of the same parse, so both agree on
 * what counts as a tag.
 */
#include "platform/render/RichTextMarkup.h"

#include <charconv>

namespace Ostrel::Framework {

namespace {

// Reads "<color=#RRGGBB>" (or 8 digits, optionally quoted) at the start of `text`; returns the tag's
// length, 0 when it is not one.
std::size_t ReadOpenTag(std::string_view text, Color& color) {
  constexpr std::string_view open = "<color=";
  if (text.substr(0, open.size()) != open) return 0;
  std::size_t close = text.find('>');
  if (close == std::string_view::npos) return 0;
  std::string_view value = text.substr(open.size(), close - open.size());
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  if (value.empty() || value.front() != '#') return 0;
  value.remove_prefix(1);
  if (value.size() != 6 && value.size() != 8) return 0;
  unsigned rgb = 0;
  auto r = std::from_chars(value.data(), value.data() + value.size(), rgb, 16);
  // from_chars stops at the first character that is not a hex digit and still reports success, so
  // the end pointer is checked too: "12G456" is refused.
  if (r.ec != std::errc() || r.ptr != value.data() + value.size()) return 0;
  if (value.size() == 8) {
    // FF000080 splits into FF0000 and an alpha of 128 / 255, about 0.5.
    color = Color::FromHtml(rgb >> 8);
    color.a = float(rgb & 255) / 255.f;
  } else {
    color = Color::FromHtml(rgb);
  }
  return close + 1;
}

constexpr std::string_view CLOSE_TAG = "</color>";

}  // namespace

std::vector<TextRun> RichTextMarkup::Parse(std::string_view text, Color baseColor) {
  std::vector<TextRun> runs;
  std::vector<Color> open;
  auto current = [&] { return open.empty() ? baseColor : open.back(); };
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    if (!runs.empty() && runs.back().Color == current())
      runs.back().Text += piece;
    else
      runs.push_back({std::string(piece), current()});
  };
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') continue;
    Color color;
    if (std::size_t length = ReadOpenTag(text.substr(i), color)) {
      // The text before the tag must go out before the push, because append takes its colour from
      // the top of the stack.
      append(text.substr(start, i - start));
      open.push_back(color);
      // One less than the tag's length, since the loop's own ++i adds the last step.
      i += length - 1;
      start = i + 1;
    } else if (!open.empty() && text.substr(i, CLOSE_TAG.size()) == CLOSE_TAG) {
      append(text.substr(start, i - start));
      open.pop_back();
      i += CLOSE_TAG.size() - 1;
      start = i + 1;
    }
  }
  // Also covers a tag left open: its colour runs to the end of the text.
  append(text.substr(start));
  return runs;
}

std::string RichTextMarkup::Strip(std::string_view text) {
  std::string out;
  for (const TextRun& run : Parse(text)) out += run.Text;
  return out;
}

}  // namespace Ostrel::Framework
