/*
 * Writes small JSON templates into a temporary asset folder and checks how they become scene
 * objects or errors. A good packet template is loaded, instantiated twice and compared field by
 * field. A table of broken ones goes through the same loader, each expected to throw an AssetError
 * that names the file. The last test goes one level up, to the match content built from such
 * templates, where the same kind of fault must end in log lines and a false result instead of an
 * exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/TempAssets.h"
#include "game/MatchContent.h"
#include "graph/ContentTemplate.h"
#include "graph/EdgeRunnerSimple.h"
#include "graph/Node.h"
#include "graph/TemplateCache.h"
#include "platform/objects/Scene.h"
#include "platform/render/DiscRenderer.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {
namespace {

using Framework::AssetError;
using Framework::LogLevel;

// The particle field refers to the child object by its name, so the two must stay the same. The
// template is valid in itself: it serves as a working effect in one test and as a template of the
// wrong class in another.
constexpr const char* kEffect =
    R"({"Components": [{"$type": "RunnerDestroyEffect", "m_Particles": ["Sparks"]}],
        "Children": [{"Name": "Sparks", "Components": [{"$type": "ParticleSystem"}]}]})";

class ContentTemplateTest : public ::testing::Test {
 protected:
  // A destructor's body runs before the members are destroyed, so the scene is reset while the
  // temporary assets still exist.
  ~ContentTemplateTest() override { Framework::SceneManager::Reset(); }
  Framework::TempAssets assets;
};

TEST_F(ContentTemplateTest, AGoodTemplateIsCheckedOnceAndBuildsItsClassWithItsFields) {
  assets.Write("Templates/Effects/Pop.json", kEffect);
  assets.Write("Templates/Packets/Quick.json", R"({
    "Components": [{"$type": "EdgeRunnerSimple", "Speed": 5, "m_DestroyEffect": "Templates/Effects/Pop",
                    "m_AllShapes": ["Dot"], "m_ExtraEnergyTransform": "Dot"}],
    "Children": [{"Name": "Dot", "Components": [{"$type": "DiscRenderer", "Radius": 0.2}]}]})");
  TemplateRef<EdgeRunner> packets = LoadContentTemplate<EdgeRunner>("Templates/Packets/Quick");
  // The template is asked for as the base class EdgeRunner, yet its key must be that of the
  // concrete class named by "$type".
  EXPECT_EQ(packets.TemplateType(), Framework::KeyOf<EdgeRunnerSimple>()) << "the pool key is the class";
  // Loading has to check the template without leaving an object in the active scene, so the root
  // count is read before the first Instantiate.
  EXPECT_EQ(Framework::SceneManager::ActiveScene()->RootCount(), 0u) << "the check leaves nothing behind";

  // The cast holds only if the template's class is EdgeRunnerSimple, which the key comparison
  // above expects.
  auto* packet = static_cast<EdgeRunnerSimple*>(packets.Instantiate(nullptr));
  EXPECT_EQ(packet->Speed, 5);
  EXPECT_EQ(packet->m_DestroyEffect.TemplateType(), Framework::KeyOf<RunnerDestroyEffect>());
  ASSERT_EQ(packet->m_AllShapes.size(), 1u);
  // Both fields say "Dot" in the JSON, but one resolves to the component and the other to the
  // object that carries it, so the component's owner is compared.
  EXPECT_EQ(&packet->m_AllShapes[0]->GetSceneObject(), packet->m_ExtraEnergyTransform);
  // A second packet is its own copy.
  EXPECT_NE(static_cast<EdgeRunnerSimple*>(packets.Instantiate(nullptr))->m_AllShapes[0],
            packet->m_AllShapes[0]);
}

TEST_F(ContentTemplateTest, ABrokenTemplateIsAnErrorNamingItsFile) {
  // One row of the table: the file's text and the pieces its error message must contain. The
  // pieces are searched for separately, so their order and the wording between them are free.
  struct Case {
    const char* name;
    std::string text;  // of Templates/Broken/Template.json; none: the file is missing
    std::vector<std::string> fragments;
    bool nodeKind = false;  // loaded as a node kind, not as a packet
  };
  // Serves both as the path to write and as the text each message must begin with; the loader gets
  // the same path without the extension.
  const std::string file = "Templates/Broken/Template.json";
  const Case cases[] = {
      {"missing file", "", {file + ": not found"}},
      {"syntax error", R"({"Components": [{"$type": "EdgeRunnerSimple",)", {file + ":"}},
      {"field of the wrong kind",
       R"({"Components": [{"$type": "EdgeRunnerSimple", "Speed": "fast"}]})",
       {file + ": Components[0].Speed"}},
      {"unknown component type",
       R"({"Components": [{"$type": "EdgeRunnerSimpel"}]})",
       {file, "unknown component type 'EdgeRunnerSimpel'"}},
      {"missing effect template",
       R"({"Components": [{"$type": "EdgeRunnerSimple", "m_DestroyEffect": "Templates/Broken/Gone"}]})",
       {file + ": Components[0].m_DestroyEffect", "Templates/Broken/Gone.json: not found"}},
      {"effect template of another class",
       R"({"Components": [{"$type": "EdgeRunnerSimple", "m_EnergyTransferEffect": "Templates/Effects/Pop"}]})",
       {file + ": Components[0].m_EnergyTransferEffect", "Templates/Effects/Pop.json",
        "no RunnerEnergyTransferEffect component"}},
      {"part that is not there",
       R"({"Components": [{"$type": "EdgeRunnerSimple", "m_AllShapes": ["Core"]}]})",
       {file, "m_AllShapes[0]", "no object at 'Core'"}},
      {"root without a packet", R"({"Components": [{"$type": "Edge"}]})", {file, "no EdgeRunner component"}},
      {"type at the root", R"({"$type": "EdgeRunnerSimple", "Speed": 3})", {file, "\"$type\""}},
      {"node kind whose packets are an effect",
       R"({"Components": [{"$type": "NodeCharged", "EnergyTemplate": "Templates/Effects/Pop"}]})",
       {file + ": Components[0].EnergyTemplate", "Templates/Effects/Pop.json", "no EdgeRunner component"},
       true},
  };
  // This effect exists and is valid, so the cases that refer to it can fail only because its class
  // does not fit the field.
  assets.Write("Templates/Effects/Pop.json", kEffect);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case reuses one path, so a document kept from the case before is dropped first;
    // otherwise the new text might never be read.
    Framework::AssetDatabase::Unload("Templates/Broken/Template");
    // Removing a file that does not exist is no error, so this also works for the first case, when
    // nothing has been written yet.
    if (c.text.empty())
      std::filesystem::remove(assets.Path() / file);
    else
      assets.Write(file, c.text);
    try {
      if (c.nodeKind)
        LoadContentTemplate<Node>("Templates/Broken/Template");
      else
        LoadContentTemplate<EdgeRunner>("Templates/Broken/Template");
      // Reached only when the loader returns normally. An exception of another type is not caught
      // below and fails the whole test.
      ADD_FAILURE() << "no error";
    } catch (const AssetError& e) {
      std::string what = e.what();
      // Searching backwards from position 0 can match only at the start, so this is a test for a
      // prefix. Even when the fault lies in a nested file such as Gone.json, the message must open
      // with the outer template's path.
      EXPECT_EQ(what.rfind(file, 0), 0u) << what;
      for (const std::string& fragment : c.fragments)
        EXPECT_NE(what.find(fragment), std::string::npos) << what;
    }
  }
}

TEST_F(ContentTemplateTest, MatchContentWithABrokenPacketLogsItsFileAndBuildsNoPool) {
  // Speed is an array where a number is needed, so the fault sits in the packet, one reference
  // away from the cache template that names it.
  assets.Write("Templates/Packets/Energy.json",
               R"({"Components": [{"$type": "EdgeRunnerSimple", "Speed": [3]}]})");
  assets.Write("Templates/TemplateCache.json", R"({"Components": [{"$type": "TemplateCache",
    "m_CachedTemplatesSetup": [{"Template": "Templates/Packets/Energy", "InitCount": 4}]}]})");
  Framework::RecordingLogSink log;
  EXPECT_FALSE(BuildMatchContent(*Framework::SceneManager::ActiveScene()));
  // Both files must appear in the log: the cache template that was being built and the packet with
  // the faulty field.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Templates/TemplateCache.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Templates/Packets/Energy.json: Components[0].Speed"));
  EXPECT_EQ(TemplateCache::Instance, nullptr);
}

}  // namespace
}  // namespace Ostrel::Game
