#pragma once

#include <cstdint>
#include <cstring>

namespace Ostrel::Framework {

// A float's bits and back, for files and checksums that must read the same everywhere. Written with
// memcpy because the browser build's standard library has no std::bit_cast.
inline std::uint32_t FloatBits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline float FloatFromBits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace Ostrel::Framework
