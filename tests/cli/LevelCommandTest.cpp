/*
 * Runs the level command on setup files, level numbers and board files and checks the JSON it
 * prints, mostly by parsing it and once as raw text to pin key order and spacing. Generated levels
 * are held against stored reference outputs, and board files against the levels their numbers
 * give. Bad input files must end with status 1 and bad usage with status 2.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

#include "RunCli.h"

namespace {

using Json = nlohmann::json;

std::string DataPath(const std::string& name) {
  return std::string(KORVANE_SOURCE_DIR) + "/tests/data/levels/" + name;
}

// A file that cannot be opened reads as empty text, which Json::parse rejects with an exception,
// so a missing reference file fails the test instead of comparing as an empty level.
Json ReadJsonFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

// Positions compare as 32-bit floats; everything else exactly.
void ExpectSameLevel(const Json& expected, const Json& actual, const std::string& name) {
  for (const char* key : {"size", "edges", "startNodes", "unmixedRoots"})
    EXPECT_EQ(expected[key], actual[key]) << name << " " << key;
  // The sizes must agree before the loop indexes both arrays by the same i. A failed ASSERT here
  // leaves only this helper; the calling test goes on to its next name.
  ASSERT_EQ(expected["nodes"].size(), actual["nodes"].size()) << name;
  for (std::size_t i = 0; i < expected["nodes"].size(); ++i) {
    const Json& e = expected["nodes"][i];
    const Json& a = actual["nodes"][i];
    for (const char* key : {"cell", "template", "owner", "shields"})
      EXPECT_EQ(e[key], a[key]) << name << " node " << i << " " << key;
    // Both sides are read as doubles and narrowed, so 0.1 and 0.10000000149011612 count as equal:
    // they are the same 32-bit float.
    for (int axis = 0; axis < 2; ++axis)
      EXPECT_EQ(static_cast<float>(e["pos"][axis].get<double>()),
                static_cast<float>(a["pos"][axis].get<double>()))
          << name << " node " << i;
  }
}

TEST(LevelCommandTest, GeneratedLevelsMatchTheReferenceOutputs) {
  // Each name stands for a pair of files: NAME.json is the setup given to the tool and
  // NAME.out.json the level expected from it.
  for (const char* name : {"budget5_seed9", "default_seed5", "default_seed77", "edge3_seed8"}) {
    CliResult r = RunCli("level --setup '" + DataPath(std::string(name) + ".json") + "'");
    ASSERT_EQ(r.status, 0) << name;
    ExpectSameLevel(ReadJsonFile(DataPath(std::string(name) + ".out.json")), Json::parse(r.out), name);
  }
}

TEST(LevelCommandTest, OutputIsCompactWithKeysInOrder) {
  CliResult r = RunCli("level --setup '" + DataPath("budget5_seed9.json") + "'");
  ASSERT_EQ(r.status, 0);
  // Compared as text, since parsing would lose the key order and the spacing. rfind with position
  // 0 returns 0 only if the output begins with this text.
  EXPECT_EQ(
      r.out.rfind("{\"size\":[6,12],\"nodes\":[{\"cell\":[3,6],\"pos\":[0.0,0.0],\"template\":\"Basic\","
                  "\"owner\":\"Player\",\"shields\":0},",
                  0),
      0u)
      << r.out;
  EXPECT_NE(r.out.find("],\"edges\":[[0,1],"), std::string::npos);
  EXPECT_NE(r.out.find("],\"startNodes\":[0,5],\"unmixedRoots\":4}"), std::string::npos);
}

TEST(LevelCommandTest, BadInputFilesExitWithStatusOneAndUsageWithTwo) {
  std::string dir = ::testing::TempDir();
  auto write = [&](const char* name, const char* text) {
    std::string path = dir + "/" + name;
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the tool opens it.
    std::ofstream(path) << text;
    return path;
  };
  // The four fail at different stages: opening the file, parsing it, reading a field of the wrong
  // kind, and, for the last, accepting values that are well-formed JSON.
  const std::string files[] = {
      dir + "/missing-setup.json",
      write("bad-syntax.json", "{\"templates\": ["),
      write("bad-kind.json", "{\"sizeX\": \"wide\"}"),
      write(
          "bad-limits.json",
          "{\"templates\":[{\"name\":\"A\",\"weight\":1,\"maxShields\":3}],\"sizeX\":[2,3],\"sizeY\":[3,3],"
          "\"agents\":[{\"name\":\"P\",\"generateEnergy\":true},{\"name\":\"Q\",\"generateEnergy\":true}]}"),
  };
  for (const std::string& file : files) {
    // The command is piped here with standard error merged in, because the message is what the
    // test looks at.
    std::string command = "'" + std::string(KORVANE_CLI) + "' level --setup '" + file + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    int raw = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(raw), 1) << file;
    EXPECT_NE(out.find(file), std::string::npos) << out;
    // Exactly one newline: the message must be a single line, with no usage text after it.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  }
  EXPECT_EQ(RunCli("level").status, 2);
}

}  // namespace

namespace {

TEST(LevelCommandTest, NumberedLevelsComeFromTheCatalogueOrTheEndlessSetup) {
  CliResult first = RunCli("level --number 0");
  ASSERT_EQ(first.status, 0);
  Json handMade = Json::parse(first.out);
  // A catalogue level made by hand has no generator results, so these keys are present but null,
  // as is each checked node's cell. The generated level below has them filled in.
  EXPECT_TRUE(handMade["startNodes"].is_null());
  EXPECT_TRUE(handMade["unmixedRoots"].is_null());
  ASSERT_FALSE(handMade["nodes"].empty());
  EXPECT_TRUE(handMade["nodes"][0]["cell"].is_null());
  EXPECT_EQ(handMade["nodes"][0]["owner"], "Player");

  CliResult endless = RunCli("level --number 1000");
  ASSERT_EQ(endless.status, 0);
  Json generated = Json::parse(endless.out);
  EXPECT_TRUE(generated["size"].is_array());
  EXPECT_FALSE(generated["startNodes"].empty());
  EXPECT_TRUE(generated["nodes"][0]["cell"].is_array());
  // The number alone decides an endless level: asking again gives the same bytes, and the next
  // number gives a different level.
  EXPECT_EQ(RunCli("level --number 1000").out, endless.out);
  EXPECT_NE(RunCli("level --number 1001").out, endless.out);
}

}  // namespace

namespace {

// A catalogue entry written to a file builds the level its number builds, whatever the catalogue
// holds today (the entries are read from it here), both a template entry and a generator one.
TEST(LevelCommandTest, ABoardFileBuildsTheLevelOfTheEntryItHolds) {
  Json catalogue =
      ReadJsonFile(std::string(KORVANE_SOURCE_DIR) + "/assets/Resources/Settings/LevelSettings.json");
  const Json& entries = catalogue["LevelConfigs"];
  ASSERT_GE(entries.size(), 2u);
  // First, middle and last entry: with 10 entries these are 0, 5 and 9. The check above for two
  // entries keeps the first and last apart and the subtraction from wrapping round.
  std::size_t picks[] = {0, entries.size() / 2, entries.size() - 1};
  for (std::size_t i : picks) {
    std::string file = ::testing::TempDir() + "/board-" + std::to_string(i) + ".json";
    std::ofstream(file) << entries[i].dump();
    CliResult byFile = RunCli("level --board '" + file + "'");
    ASSERT_EQ(byFile.status, 0) << i;
    // The outputs are compared as text, so a board file must give the same level down to the key
    // order and number format.
    EXPECT_EQ(byFile.out, RunCli("level --number " + std::to_string(i)).out) << "entry " << i;
  }
  CliResult missing = RunCli("level --board '" + ::testing::TempDir() + "/no-such-board.json'");
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.out.empty());
  // A number and a board both name the level to build, so giving the two together is a usage
  // error, refused with status 2.
  EXPECT_EQ(RunCli("level --number 1 --board x.json").status, 2);
}

// The benchmark boards stay the boards their benchmarks were measured on.
TEST(LevelCommandTest, BenchmarkBoardsKeepTheirSize) {
  struct Case {
    const char* file;
    std::size_t nodes, edges;
  } cases[] = {{"big-28213.json", 38, 57}, {"endless-48.json", 48, 82}, {"endless-30.json", 21, 30}};
  for (const Case& c : cases) {
    CliResult r =
        RunCli(std::string("level --board '") + KORVANE_SOURCE_DIR + "/bench/boards/" + c.file + "'");
    ASSERT_EQ(r.status, 0) << c.file;
    Json level = Json::parse(r.out);
    // Start nodes are null on a hand-made level and empty() is true for null, so this also
    // requires the board to be a generated one.
    EXPECT_FALSE(level["startNodes"].empty()) << c.file;
    EXPECT_EQ(level["nodes"].size(), c.nodes) << c.file;
    EXPECT_EQ(level["edges"].size(), c.edges) << c.file;
  }
}

}  // namespace
