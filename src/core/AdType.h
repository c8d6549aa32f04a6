#pragma once
// The kind of advertisement an impression is reported for. It sits beside the channels so that the
// bus does not depend on the advertising code.

namespace Ostrel::Framework {

enum class AdType {
  Intersticial = 0,  // Spelled so: analytics and stored data name the value this way.
  RewardedVideo = 1,
};

}  // namespace Ostrel::Framework
