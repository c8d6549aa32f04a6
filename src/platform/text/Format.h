#pragma once
// Positional text formatting with "{0}", "{1}" placeholders, as the game's fixed texts are written.
// "{{" and "}}" stand for literal braces. Arguments are turned into text with ToText.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Ostrel::Framework {

std::string ToText(float value);  // shortest form that reads back to the same float
std::string ToText(double value);
inline std::string ToText(const std::string& value) {
  return value;
}
inline std::string ToText(std::string_view value) {
  return std::string(value);
}
inline std::string ToText(const char* value) {
  return value ? value : "";
}
inline std::string ToText(bool value) {
  return value ? "True" : "False";
}
template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)std::string ToText(T value) {
  return std::to_string(value);
}

std::string FormatArgs(std::string_view pattern, const std::string* args, std::size_t count);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
  if constexpr (sizeof...(A) == 0) {
    return FormatArgs(pattern, nullptr, 0);
  } else {
    const std::string texts[] = {ToText(args)...};
    return FormatArgs(pattern, texts, sizeof...(A));
  }
}

}  // namespace Ostrel::Framework
