#pragma once
// An optional record of the start-up: every lifecycle call the game's service managers make and
// every progress value the loading bar receives, each with its frame number. korvane-cli boot
// --trace prints it; tests read it. Without a sink nothing is formatted.

#include <functional>
#include <string>
#include <string_view>

namespace Ostrel::Framework {
class Object;
}

namespace Ostrel::Game {

class LifecycleTrace {
 public:
  using Sink = std::function<void(const std::string& line)>;

  // Replaces the sink (empty: tracing off). Returns the previous one.
  static Sink SetSink(Sink sink);
  static bool Enabled();
  // "frame F: <what> <subject>".
  static void Write(std::string_view what, std::string_view subject);
  // The class name of an object without its namespaces ("AnalyticsService").
  static std::string NameOf(const Framework::Object& object);
};

}  // namespace Ostrel::Game
