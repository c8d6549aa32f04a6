#include "platform/storage/DeviceIdentifier.h"

#include <random>

#include "platform/storage/Preferences.h"

namespace Ostrel::Framework {

std::string DeviceIdentifier::Get() {
  std::string id = Preferences::GetString(PREFERENCE_KEY);
  if (id.size() == 32) return id;
  // The operating system's entropy source, not a game random stream.
  std::random_device entropy;
  static constexpr char DIGITS[] = "0123456789abcdef";
  id.clear();
  for (int i = 0; i < 4; ++i) {
    unsigned word = entropy();
    for (int k = 0; k < 8; ++k, word >>= 4) id += DIGITS[word & 15];
  }
  Preferences::SetString(PREFERENCE_KEY, id);
  return id;
}

}  // namespace Ostrel::Framework
