/*
 * Checks how saved modules are loaded, migrated to newer versions and saved again, first with
 * small score modules and then with the real user data. A loader keeps a version number in V and
 * compressed JSON in D. Load builds the module of that version, fills it from the text and passes
 * it through the migrations up to the newest version. V and D change only on Save, so tests set
 * these two fields to imitate an older save and read them to see what was stored.
 */
#include "userdata/DataModuleLoader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/text/Log.h"
#include "profile/UserDataManager.h"
#include "userdata/DataManager.h"
#include "userdata/IDataMigration.h"
#include "userdata/ZipHelper.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;

namespace {

// Three versions of one module: v2 renames v1's field and has a migration, v3 forgot its own.
struct ScoreV1 final : DataModuleOf<ScoreV1> {
  // The default shows up after migration: a loader that was never saved gives a score of 5 * 10 =
  // 50.
  int Points = 5;
  template <class V>
  void VisitFields(V& v) {
    v("Points", Points);
  }
};
struct ScoreV2 final : DataModuleOf<ScoreV2>, IDataMigration {
  int Score = 0;
  int Bonus = 1;
  // The cast to a reference throws if the old module is not a ScoreV1, so this migrates from
  // version 1 only. Bonus is not touched and keeps its default of 1.
  void MigrateData(DataModule& oldData) override { Score = dynamic_cast<ScoreV1&>(oldData).Points * 10; }
  template <class V>
  void VisitFields(V& v) {
    v("Score", Score);
    v("Bonus", Bonus);
  }
};
struct ScoreV3 final : DataModuleOf<ScoreV3> {
  template <class V>
  void VisitFields(V&) {}
};

class ScoreLoader final : public DataModuleLoader {
 public:
  // Limits which versions exist. The null returned beyond it marks the end of the chain, so with 2
  // the loader stops at ScoreV2.
  int newest = 2;
  std::unique_ptr<DataModule> GetDataModule(int version) override {
    if (version == 1) return std::make_unique<ScoreV1>();
    if (version == 2 && newest >= 2) return std::make_unique<ScoreV2>();
    if (version == 3 && newest >= 3) return std::make_unique<ScoreV3>();
    return nullptr;
  }
};

TEST(DataModuleLoaderTest, MigratesOldVersionsAndSavesTheNewest) {
  ScoreLoader loader;
  loader.V = 1;
  loader.D = ZipHelper::Compress(R"({"Points":7})");
  auto* module = dynamic_cast<ScoreV2*>(loader.Load());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->Score, 70);
  EXPECT_EQ(module->Bonus, 1);
  EXPECT_EQ(loader.CurrentVersion(), 2);
  EXPECT_EQ(loader.V, 1);  // loading leaves the stored version alone
  loader.Save();
  EXPECT_EQ(loader.V, 2);
  EXPECT_EQ(ZipHelper::Decompress(loader.D), R"({"Score":70,"Bonus":1})");

  // Never saved: version 1 with its defaults, migrated.
  ScoreLoader fresh;
  EXPECT_EQ(dynamic_cast<ScoreV2&>(*fresh.Load()).Score, 50);
  EXPECT_EQ(fresh.V, 1);
}

TEST(DataModuleLoaderTest, UnknownVersionsAndMissingMigrationsFailWithTheirTexts) {
  ScoreLoader unknown;
  unknown.V = 9;
  unknown.D = ZipHelper::Compress("{}");
  try {
    unknown.Load();
    FAIL() << "loaded an unknown version";
  } catch (const DataModuleError& e) {
    EXPECT_STREQ(e.what(), "Missing DataModule for version 9");
  }

  ScoreLoader broken;
  // Version 3 now exists but ScoreV3 is no IDataMigration. The step from 1 to 2 works, and the one
  // from 2 to 3 has to fail.
  broken.newest = 3;
  try {
    broken.Load();
    FAIL() << "migrated to a module without a migration";
  } catch (const MissingMigrationError& e) {
    EXPECT_EQ(std::string(e.what()),
              "DataModule is missing migration! Every 2nd+ DataModule has to have it! (anonymous "
              "namespace)::ScoreV3");
  }
}

TEST(DataModuleLoaderTest, ModuleTextFillsOnlyItsKeysAndFloatsKeepTheirBits) {
  UserDataManager manager;
  manager.m_CommonUserDataLoader.V = 1;
  // An older build without LevelsData and FreeNodeChargeCount; a newer one's unknown key.
  manager.m_CommonUserDataLoader.D = ZipHelper::Compress(
      R"({"SessionCounter":4,"PlaySpeedPercent":150,"FutureField":[1,2],"AudioMuteAll":true})");
  manager.Load();
  CommonUserData* data = manager.Get<CommonUserData>();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->SessionCounter, 4);
  EXPECT_EQ(data->PlaySpeedPercent, 150);
  EXPECT_TRUE(data->AudioMuteAll);
  EXPECT_EQ(data->FreeNodeChargeCount, 2);
  EXPECT_TRUE(data->LevelsData.empty());

  // Random bit patterns of finite floats survive save and load exactly.
  std::mt19937 bits(12345);
  // Hard cases come first: values without an exact binary form, the smallest and the largest
  // finite float, and negative zero. The fixed seed makes the random rest the same in each run.
  std::vector<float> values = {0.1f, 1e-45f, 3.4028235e38f, -0.0f, 1.0f / 3.0f};
  while (values.size() < 300) {
    std::uint32_t raw = bits();
    float f;
    std::memcpy(&f, &raw, sizeof f);
    // Infinities and NaN are skipped because JSON has no numbers for them.
    if (std::isfinite(f)) values.push_back(f);
  }
  data->LevelsData.clear();
  for (std::size_t i = 0; i < values.size(); ++i) data->LevelsData.push_back({int(i), values[i], i % 2 == 0});
  // Entry 3 is negative zero. It equals plain zero in a comparison, so the sign bit is tested at
  // the end.
  data->TotalPlayTimeSeconds = values[3];
  manager.Save();

  UserDataManager reread;
  // Only the version and the text are handed over, so whatever the second manager holds has passed
  // through the stored form.
  reread.m_CommonUserDataLoader.V = manager.m_CommonUserDataLoader.V;
  reread.m_CommonUserDataLoader.D = manager.m_CommonUserDataLoader.D;
  reread.Load();
  CommonUserData* again = reread.Get<CommonUserData>();
  ASSERT_EQ(again->LevelsData.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Bytes are compared because == would accept a zero that had lost its sign.
    EXPECT_EQ(std::memcmp(&again->LevelsData[i].Difficulty, &values[i], sizeof(float)), 0) << values[i];
    EXPECT_EQ(again->LevelsData[i].SuperChargeStartNode, i % 2 == 0);
  }
  EXPECT_TRUE(std::signbit(again->TotalPlayTimeSeconds));
}

TEST(DataManagerTest, MissingModuleIsLoggedByItsQualifiedName) {
  UserDataManager manager;
  manager.Load();
  RecordingLogSink log;
  EXPECT_EQ(manager.Get<ScoreV1>(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing data of type: (anonymous namespace)::ScoreV1"));
  EXPECT_NE(manager.Get<CommonUserData>(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // Without a call to Load even a module the manager knows is missing, and it is reported in the
  // same way.
  UserDataManager notLoaded;
  RecordingLogSink exact;
  EXPECT_EQ(notLoaded.Get<CommonUserData>(), nullptr);
  ASSERT_EQ(exact.Lines().size(), 1u);
  EXPECT_EQ(exact.Lines()[0].text, "Missing data of type: Ostrel::Game::CommonUserData");
}

}  // namespace
