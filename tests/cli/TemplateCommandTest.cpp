/*
 * Writes small templates into a temporary assets folder and checks what the template command
 * prints for them, character for character, along with its exit status.
 */
#include <gtest/gtest.h>

#include "../platform/TempAssets.h"
#include "RunCli.h"

using namespace Ostrel::Framework;

namespace {

TEST(TemplateCommandTest, PrintsTheTreeAndDrawOrderOrTheTemplateError) {
  TempAssets assets;
  assets.Write("Templates/Node.json", R"({
    "Name": "Node",
    "Components": [{"$type": "DiscRenderer", "SortingOrder": 2}, {"$type": "WorldText", "Enabled": false}],
    "Children": [{"Name": "Glow", "Position": [0, 1.5], "Active": false},
                 {"Name": "Ring", "Components": [{"$type": "LineRenderer"}]}]
  })");
  assets.Write("Templates/Bad.json", R"({"Components": [{"$type": "DiscRenderer", "Radius": "big"}]})");
  std::string assetsFlag = "--assets '" + assets.Path().string() + "' ";

  CliResult ok = RunCli(assetsFlag + "template Templates/Node");
  EXPECT_EQ(ok.status, 0);
  // Ring is drawn before Node because its order 0 is below Node's 2, although the tree lists Node
  // first. Disabled WorldText shows in the tree but gets no draw order line.
  EXPECT_EQ(ok.out,
            "Node  (0, 0)  DiscRenderer, WorldText (disabled)\n"
            "  Glow  (0, 1.5)  inactive\n"
            "  Ring  (0, 0)  LineRenderer\n"
            "draw order:\n"
            "  1. Node/Ring  LineRenderer  layer 0 order 0\n"
            "  2. Node  DiscRenderer  layer 0 order 2\n");

  // Status 1 stands for a template that fails to load, here through a text where Radius needs a
  // number; 2 stands for a missing argument.
  EXPECT_EQ(RunCli(assetsFlag + "template Templates/Bad").status, 1);
  EXPECT_EQ(RunCli(assetsFlag + "template").status, 2);
}

}  // namespace
