/*
 * Formats lifecycle events as single lines and passes them to one process-wide sink. Callers can
 * swap the sink and later put back the one they were given.
 */
#include "game/LifecycleTrace.h"

#include <typeinfo>

#include "platform/loop/Time.h"
#include "platform/objects/Object.h"
#include "platform/objects/TypeName.h"

namespace Ostrel::Game {

namespace {
// A function-local static is built on first use, so tracing works whatever the order of static
// initialisation.
LifecycleTrace::Sink& CurrentSink() {
  static LifecycleTrace::Sink sink;
  return sink;
}
}  // namespace

LifecycleTrace::Sink LifecycleTrace::SetSink(Sink sink) {
  // The old sink is moved out before the new one is assigned, since the assignment would destroy
  // it.
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

bool LifecycleTrace::Enabled() {
  return static_cast<bool>(CurrentSink());
}

void LifecycleTrace::Write(std::string_view what, std::string_view subject) {
  if (!Enabled()) return;
  std::string line = "frame " + std::to_string(Framework::Time::FrameCount()) + ": ";
  line += what;
  // An empty subject adds no trailing space: "frame 3: MainScene camera enabled" against "frame 3:
  // progress 0.5".
  if (!subject.empty()) {
    line += ' ';
    line += subject;
  }
  CurrentSink()(line);
}

std::string LifecycleTrace::NameOf(const Framework::Object& object) {
  // typeid on a reference yields the object's dynamic class, not Object.
  std::string name = Framework::TypeName(typeid(object));
  auto colon = name.rfind("::");
  // The 2 skips the colons: in "Ostrel::Game::User" the last pair is at 12, so the name starts at
  // 14.
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace Ostrel::Game
