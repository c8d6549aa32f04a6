/*
 * Reads and writes the end-value enum through the shared name table helpers.
 */
#include "effects/TimeDimension.h"

#include "effects/EnumJson.h"

namespace Ostrel::Framework {

namespace {
// Order must match TimeEndValue, because the index is the value.
constexpr std::array<std::string_view, 3> kEndValueNames = {"Start", "End", "Custom"};
}

void ReadJson(const Json& j, TimeEndValue& out, const std::string& path) {
  ReadEnumJson(j, out, path, kEndValueNames);
}

void WriteJson(Json& j, TimeEndValue v) {
  WriteEnumJson(j, v, kEndValueNames);
}

}  // namespace Ostrel::Framework
