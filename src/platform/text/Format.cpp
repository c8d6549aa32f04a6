/*
 * Turns numbers into their shortest exact text and fills numbered placeholders in a pattern.
 * FormatArgs makes one pass and never rescans inserted text, so braces inside an argument stay as
 * they are.
 */
#include "platform/text/Format.h"

#include <charconv>
#include <stdexcept>

#include "platform/text/ShortestFloat.h"

namespace Ostrel::Framework {

namespace {
template <class F>
std::string ShortestText(F value) {
#if defined(__cpp_lib_to_chars)
  // The shortest text of a double takes at most 24 characters, so the result always fits.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
#else
  // This standard library has no floating-point to_chars (the browser build's): the same text,
  // found through printf and strtod.
  return ShortestFloatText(value);
#endif
}
}  // namespace

std::string ToText(float value) {
  return ShortestText(value);
}
std::string ToText(double value) {
  return ShortestText(value);
}

std::string FormatArgs(std::string_view pattern, const std::string* args, std::size_t count) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Doubled braces are tested before placeholders: "{{{0}}}" with the argument "a" gives "{a}".
    // A single "}" outside a placeholder is copied unchanged.
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
    } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out += '}';
      ++i;
    } else if (c == '{') {
      std::size_t close = pattern.find('}', i);
      if (close == std::string_view::npos) throw std::invalid_argument("Format: unclosed placeholder");
      std::size_t index = 0;
      auto digits = pattern.substr(i + 1, close - i - 1);
      auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // The whole placeholder must be a number: "{}", "{1x}" and "{ 0}" all throw, as does "{2}"
      // with two arguments.
      if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size() || index >= count)
        throw std::invalid_argument("Format: bad placeholder in \"" + std::string(pattern) + "\"");
      out += args[index];
      i = close;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace Ostrel::Framework
