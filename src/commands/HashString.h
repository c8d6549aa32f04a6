#pragma once
// A text key with its deterministic hash, computed once. Keys are equal when their hashes are: the
// texts are never compared, so the pipeline's category lookups cost one integer compare.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Ostrel::Framework {

// The same on every run and every device (the bus's channel hash, over UTF-16 code units).
std::int32_t GetDeterministicHashCode(std::string_view str);

class HashString {
 public:
  explicit HashString(std::string value);

  std::int32_t GetHashCode() const { return m_Hash; }
  bool Equals(const HashString& other) const { return other.m_Hash == m_Hash; }
  const std::string& ToString() const { return m_StringValue; }

  friend bool operator==(const HashString& a, const HashString& b) { return a.Equals(b); }

 private:
  std::string m_StringValue;
  std::int32_t m_Hash;
};

}  // namespace Ostrel::Framework

template <>
struct std::hash<Ostrel::Framework::HashString> {
  std::size_t operator()(const Ostrel::Framework::HashString& key) const noexcept {
    return std::hash<std::int32_t>{}(key.GetHashCode());
  }
};
