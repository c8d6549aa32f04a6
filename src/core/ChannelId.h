#pragma once
// The game's bus channels and their payloads.

#include <string>

#include "core/AdType.h"
#include "core/MessageChannel.h"

namespace Ostrel::Framework {

struct ChannelId final {
  ChannelId() = delete;

  // Debug access was granted; the key service switches its keys on.
  static inline const MessageChannel<> KEY_SERVICE_ENABLE{"KEY_SERVICE_ENABLE"};
  // Declared only: the game shows no interstitial advertisements.
  static inline const MessageChannel<> AD_INTERSTITIAL_CLOSED{"AD_INTERSTITIAL_CLOSED"};
  // An advertisement started showing: its type and its placement.
  static inline const MessageChannel<AdType, std::string> AD_IMPRESSION{"AD_IMPRESSION"};
  // A match ended: the level index it was played on, and whether the player won.
  static inline const MessageChannel<int, bool> LEVEL_FINISHED{"LEVEL_FINISHED"};
  // The player reset the level.
  static inline const MessageChannel<> LEVEL_RESET{"LEVEL_RESET"};
};

}  // namespace Ostrel::Framework
