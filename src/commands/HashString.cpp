/*
 * Gives text keys the same hash that bus channels use.
 */
#include "commands/HashString.h"

#include <utility>

#include "core/Channel.h"

namespace Ostrel::Framework {

std::int32_t GetDeterministicHashCode(std::string_view str) {
  return Channel::Hash(str);
}

// m_Hash is computed from m_StringValue, so that member must stay declared first.
HashString::HashString(std::string value)
    : m_StringValue(std::move(value)), m_Hash(GetDeterministicHashCode(m_StringValue)) {}

}  // namespace Ostrel::Framework
