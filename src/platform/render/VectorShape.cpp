/*
 * Turns a JSON value into a gradient fill type by handing ReadEnumByName a table of the accepted
 * names.
 */
#include "platform/render/VectorShape.h"

#include "platform/render/EnumNames.h"

namespace Ostrel::Framework {

void ReadJson(const Json& j, ShapeFillType& out, const std::string& path) {
  Detail::ReadEnumByName(
      j, out, path,
      {{"None", ShapeFillType::None}, {"Linear", ShapeFillType::Linear}, {"Radial", ShapeFillType::Radial}});
}

}  // namespace Ostrel::Framework
