/*
 * Reads the two disc enumerations from JSON through Detail::ReadEnumByName; the tables here limit
 * both the names and the numbers accepted, so a new enumerator must be added to its table to be
 * readable.
 */
#include "platform/render/DiscRenderer.h"

#include "platform/render/EnumNames.h"

namespace Ostrel::Framework {

void ReadJson(const Json& j, DiscType& out, const std::string& path) {
  Detail::ReadEnumByName(
      j, out, path,
      {{"Disc", DiscType::Disc}, {"Pie", DiscType::Pie}, {"Ring", DiscType::Ring}, {"Arc", DiscType::Arc}});
}

void ReadJson(const Json& j, DiscColorMode& out, const std::string& path) {
  Detail::ReadEnumByName(j, out, path,
                         {{"Single", DiscColorMode::Single},
                          {"Radial", DiscColorMode::Radial},
                          {"Angular", DiscColorMode::Angular}});
}

}  // namespace Ostrel::Framework
