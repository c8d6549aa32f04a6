/*
 * Checks the random command against SeedRandom itself: the test draws the same sequence in this
 * process and compares the printed text line by line.
 */
#include <gtest/gtest.h>

#include <string>

#include "RunCli.h"
#include "levels/SeedRandom.h"

using namespace Ostrel::Game;

namespace {

TEST(RandomCommandTest, PrintsTheSeededSequence) {
  // One generator for each expected output, since every draw moves a generator on; wide and floats
  // share seed 7 but must both start from its beginning.
  SeedRandom ints(-42), wide(7), floats(7);
  std::string expected, expectedWide, expectedFloats;
  for (int i = 0; i < 5; ++i) {
    expected += std::to_string(ints.Range(-3, 8)) + "\n";
    expectedWide += std::to_string(wide.Range(0, 2147483647)) + "\n";
    char line[32];
    // Nine significant digits are enough to tell any two 32-bit floats apart.
    std::snprintf(line, sizeof line, "%.9g\n", static_cast<double>(floats.Value()));
    expectedFloats += line;
  }
  CliResult r = RunCli("random --seed -42 --count 5 --min -3 --max 8");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(RunCli("random --seed 7 --count 5").out, expectedWide);
  EXPECT_EQ(RunCli("random --seed 7 --count 5 --float").out, expectedFloats);
  // Both bounds are inclusive here, so equal ones are allowed and leave one value; only a minimum
  // above the maximum is refused.
  EXPECT_EQ(RunCli("random --seed 1 --count 3 --min 5 --max 5").out, "5\n5\n5\n");
}

TEST(RandomCommandTest, BadArgumentsExitWithStatusTwo) {
  for (const char* args :
       {"random --seed 1 --count 3 --min 6 --max 5", "random --seed", "random --seed x --count 1",
        "random --count 2", "random --seed 1 --count 2 --bogus", "nosuchcommand"})
    EXPECT_EQ(RunCli(args).status, 2) << args;
  CliResult help = RunCli("random --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--seed S --count N"), std::string::npos);
}

}  // namespace
