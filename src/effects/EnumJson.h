/*
 * Converts between enums and JSON through a table of names, where a name's index is its
 * enumerator's value. Each table must therefore follow the enumerators in order from 0 without
 * gaps.
 */
#pragma once
// Enums of authored timeline settings read from their name or their number and are written by name,
// so content stays readable.

#include <array>
#include <string>
#include <string_view>

#include "platform/assets/JsonFields.h"

namespace Ostrel::Framework {

template <class E, std::size_t N>
void ReadEnumJson(const Json& j, E& out, const std::string& path,
                  const std::array<std::string_view, N>& names) {
  if (j.is_string()) {
    const std::string& text = j.get_ref<const std::string&>();
    for (std::size_t i = 0; i < N; ++i) {
      // The match is exact, including case.
      if (names[i] == text) {
        out = static_cast<E>(i);
        return;
      }
    }
    std::string known;
    for (auto name : names) known += (known.empty() ? "" : ", ") + std::string(name);
    throw JsonFieldError(path, "unknown value \"" + text + "\" (expected one of " + known + ")");
  }
  int value = 0;
  ReadJson(j, value, path);
  // Checked before the cast, so a table of 3 names accepts only 0 to 2.
  if (value < 0 || value >= int(N))
    throw JsonFieldError(path, "value " + std::to_string(value) + " out of range");
  out = static_cast<E>(value);
}

template <class E, std::size_t N>
void WriteEnumJson(Json& j, E value, const std::array<std::string_view, N>& names) {
  // A negative value wraps to a huge index, so it too is written as a number instead of indexing
  // the table.
  auto i = static_cast<std::size_t>(value);
  if (i < N)
    j = std::string(names[i]);
  else
    j = static_cast<int>(value);
}

}  // namespace Ostrel::Framework
