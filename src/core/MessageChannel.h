#pragma once
// A bus channel with its payload types: MessageChannel<> carries nothing, MessageChannel<T> one
// value, MessageChannel<T, U> two. The payload types belong to the channel object only; the bus
// keys by the hash, so a publisher and a subscriber must agree on the types as well as the text.

#include <string>
#include <string_view>

#include "core/Channel.h"

namespace Ostrel::Framework {

template <class... Payload>
class MessageChannel final : public Channel {
 public:
  explicit MessageChannel(std::string_view channelName) : Channel(channelName), m_ChannelName(channelName) {}

  const std::string& ToString() const { return m_ChannelName; }

 private:
  std::string m_ChannelName;
};

}  // namespace Ostrel::Framework
