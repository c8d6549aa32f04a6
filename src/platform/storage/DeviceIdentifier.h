#pragma once
// The platform's unique identifier of this installation. On desktop there is no identifier a game
// may read (and a hardware serial would be personal data), so it is a random identifier made on
// first use and kept in the preferences: stable for the installation, new after the preferences
// are cleared.

#include <string>

namespace Ostrel::Framework {

class DeviceIdentifier {
 public:
  static constexpr const char* PREFERENCE_KEY = "korvane_device_id";

  // 32 lowercase hexadecimal digits (128 random bits).
  static std::string Get();
};

}  // namespace Ostrel::Framework
