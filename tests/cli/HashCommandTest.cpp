/*
 * Runs the hash command through a shell and compares its exit status and its whole printed text.
 * Standard error is merged into the output, so the same helper serves the successful runs and the
 * error messages.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct CliRun {
  int status;
  std::string out;
};

// A status of -1 means that the pipe could not be opened or that the process did not exit by
// itself, so it cannot be mistaken for a real exit status.
CliRun RunCli(const std::string& arguments) {
  std::string command = std::string(KORVANE_CLI) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  CliRun run{-1, {}};
  if (!pipe) return run;
  std::array<char, 256> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(HashCommandTest, PrintsTheSignedChannelHash) {
  struct Case {
    const char* arguments;
    const char* out;
  };
  // The quoted empty argument still counts as one TEXT and is hashed; with no argument at all the
  // command is refused.
  const Case cases[] = {
      {"hash ''", "757602046\n"},
      {"hash LEVEL_RESET", "-1205289016\n"},
      {"hash abc", "-320589142\n"},
  };
  for (const Case& c : cases) {
    CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, 0) << c.arguments;
    EXPECT_EQ(run.out, c.out) << c.arguments;
  }
}

TEST(HashCommandTest, BadArgumentsPrintTheProblemAndUsage) {
  const char* cases[] = {"hash", "hash a b", "hash --seed 3 abc"};
  for (const char* arguments : cases) {
    CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.out.rfind("korvane-cli hash: ", 0), 0u) << run.out;
    // The leading newline in the search text requires usage to start a line of its own, after the
    // problem.
    EXPECT_NE(run.out.find("\nusage: korvane-cli hash TEXT\n"), std::string::npos) << run.out;
  }
}

}  // namespace
