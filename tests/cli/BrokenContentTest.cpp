// The shipped content with one file broken the way a bad edit or a lost file breaks it: every tool
// that plays or prints the first level fails alike, status 1 and a last line naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../platform/FileText.h"
#include "RunCli.h"

namespace {

namespace fs = std::filesystem;

// Trailing newlines go first, so "a\nb\n" gives "b" and not the empty text after the last newline.
// Text without a newline comes back whole, because npos + 1 is 0; text of nothing but newlines
// gives an empty string.
std::string LastLine(const std::string& text) {
  std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
  return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

TEST(BrokenContentTest, LevelMatchAndRunFailAlikeNamingTheFile) {
  const fs::path shipped = fs::path(KORVANE_SOURCE_DIR) / "assets";
  const std::string firstLevel = "Levels/01-FirstDrag.json";
  struct Case {
    const char* what;
    std::string file;  // under the assets folder
    std::string text;  // empty: the file is removed
    std::string reason;
  } cases[] = {
      {"invalid JSON", firstLevel, R"({"Nodes": [)", firstLevel + ":1: syntax error"},
      {"missing file", firstLevel, "", firstLevel + ": not found"},
      {"unknown owner", firstLevel,
       [&] {
         std::string text = FileText(shipped / firstLevel);
         // 14 is the length of the text searched for, quotes, colon and space included, so the
         // owner is swapped whole and the file stays valid JSON.
         text.replace(text.find("\"Owner\": \"Red\""), 14, "\"Owner\": \"Nobody\"");
         return text;
       }(),
       firstLevel + ": Nodes[2].Owner: no agent is called 'Nobody'"},
      {"broken node kind", "Templates/Nodes/Node.json", R"({"Name": )",
       firstLevel + ": Nodes[0]: Node template Templates/Nodes/Node.json:1: syntax error"},
      {"broken catalogue", "Resources/Settings/LevelSettings.json", R"({"LevelConfigs": [)",
       "Resources/Settings/LevelSettings.json: FinalInfiniteGeneratorSetup: NodesSetup needs at least one "
       "entry"},
  };
  const fs::path root = fs::path(::testing::TempDir()) / "korvane-broken-content";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy: the last case's damage would otherwise remain, and
    // fs::copy without an overwrite option fails on files that exist. The run command's data
    // folder lies under the same root and goes too.
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(shipped, root / "assets", fs::copy_options::recursive);
    if (c.text.empty())
      fs::remove(root / "assets" / c.file);
    else
      std::ofstream(root / "assets" / c.file, std::ios::binary) << c.text;
    const std::string assets = "--assets '" + (root / "assets").string() + "' ";
    for (const std::string& command :
         {std::string("level --number 0"), std::string("match --level 0 --max-seconds 5"),
          "run --levels 1 --data-dir '" + (root / "data").string() + "'"}) {
      // The commands share the copied assets, so a failure needs both traces to tell which case
      // and which command it came from.
      SCOPED_TRACE(command);
      CliResult r = RunCommandLine(std::string("{ '") + KORVANE_CLI + "' " + assets + command + " 2>&1; }");
      EXPECT_EQ(r.status, 1) << r.out;
      std::string last = LastLine(r.out);
      // rfind from position 0 matches only at the start, so the last line must begin with the
      // tool's name. What follows it differs by command, so the reason is searched for separately.
      EXPECT_EQ(last.rfind("korvane-cli ", 0), 0u) << r.out;
      EXPECT_NE(last.find("level 0: " + c.reason), std::string::npos) << r.out;
    }
  }
  fs::remove_all(root);
}

}  // namespace
