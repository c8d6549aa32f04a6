#pragma once
// The identity of a bus channel: a hash of its id text that is the same on every run and every
// device, so any part can build the channel object from the agreed text without a registry.

#include <cstdint>
#include <string_view>

namespace Ostrel::Framework {

class Channel {
 public:
  explicit Channel(std::string_view id) : m_Hash(Hash(id)) {}
  virtual ~Channel() = default;

  // Hash of UTF-8 text, computed over its UTF-16 code units (malformed bytes count as U+FFFD).
  static std::int32_t Hash(std::string_view id);
  static std::int32_t Hash(std::u16string_view id);

  std::int32_t GetHashCode() const { return m_Hash; }
  // Channels built from the same id text are the same channel, whatever their payload types.
  bool Equals(const Channel* other) const { return other && other->m_Hash == m_Hash; }
  friend bool operator==(const Channel& a, const Channel& b) { return a.m_Hash == b.m_Hash; }

 protected:
  Channel(const Channel&) = default;
  Channel& operator=(const Channel&) = default;

 private:
  std::int32_t m_Hash;
};

}  // namespace Ostrel::Framework
