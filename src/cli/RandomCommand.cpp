/*
 * Checks the options, then prints the requested number of values, one per line. They all come from
 * a single generator built from the seed, so each line continues the same sequence.
 */
#include "cli/RandomCommand.h"

#include <cstdio>
#include <limits>
#include <string>

#include "levels/SeedRandom.h"

namespace Ostrel::Game {

int RunRandomCommand(CliArgs& args) {
  constexpr long long INT_LO = std::numeric_limits<int>::min();
  constexpr long long INT_HI = std::numeric_limits<int>::max();
  auto seed = args.Integer("--seed", INT_LO, INT_HI);
  auto count = args.Integer("--count", 0, 100000000);
  auto min = args.Integer("--min", INT_LO, INT_HI);
  auto max = args.Integer("--max", INT_LO, INT_HI);
  bool asFloat = args.Flag("--float");
  args.RejectUnknown();
  if (!seed) throw UsageError("--seed is required");
  if (!count) throw UsageError("--count is required");
  if (asFloat && (min || max)) throw UsageError("--float takes no --min or --max");
  int from = min ? static_cast<int>(*min) : 0;
  int to = max ? static_cast<int>(*max) : 2147483647;
  // Equal bounds pass. A missing --min counts as 0, so --max -1 alone is rejected here.
  if (from > to)
    throw UsageError("--min (" + std::to_string(from) + ") must not be greater than --max (" +
                     std::to_string(to) + ")");

  SeedRandom rnd(static_cast<int>(*seed));
  for (long long i = 0; i < *count; ++i) {
    // Nine significant digits are enough to tell any two floats apart.
    if (asFloat)
      std::printf("%.9g\n", static_cast<double>(rnd.Value()));
    else
      std::printf("%d\n", rnd.Range(from, to));
  }
  return 0;
}

}  // namespace Ostrel::Game
