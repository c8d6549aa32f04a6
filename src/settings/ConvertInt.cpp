/*
 * Parses a whole text as a signed decimal int or throws.
 */
#include "settings/ConvertInt.h"

#include <charconv>
#include <stdexcept>

namespace Ostrel::Framework {

int ConvertInt::GetKey(const std::string& value) const {
  int key = 0;
  const char* begin = value.data();
  const char* end = begin + value.size();
  if (begin != end && *begin == '+') ++begin;  // "+3" parses as a decimal too
  auto [ptr, error] = std::from_chars(begin, end, key);
  // "12a" stops short of the end, an empty text or lone "+" has no digits, and an out-of-range
  // number sets error.
  if (error != std::errc() || ptr != end || begin == end)
    throw std::invalid_argument("Settings key is not a decimal integer: '" + value + "'");
  return key;
}

}  // namespace Ostrel::Framework
