#pragma once
// Reads an enumeration written in content as its name or its number.

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/assets/JsonFields.h"

namespace Ostrel::Framework::Detail {

// Names must match exactly, including case. A number is accepted only if an entry has that value,
// so out never receives a value outside the table; on failure it keeps its old value and the error
// carries the path.
template <class E>
void ReadEnumByName(const Json& j, E& out, const std::string& path,
                    std::initializer_list<std::pair<const char*, E>> names) {
  if (j.is_string()) {
    for (auto& [name, value] : names)
      if (j.get<std::string>() == name) {
        out = value;
        return;
      }
    std::string known;
    // Joins the accepted names for the message, as in "Disc, Pie, Ring, Arc".
    for (auto& entry : names) known += (known.empty() ? "" : ", ") + std::string(entry.first);
    throw JsonFieldError(path, "unknown value '" + j.get<std::string>() + "' (one of " + known + ")");
  }
  int number = 0;
  ReadJson(j, number, path);
  for (auto& entry : names)
    if (static_cast<int>(entry.second) == number) {
      out = entry.second;
      return;
    }
  throw JsonFieldError(path, "value " + std::to_string(number) + " out of range");
}

}  // namespace Ostrel::Framework::Detail
