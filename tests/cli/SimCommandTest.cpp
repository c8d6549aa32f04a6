/*
 * Runs the built command line program's sim command as a child process and judges it by exit
 * status and text alone. Good scenarios go through RunCli, whose output is split into one JSON
 * object per tick and compared with recorded reference output or with the documented defaults.
 * Faulty scenarios are written to a temporary file and run through a separate pipe, because RunCli
 * drops the error stream that the messages may use. Paths to the program and to the reference data
 * come from macros that the build has to define.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunCli.h"

namespace {

using Json = nlohmann::json;

std::string SimData(const std::string& name) {
  return std::string(KORVANE_SOURCE_DIR) + "/tests/data/sim/" + name;
}

// Blank lines are skipped, but a line that is not valid JSON makes parse throw, which fails the
// calling test.
std::vector<Json> JsonLines(const std::string& text) {
  std::vector<Json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(Json::parse(line));
  return lines;
}

// A file that cannot be opened gives an empty text instead of an error; parsing that as a scenario
// then throws.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each reference scenario runs for its own ticks and dt; owners, shields and packet counts match
// exactly and energies within 0.001, tick by tick.
TEST(SimCommand, ReferenceScenariosAgreeTickByTick) {
  for (const char* name : {"feed_chain", "opposing_streams", "shield_capture_neutral"}) {
    SCOPED_TRACE(name);
    std::string file = SimData(std::string(name) + ".json");
    Json scenario = Json::parse(ReadFile(file));
    std::vector<Json> expected = JsonLines(ReadFile(SimData(std::string(name) + ".out.jsonl")));
    // dump() writes dt with enough digits to read back as the same number, where std::to_string
    // would round 1/60 to 0.016667 and let the simulation drift from the reference.
    CliResult result =
        RunCli("sim --scenario '" + file + "' --ticks " + std::to_string(scenario["ticks"].get<int>()) +
               " --dt " + scenario["dt"].dump());
    ASSERT_EQ(result.status, 0);
    std::vector<Json> actual = JsonLines(result.out);
    // Must be an assertion that stops the test: the loop below indexes both lists with the same t.
    ASSERT_EQ(actual.size(), expected.size());
    // Once one tick differs, later ones usually differ too, so the loop ends after five reported
    // ticks.
    int reported = 0;
    for (std::size_t t = 0; t < expected.size() && reported < 5; ++t) {
      const Json& e = expected[t];
      const Json& a = actual[t];
      bool same =
          a["tick"] == e["tick"] && a["packets"] == e["packets"] && a["nodes"].size() == e["nodes"].size();
      // Starts only if the node counts match, so n is in range for both. An energy of 10.0004
      // against 10 passes, 10.002 fails.
      for (std::size_t n = 0; same && n < e["nodes"].size(); ++n)
        same = a["nodes"][n][0] == e["nodes"][n][0] && a["nodes"][n][2] == e["nodes"][n][2] &&
               std::abs(a["nodes"][n][1].get<double>() - e["nodes"][n][1].get<double>()) <= 0.001;
      if (!same) {
        ++reported;
        ADD_FAILURE() << "tick " << t << "\n expected " << e.dump() << "\n actual   " << a.dump();
      }
    }
  }
}

TEST(SimCommand, DefaultsToAHundredTicksAndCountsPacketsWaitingForRemoval) {
  CliResult result = RunCli("sim --scenario '" + SimData("feed_chain.json") + "'");
  ASSERT_EQ(result.status, 0);
  std::vector<Json> lines = JsonLines(result.out);
  ASSERT_EQ(lines.size(), 100u);
  // Ticks are numbered from 0, so the hundredth line carries 99.
  EXPECT_EQ(lines[99]["tick"], 99);
  EXPECT_EQ(lines[0]["packets"], 2) << "both feeding nodes launch in the first tick";
}

TEST(SimCommand, BadScenariosNameTheFileAndTheProblem) {
  struct Case {
    const char* text;
    const char* problem;
  } cases[] = {
      {"{\"agents\": [}", ":1:"},
      {"{\"agents\": [{\"name\": \"P\"}], \"nodes\": [{\"pos\": [0, 0], \"owner\": \"Q\"}]}",
       "nodes[0].owner: 'Q' is not in the agents list"},
      {"{\"agents\": [{\"name\": \"P\"}], \"nodes\": [{\"pos\": [0, 0], \"owner\": \"P\"}], \"edges\": [[0, "
       "3]]}",
       "edges[0][1]: no node 3"},
      {"{\"agents\": [{\"name\": \"P\"}], \"nodes\": [{\"pos\": [0], \"owner\": \"P\"}]}", "nodes[0].pos"},
      {"{\"nodes\": []}", "agents: missing"},
  };
  std::string file = ::testing::TempDir() + "korvane-bad-scenario.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // program opens the file. Each case overwrites the previous one.
    std::ofstream(file) << c.text;
    std::string command = std::string("'") + KORVANE_CLI + "' sim --scenario '" + file + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(out.find(file), std::string::npos) << out;
    EXPECT_NE(out.find(c.problem), std::string::npos) << out;
    // With both streams merged, one newline means the message is the entire output.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  }
  std::remove(file.c_str());
}

}  // namespace
