/*
 * Checks how assets get from a path to a typed object: JSON records, files of other kinds and
 * assets built in code, loaded at once or over a frame. Small record types list their fields in
 * VisitFields, and the registry maps the "$type" of a document to one of them. Most tests write
 * documents into a TempAssets folder first and load them by path. The later parts cover reference
 * counting, the choice of the root folder, and creating and cloning records through the registry.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "TempAssets.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/objects/RecordRegistry.h"
#include "platform/tasks/Task.h"
#include "platform/text/Log.h"

using namespace Ostrel::Framework;

namespace {

// A plain struct can be a nested record as long as VisitFields names its keys. The initial values
// are what a missing key leaves in place.
struct Range {
  float Min = 0, Max = 1;
  template <class V>
  void VisitFields(V& v) {
    v("Min", Min);
    v("Max", Max);
  }
};

class SpeedSettings : public DataAsset {
  OSTREL_KEYS(SpeedSettings, DataAsset)

 public:
  int Steps = 3;
  float Factor = 1.5f;
  std::string Label = "speed";
  std::vector<Range> Ranges;
  template <class V>
  void VisitFields(V& v) {
    v("Steps", Steps);
    v("Factor", Factor);
    v("Label", Label);
    v("Ranges", Ranges);
  }
};

class FastSettings final : public SpeedSettings {
  OSTREL_KEYS(FastSettings, SpeedSettings)

 public:
  bool Turbo = false;
  template <class V>
  void VisitFields(V& v) {
    // The base fields have to be visited here too, otherwise Steps, Factor, Label and Ranges would
    // be neither read nor written for this type.
    SpeedSettings::VisitFields(v);
    v("Turbo", Turbo);
  }
};

// Abstract and left out of RegisterTypes, so it can be asked for but never created itself.
class StoreBase : public DataAsset {
  OSTREL_KEYS(StoreBase, DataAsset)

 public:
  virtual int Kind() const = 0;
};

class GameStore final : public StoreBase {
  OSTREL_KEYS(GameStore, StoreBase)

 public:
  int Version = 1;
  int Kind() const override { return 7; }
  template <class V>
  void VisitFields(V& v) {
    v("Version", Version);
  }
};

// The registry outlives a single test. Registering the same type under the same name again is
// accepted, so any test may call this.
void RegisterTypes() {
  RecordRegistry::Register<SpeedSettings>("SpeedSettings");
  RecordRegistry::Register<FastSettings>("FastSettings");
  RecordRegistry::Register<GameStore>("GameStore");
}

TEST(AssetDatabaseTest, JsonRecordsKeepDefaultsForMissingKeysAndIgnoreUnknownOnes) {
  TempAssets assets;
  // The first range gives only Max and keeps Min at 0, while the empty one keeps both defaults.
  // The document has no "$type", so the requested type decides what is created.
  assets.Write("Resources/Settings/Speed.json",
               R"({"Factor": 2.25, "Unknown": {"deep": [1, 2]}, "Ranges": [{"Max": 4}, {}]})");
  auto* speed = AssetDatabase::Load<SpeedSettings>("Resources/Settings/Speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->Name(), "Speed");
  EXPECT_EQ(speed->Steps, 3);
  EXPECT_EQ(speed->Factor, 2.25f);
  EXPECT_EQ(speed->Label, "speed");
  ASSERT_EQ(speed->Ranges.size(), 2u);
  EXPECT_EQ(speed->Ranges[0].Min, 0);
  EXPECT_EQ(speed->Ranges[0].Max, 4);
  EXPECT_EQ(speed->Ranges[1].Max, 1);
  // Cached: the same object for the same path, with or without the extension.
  EXPECT_EQ(AssetDatabase::Load<SpeedSettings>("Resources/Settings/Speed.json"), speed);
  // Not the expected type: nothing, and the cached asset is untouched.
  EXPECT_EQ(AssetDatabase::Load<FastSettings>("Resources/Settings/Speed"), nullptr);
  // Missing: nothing, silently (callers decide whether that is an error).
  RecordingLogSink log;
  // The sink is created just before this call, so it holds lines from this load only.
  EXPECT_EQ(AssetDatabase::Load<SpeedSettings>("Resources/Settings/Missing"), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(AssetDatabaseTest, DocumentTypeNamesTheRecordAndLoadAllFiltersByType) {
  RegisterTypes();
  TempAssets assets;
  assets.Write("Store.json", R"({"$type": "GameStore", "Version": 4})");
  assets.Write("Agents/b/Fast.json", R"({"$type": "FastSettings", "Turbo": true, "Steps": 9})");
  assets.Write("Agents/a.json", R"({"Steps": 5})");
  assets.Write("Agents/c.json", R"({"$type": "GameStore"})");
  assets.Write("Agents/notes.txt", "not a document");

  auto* store = AssetDatabase::Load<StoreBase>("Store");  // abstract: only "$type" can say what to make
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Kind(), 7);
  EXPECT_EQ(static_cast<GameStore*>(store)->Version, 4);

  // Two of the four files qualify. c.json is of another type and notes.txt is no document, while
  // a.json has no "$type" and is read as the requested type. Fast.json shows that subfolders are
  // searched.
  auto all = AssetDatabase::LoadAll<SpeedSettings>("Agents");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->Name(), "a");
  EXPECT_EQ(all[0]->Steps, 5);
  auto* fast = dynamic_cast<FastSettings*>(all[1]);
  ASSERT_NE(fast, nullptr);
  EXPECT_TRUE(fast->Turbo);
  EXPECT_EQ(fast->Steps, 9);
  // The document leaves Factor out, so the default of the base class remains.
  EXPECT_EQ(fast->Factor, 1.5f);
}

TEST(AssetDatabaseTest, BadDocumentsAreLoggedWithFileLineAndReason) {
  RegisterTypes();
  TempAssets assets;
  // The value is missing on the third line of the text, which is the line the message must name.
  assets.Write("Levels/Broken.json", "{\n  \"Steps\": 2,\n  \"Factor\": ,\n}\n");
  assets.Write("Levels/WrongKind.json", R"({"Ranges": [{"Min": "low"}]})");
  assets.Write("Levels/Unknown.json", R"({"$type": "NoSuchType"})");
  // The last two rows are refused for the path itself. They must log an error, unlike a path that
  // is merely missing, which stays silent.
  struct Case {
    const char* path;
    const char* fragment;
  } cases[] = {
      {"Levels/Broken", "Levels/Broken.json:3: syntax error"},
      {"Levels/WrongKind", "Levels/WrongKind.json: Ranges[0].Min: expected a number, found string"},
      {"Levels/Unknown", "Levels/Unknown.json: $type: unknown record type \"NoSuchType\""},
      {"../outside", "leads out of the assets folder"},
      {"/etc/passwd", "must be relative"},
  };
  for (const Case& c : cases) {
    // A new sink for each case keeps the count of exactly one error meaningful.
    RecordingLogSink log;
    EXPECT_EQ(AssetDatabase::Load<SpeedSettings>(c.path), nullptr) << c.path;
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.path;
    EXPECT_NE(log.Lines()[0].text.find(c.fragment), std::string::npos) << log.Lines()[0].text;
  }
  // The throwing forms say the same.
  try {
    AssetDatabase::ReadDocument("Levels/Broken");
    ADD_FAILURE() << "no error";
  } catch (const AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("Levels/Broken.json:3: syntax error"), std::string::npos)
        << e.what();
  }
  Range range;
  // A missing document makes this form throw, where Load just returns null.
  EXPECT_THROW(AssetDatabase::ReadRecord("Levels/Missing", range), AssetError);
}

// The coroutine keeps references to out and frame and writes to them after it resumes, so the
// caller's variables have to outlive the load. The handle is passed by value and lives in the
// coroutine itself.
Task<> AwaitLoad(AssetLoad<SpeedSettings> load, SpeedSettings*& out, long& frame) {
  out = co_await load.ToTask();
  frame = Time::FrameCount();
}

TEST(AssetDatabaseTest, AsyncLoadsRunIntoTheNextFrameAndHoldAReferenceUntilReleased) {
  TempAssets assets;
  // Resetting the clock makes the next frame number 1, which resumedIn is compared with.
  Time::Reset();
  assets.Write("A.json", R"({"Steps": 1})");
  auto first = AssetDatabase::LoadAsync<SpeedSettings>("A");
  auto second = AssetDatabase::LoadAsync<SpeedSettings>("A");
  SpeedSettings* awaited = nullptr;
  long resumedIn = -1;
  AwaitLoad(first, awaited, resumedIn).Forget();
  EXPECT_EQ(first.Status(), AssetStatus::Running);
  EXPECT_EQ(first.Result(), nullptr);
  FrameLoop::Frame(0.02f);
  ASSERT_EQ(first.Status(), AssetStatus::Succeeded);
  ASSERT_NE(first.Result(), nullptr);
  EXPECT_EQ(first.Result()->Steps, 1);
  // Two requests for one path share one asset, but each holds its own reference.
  EXPECT_EQ(first.Result(), second.Result());
  EXPECT_EQ(awaited, first.Result());
  EXPECT_EQ(resumedIn, 1);
  // Turns false once the asset is destroyed, which makes the moment of the last release visible.
  ObjectRef<SpeedSettings> ref(first.Result());

  first.Release();
  first.Release();  // twice is harmless and does not take the other reference
  EXPECT_EQ(first.Result(), nullptr);
  EXPECT_TRUE(ref);
  second.Release();
  // Only the second handle's release brings the count to zero and unloads the asset.
  EXPECT_FALSE(ref);
  EXPECT_FALSE(AssetDatabase::IsLoaded("A"));

  // Released while running: the load ends without keeping the asset.
  auto dropped = AssetDatabase::LoadAsync<SpeedSettings>("A");
  dropped.Release();
  FrameLoop::Frame(0.02f);
  EXPECT_EQ(dropped.Status(), AssetStatus::Failed);
  EXPECT_FALSE(AssetDatabase::IsLoaded("A"));

  // A synchronous load keeps the asset after the asynchronous references are gone.
  auto held = AssetDatabase::LoadAsync<SpeedSettings>("A");
  FrameLoop::Frame(0.02f);
  // This load adds a hold that no handle can release, so the asset survives held.Release().
  auto* kept = AssetDatabase::Load<SpeedSettings>("A");
  held.Release();
  EXPECT_TRUE(AssetDatabase::IsLoaded("A"));
  EXPECT_EQ(AssetDatabase::Load<SpeedSettings>("A"), kept);

  auto missing = AssetDatabase::LoadAsync<SpeedSettings>("Nothing");
  auto wrongType = AssetDatabase::LoadAsync<FastSettings>("A");
  // Starts as a valid pointer so that the null found later proves that the awaiting task resumed
  // and wrote the failed result.
  SpeedSettings* none = kept;
  AwaitLoad(missing, none, resumedIn).Forget();
  FrameLoop::Frame(0.02f);
  EXPECT_EQ(missing.Status(), AssetStatus::Failed);
  EXPECT_EQ(missing.Error(), "Nothing.json: not found");
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(wrongType.Status(), AssetStatus::Failed);
  EXPECT_EQ(wrongType.Result(), nullptr);
  // A request for the wrong type fails without unloading the asset that is already there.
  EXPECT_TRUE(AssetDatabase::IsLoaded("A"));
}

TEST(AssetDatabaseTest, BuiltAssetsAndOtherKindsLoadThroughTheSamePaths) {
  TempAssets assets;
  struct Clip final : Object {
    std::string bytes;
  };
  AssetDatabase::RegisterKind<Clip>({".ogg", ".wav"}, [](const std::filesystem::path& file) {
    auto clip = std::make_unique<Clip>();
    // Stores the extension to show that the path without one was resolved to the .wav file.
    clip->bytes = file.extension().string();
    return clip;
  });
  AssetDatabase::RegisterBuilt("Screens/Menu", [] {
    auto settings = std::make_unique<SpeedSettings>();
    settings->Steps = 42;
    return settings;
  });
  assets.Write("Audio/Click.wav", "RIFF");
  assets.Write("Screens/Menu.json", R"({"Steps": 1})");  // code wins over a file of the same path

  auto* clip = AssetDatabase::Load<Clip>("Audio/Click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->bytes, ".wav");
  auto* menu = AssetDatabase::Load<SpeedSettings>("Screens/Menu");
  ASSERT_NE(menu, nullptr);
  // 42 comes from the builder, while the file of the same path would have given 1.
  EXPECT_EQ(menu->Steps, 42);
  EXPECT_EQ(menu->Name(), "Menu");
}

TEST(AssetDatabaseTest, RootComesFromTheFlagOrTheEnvironment) {
  // Clears a root set earlier so that the environment variable is consulted.
  AssetDatabase::SetRoot({});
  unsetenv("KORVANE_ASSETS");
  setenv("KORVANE_ASSETS", "/tmp/korvane-env-assets", 1);
  EXPECT_EQ(AssetDatabase::Root(), "/tmp/korvane-env-assets");

  char a0[] = "korvane", a1[] = "--assets", a2[] = "/tmp/flag-assets", a3[] = "--other";
  char* argv[] = {a0, a1, a2, a3, nullptr};
  int argc = 4;
  EXPECT_TRUE(AssetDatabase::ApplyCommandLine(argc, argv));
  // The flag and its value are taken out of the arguments, so four become two and "--other" moves
  // up to index 1.
  EXPECT_EQ(argc, 2);
  EXPECT_STREQ(argv[1], "--other");
  // The environment variable is still set here, so the flag takes precedence.
  EXPECT_EQ(AssetDatabase::Root(), "/tmp/flag-assets");
  AssetDatabase::SetRoot({});
  unsetenv("KORVANE_ASSETS");
}

TEST(RecordRegistryTest, FreshInstancesClonesAndDerivedTypes) {
  RegisterTypes();
  auto fresh = RecordRegistry::Create("FastSettings");
  ASSERT_NE(fresh, nullptr);
  auto* fast = dynamic_cast<FastSettings*>(fresh.get());
  ASSERT_NE(fast, nullptr);
  EXPECT_EQ(fast->Steps, 3);
  EXPECT_FALSE(fast->Turbo);
  EXPECT_EQ(RecordRegistry::Create("Nope"), nullptr);

  fast->SetName("Fast-2");
  fast->Turbo = true;
  fast->Steps = 8;
  fast->Ranges = {{2, 3}};
  // The argument is passed as the base type, so Clone has to find the real type itself; a copy
  // made from the base alone would lose Turbo.
  std::unique_ptr<DataAsset> copy = RecordRegistry::Clone(static_cast<const DataAsset&>(*fast));
  auto* fastCopy = dynamic_cast<FastSettings*>(copy.get());
  ASSERT_NE(fastCopy, nullptr);
  EXPECT_EQ(fastCopy->Name(), "Fast-2");
  EXPECT_TRUE(fastCopy->Turbo);
  EXPECT_EQ(fastCopy->Steps, 8);
  ASSERT_EQ(fastCopy->Ranges.size(), 1u);
  fast->Ranges[0].Min = 99;  // the copy is independent
  EXPECT_EQ(fastCopy->Ranges[0].Min, 2);

  std::vector<std::string> stores, speeds;
  for (auto* t : RecordRegistry::TypesDerivedFrom<StoreBase>()) stores.push_back(t->Name);
  for (auto* t : RecordRegistry::TypesDerivedFrom<SpeedSettings>()) speeds.push_back(t->Name);
  // StoreBase was never registered and is therefore absent, whereas SpeedSettings is registered
  // and counts among its own derived types.
  EXPECT_EQ(stores, std::vector<std::string>{"GameStore"});
  EXPECT_EQ(speeds, (std::vector<std::string>{"SpeedSettings", "FastSettings"}));

  EXPECT_NO_THROW(RecordRegistry::Register<GameStore>("GameStore"));
  // The name already belongs to another type, and replacing it would change what existing
  // documents create.
  EXPECT_THROW(RecordRegistry::Register<SpeedSettings>("GameStore"), std::logic_error);
}

}  // namespace
