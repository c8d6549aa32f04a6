/*
 * Prints the channel hash of exactly one word as a signed int, so a text with spaces must arrive
 * quoted as a single argument.
 */
#include "cli/HashCommand.h"

#include <cstdio>

#include "core/Channel.h"

namespace Ostrel::Game {

int RunHashCommand(CliArgs& args) {
  std::vector<std::string> texts = args.Positional();
  args.RejectUnknown();
  if (texts.empty()) throw UsageError("missing TEXT");
  if (texts.size() > 1) throw UsageError("expected one TEXT, got " + std::to_string(texts.size()));
  std::printf("%d\n", static_cast<int>(Ostrel::Framework::Channel::Hash(texts.front())));
  return 0;
}

}  // namespace Ostrel::Game
