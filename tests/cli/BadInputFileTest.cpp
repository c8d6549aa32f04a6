// korvane-cli on input files built to break a reader: nesting deeper than any real file, numbers no
// field can hold. Each is one line naming the file and the field, and status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "RunCli.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// `text` with the first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string Deep(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(BadInputFileTest, DeepOrOutOfRangeFilesFailWithStatusOneNamingTheFileAndField) {
  const std::string data = std::string(KORVANE_SOURCE_DIR) + "/tests/data/";
  const std::string setup = ReadFile(data + "levels/default_seed5.json");
  const std::string scenario = ReadFile(data + "sim/feed_chain.json");
  struct Case {
    const char* what;
    const char* command;
    std::string text;
    const char* problem;
  } cases[] = {
      {"deep setup", "level --setup", Replaced(setup, "{", "{\"deep\": " + Deep(20000) + ","),
       "nested deeper"},
      {"huge setup number", "level --setup", Replaced(setup, "\"stepSize\": 2.0", "\"stepSize\": 1e400"),
       "number overflow"},
      {"setup float out of range", "level --setup",
       Replaced(setup, "\"stepSize\": 2.0", "\"stepSize\": 1e39"), "stepSize: number out of range"},
      {"deep scenario", "sim --scenario", Replaced(scenario, "{", "{\"deep\": " + Deep(20000) + ","),
       "nested deeper"},
      {"huge scenario number", "sim --scenario", Replaced(scenario, "\"speed\": 2.0", "\"speed\": 1e400"),
       "number overflow"},
      {"scenario float out of range", "sim --scenario", Replaced(scenario, "[3, 0]", "[3e39, 0]"),
       "nodes[1].pos[0]: number out of range"},
      // Every shield is a ring segment of its own: 26 million took all the memory there was.
      {"scenario with too many shields", "sim --scenario",
       Replaced(scenario, "\"pos\"", "\"MaxShields\": 25, \"pos\""), "nodes[0].MaxShields: outside 0 ... 24"},
  };
  const std::string file = ::testing::TempDir() + "korvane-bad-input.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(file, std::ios::binary) << c.text;
    // The braces let the message reach the pipe past RunCommandLine's own redirection.
    CliResult r =
        RunCommandLine(std::string("{ '") + KORVANE_CLI + "' " + c.command + " '" + file + "' 2>&1; }");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(file), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.problem), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
  std::remove(file.c_str());
}

}  // namespace
