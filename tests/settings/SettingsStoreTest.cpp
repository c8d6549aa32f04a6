/*
 * Loads a small settings tree from documents in a temporary folder and checks lookup, group
 * variants, identifiers, reloading and the handling of missing or broken documents. The store
 * types build their children in OnInitialize, under names that match the documents the fixture
 * writes in SetUp. Load goes through the global SettingsManagerBase, which returns the store
 * already loaded unless a reload is forced. Tests that need another state therefore change the
 * files or the registered store types first and load afterwards. Identifiers such as TuningID find
 * their collection through the same manager.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "SettingsFixture.h"
#include "platform/text/Log.h"
#include "settings/EnumSettingsCollection.h"
#include "settings/IntSettingsCollection.h"
#include "settings/SettingsID.h"
#include "settings/SettingsManagerBase.h"
#include "settings/StringSettingsCollection.h"

using namespace Ostrel::Framework;

namespace {

// The defaults 7 and "fresh" are not used by the fixture's documents, so seeing one of them proves
// that no document supplied the field.
class Tuning : public SettingsAsset {
  OSTREL_SETTINGS(Tuning, SettingsAsset)
  int Speed = 7;
  std::string Label = "fresh";
  template <class V>
  void VisitFields(V& v) {
    v("Speed", Speed);
    v("Label", Label);
  }
};

// A leaf that opts into the locator and builds a table when loaded.
class Lookup final : public SettingsAsset, public ISettingsObject, public ILocatorSettings {
  // The counter shows how often the object was initialised, which reveals a repeated load even
  // when the pointer is unchanged.
  OSTREL_SETTINGS(Lookup, SettingsAsset, ISettingsObject, ILocatorSettings)
  int Initialized = 0;
  void Initialize() override { ++Initialized; }
  template <class V>
  void VisitFields(V&) {}
};

class TuningList final : public StringSettingsCollection<Tuning> {
  OSTREL_SETTINGS(TuningList, StringSettingsCollection<Tuning>)
};

// The document lists its names as text, such as "3", while lookups use the number.
class TuningByLevel final : public IntSettingsCollection<Tuning> {
  OSTREL_SETTINGS(TuningByLevel, IntSettingsCollection<Tuning>)
};

enum class Mood { Calm, Angry };

}  // namespace

// This stands outside the unnamed namespace because a specialization must be declared in a
// namespace enclosing its template. It must also come before TuningByMood, whose base may use it.
template <>
struct Ostrel::Framework::EnumSettingsNames<Mood> {
  static std::vector<std::string> Names() { return {"Calm", "Angry"}; }
};

namespace {

class TuningByMood final : public EnumSettingsCollection<Mood, Tuning> {
  OSTREL_SETTINGS(TuningByMood, EnumSettingsCollection<Mood, Tuning>)
};

// The pointers stay null until OnInitialize has run. They are shortcuts to children that can also
// be reached by name through GetChild.
class TestStore final : public SettingsManagerBase {
  OSTREL_SETTINGS(TestStore, SettingsManagerBase)
  Tuning* Plain = nullptr;
  Tuning* Variant = nullptr;
  Lookup* Table = nullptr;
  TuningList* List = nullptr;
  TuningByLevel* Levels = nullptr;
  TuningByMood* Moods = nullptr;

 protected:
  // These names must agree with the root document and the paths in SetUp. They are also the child
  // list of a store that is created without a root document.
  void OnInitialize() override {
    Plain = ConstructSettings<Tuning>("Plain", true);
    Variant = ConstructSettings<Tuning>("Variant", true);
    Table = ConstructSettings<Lookup>("Table", true);
    List = ConstructSettings<TuningList>("List", true);
    Levels = ConstructSettings<TuningByLevel>("Levels", true);
    Moods = ConstructSettings<TuningByMood>("Moods", true);
  }
};

// The collection is asked for at each call and not stored, so after a reload an identifier looks
// into the new list.
class TuningID final : public SettingsID<Tuning> {
 public:
  using SettingsID<Tuning>::SettingsID;
  ISettingsCollection* GetCollection() const override { return SettingsManagerBase::Get<TuningList>(); }
};

// Has no collection, so it cannot resolve anything; it only serves as an identifier of another
// kind in comparisons.
class LookupID final : public SettingsID<Lookup> {
 public:
  using SettingsID<Lookup>::SettingsID;
  ISettingsCollection* GetCollection() const override { return nullptr; }
};

class SettingsStoreTest : public ::testing::Test {
 protected:
  // The documents hold deliberate gaps. "gone" is listed without a file, the levels are listed as
  // 3 then 1, Moods has a document for Angry only, and Plain leaves out its label. Variant is the
  // one child that also names group 2, for which a second document exists.
  void SetUp() override {
    Files.Write("SettingsManager", R"({
      "m_SettingsNames": ["Plain", "Variant", "Table", "List", "Levels", "Moods"],
      "m_SettingsDataIds": [
        {"NameId": "Plain", "SettingGroups": [0]},
        {"NameId": "Variant", "SettingGroups": [0, 2]},
        {"NameId": "Table", "SettingGroups": [0]},
        {"NameId": "List", "SettingGroups": [0]},
        {"NameId": "Levels", "SettingGroups": [0]},
        {"NameId": "Moods", "SettingGroups": [0]}
      ]})");
    Files.Write("Settings/Plain", R"({"Speed": 1})");
    Files.Write("Settings/Variant", R"({"Speed": 2, "Label": "base"})");
    Files.Write("Settings/Variant-2", R"({"Speed": 22, "Label": "second"})");
    Files.Write("Settings/List", R"({"m_SettingsNames": ["a", "b", "gone"]})");
    Files.Write("Settings/List/a", R"({"Speed": 10})");
    Files.Write("Settings/List/b", R"({"Speed": 11})");
    Files.Write("Settings/Levels", R"({"m_SettingsNames": ["3", "1"]})");
    Files.Write("Settings/Levels/3", R"({"Speed": 30})");
    Files.Write("Settings/Levels/1", R"({"Speed": 31})");
    Files.Write("Settings/Moods", R"({"m_SettingsNames": ["Angry"]})");
    Files.Write("Settings/Moods/Angry", R"({"Label": "grr"})");
  }

  // Gives null both when nothing was loaded and when the loaded store is of another type, so
  // callers check the result before using it.
  static TestStore* Load(int group = 0, bool force = false) {
    return dynamic_cast<TestStore*>(SettingsManagerBase::LoadSetting(group, force));
  }

  // The folder comes first, so it exists before the store type is registered. Destruction runs the
  // other way: the type is unregistered, then the settings are unloaded and the folder removed.
  TempResources Files;
  StoreTypeRegistration<TestStore> Registration;
};

TEST_F(SettingsStoreTest, LoadsTheTreeOnceAndFindsObjectsByType) {
  TestStore* store = Load();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Name(), "SettingsManager");
  EXPECT_EQ(store->Plain->Speed, 1);
  EXPECT_EQ(store->Plain->Label, "fresh");  // missing keys keep the defaults
  EXPECT_EQ(store->Table->Initialized, 1);
  EXPECT_EQ(store->SettingsGroups.m_SettingGroups, std::vector<int>{0});

  EXPECT_EQ(Load(), store);
  EXPECT_EQ(store->Table->Initialized, 1);  // not loaded again

  // The locator holds the collections and the leaves that opt in, under every key they declare.
  EXPECT_EQ(SettingsManagerBase::Get<TuningList>(), store->List);
  EXPECT_EQ(SettingsManagerBase::Get<Lookup>(), store->Table);
  EXPECT_EQ(SettingsManagerBase::Get<ISettingsObject>(), store->Table);
  EXPECT_TRUE(SettingsManagerBase::Has<ISettingsCollection>());
  EXPECT_FALSE(SettingsManagerBase::Has<Tuning>());  // plain leaves stay out
  TuningByLevel* levels = nullptr;
  SettingsManagerBase::Get(levels);
  EXPECT_EQ(levels, store->Levels);
}

TEST_F(SettingsStoreTest, GroupVariantsLoadFromSuffixedNamesAndKeepTheirPlainKey) {
  struct Case {
    int group;
    bool variantFilePresent;
    int speed;
    std::string label, name;
  };
  const Case cases[] = {
      {0, true, 2, "base", "Variant"},
      {2, true, 22, "second", "Variant-2"},
      {3, true, 2, "base", "Variant"},     // not listed for group 3: the plain asset
      {2, false, 2, "base", "Variant-2"},  // variant missing: a copy of the base asset
  };
  // The last case deletes the variant's file and nothing restores it, so a case that needs the
  // file has to come earlier. The load is forced because the store of the previous group would
  // otherwise be returned.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " group " + std::to_string(c.group));
    if (!c.variantFilePresent) Files.Remove("Settings/Variant-2");
    TestStore* store = Load(c.group, true);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Variant->Speed, c.speed);
    EXPECT_EQ(store->Variant->Label, c.label);
    EXPECT_EQ(store->Variant->Name(), c.name);
    EXPECT_EQ(store->GetChild("Variant"), store->Variant);
    EXPECT_EQ(store->Plain->Speed, 1);
    if (!c.variantFilePresent) {
      // The clone is its own object: the base asset stays as it was authored.
      auto* base =
          dynamic_cast<Tuning*>(SettingsResources::Load("Settings/Variant", SettingsTypeOf<Tuning>()));
      ASSERT_NE(base, nullptr);
      EXPECT_NE(base, store->Variant);
      EXPECT_EQ(base->Name(), "Variant");
    }
  }
}

TEST_F(SettingsStoreTest, ChildrenByNameIndexAndKey) {
  // The sink is in place before loading, so the count of zero also covers the load itself: the
  // listed but absent "gone" must not be reported there either.
  RecordingLogSink log;
  TestStore* store = Load();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  TuningList& list = *store->List;
  EXPECT_EQ(list.GetChildren(), (std::vector<std::string>{"a", "b", "gone"}));
  EXPECT_EQ(list.GetChildCount(), 3);
  EXPECT_EQ(list.GetChild("b")->Speed, 11);
  EXPECT_EQ(list[0], list.GetChild("a"));
  EXPECT_EQ(list.GetChild("gone"), nullptr);  // known child without an asset: no message
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(list.GetChild("nobody"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing settings child: nobody in TuningList"));
  // Three names are listed, counting "gone", so the valid indexes are 0 to 2. Unlike an unknown
  // name, an index past the end throws.
  EXPECT_THROW(list[3], std::out_of_range);

  TuningByLevel& levels = *store->Levels;
  // The keys keep the order of the document and are not sorted.
  EXPECT_EQ(levels.GetChildrenInt(), (std::vector<int>{3, 1}));
  EXPECT_EQ(levels.GetChild(1)->Speed, 31);
  EXPECT_EQ(levels.GetChild(5), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing settings child: 5 in TuningByLevel"));
  // A number that is not listed is logged and gives null, but text that is no number cannot be a
  // key at all and throws.
  EXPECT_THROW(levels.GetChild("three"), std::invalid_argument);

  TuningByMood& moods = *store->Moods;
  // The names come from the enum and not from the document, so Calm is named here although its
  // lookup below gives null.
  EXPECT_EQ(moods.GetNames(), (std::vector<std::string>{"Calm", "Angry"}));
  EXPECT_EQ(moods[Mood::Angry]->Label, "grr");
  EXPECT_EQ(moods[Mood::Calm], nullptr);

  // Merging keeps what is there and adds what is new.
  SettingsMap<std::string> extra{{"a", nullptr}, {"c", store->Plain}};
  // "a" exists already, so the null offered for it is ignored and its speed stays 10; "c" is new
  // and is added.
  list.SetSettings(extra);
  EXPECT_EQ(list.GetChild("a")->Speed, 10);
  EXPECT_EQ(list.GetChild("c"), store->Plain);
}

TEST_F(SettingsStoreTest, IdentifiersResolveLazilyAndCompareByText) {
  RecordingLogSink log;
  TestStore* store = Load();
  ASSERT_NE(store, nullptr);
  // Later checks compare with this count, so they do not depend on how many references loading
  // itself leaves.
  std::size_t registered = store->SettingReferenceCount();

  TuningID empty;
  EXPECT_EQ(empty.GetSettings(), nullptr);
  EXPECT_EQ(store->SettingReferenceCount(), registered);  // an empty identifier is not registered
  EXPECT_EQ(log.Lines().size(), 0u);

  TuningID a("a");
  EXPECT_EQ(a.GetSettings(), store->List->GetChild("a"));
  EXPECT_EQ(a.GetSettings(), a.GetSettings());
  // Three reads of the same identifier add one reference, not three.
  EXPECT_EQ(store->SettingReferenceCount(), registered + 1);

  TuningID unknown("nobody");
  EXPECT_EQ(unknown.GetSettings(), nullptr);
  EXPECT_EQ(unknown.GetSettings(), nullptr);  // a failed resolution is tried again on each read
  EXPECT_EQ(log.Count(LogLevel::Error), 2);

  TuningID sameA("a"), b("b");
  EXPECT_TRUE(a == sameA);
  EXPECT_TRUE(a.Equals(&sameA));
  EXPECT_FALSE(a.Equals(&b));
  // The cast gives the null pointer a type, which selects the overload for identifiers of the same
  // kind.
  EXPECT_FALSE(a.Equals(static_cast<const TuningID*>(nullptr)));
  // Equal identifiers must have equal hashes, or the map below would not find the entry of a under
  // sameA.
  EXPECT_EQ(a.GetHashCode(), sameA.GetHashCode());
  std::unordered_map<TuningID, int, SettingsIDHash> byName{{a, 1}};
  EXPECT_EQ(byName.count(sameA), 1u);
  EXPECT_EQ(byName.count(b), 0u);

  // Against objects of another kind only identity counts.
  LookupID otherA("a");
  EXPECT_FALSE(a.Equals(static_cast<const SettingsIDBase*>(&otherA)));
  EXPECT_TRUE(a.Equals(static_cast<const SettingsIDBase*>(&a)));
}

TEST_F(SettingsStoreTest, ForcedReloadReResolvesLiveIdentifiersAndForgetsDeadOnes) {
  TestStore* first = Load();
  ASSERT_NE(first, nullptr);
  TuningID a("a");
  ASSERT_NE(a.GetSettings(), nullptr);
  // Copied after a has resolved, so it could carry a pointer into the first store. The check after
  // the reload shows that it does not keep one.
  TuningID copy = a;
  {
    TuningID shortLived("b");
    ASSERT_NE(shortLived.GetSettings(), nullptr);
    // Three identifiers are alive here but the count is 2: the copy adds no reference of its own.
    EXPECT_EQ(first->SettingReferenceCount(), 2u);
  }
  // By now shortLived is destroyed. Clearing the caches drops its entry, and one reference is
  // left.
  first->InvalidateSettingIdsCaches();
  EXPECT_EQ(first->SettingReferenceCount(), 1u);

  // The new value must be written before the forced load; 99 then proves that the document was
  // read again and not taken from a cache.
  Files.Write("Settings/List/a", R"({"Speed": 99})");
  TestStore* second = Load(0, true);
  ASSERT_NE(second, nullptr);
  Tuning* reloaded = second->List->GetChild("a");
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->Speed, 99);
  EXPECT_EQ(a.GetSettings(), reloaded);
  EXPECT_EQ(copy.GetSettings(), reloaded);
  EXPECT_EQ(SettingsManagerBase::Get<TuningList>(), second->List);
}

TEST_F(SettingsStoreTest, MissingRootCreatesTheDefaultStore) {
  Files.Remove("SettingsManager");
  RecordingLogSink log;
  TestStore* store = Load();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SettingsManager asset doesn't exist! Creating new!"));
  EXPECT_EQ(store->Name(), "SettingsManager");
  // Children come from their documents where present and fresh where not.
  EXPECT_EQ(store->Plain->Speed, 1);
  // With the root document gone, this list can only come from the ConstructSettings calls, in
  // their order.
  EXPECT_EQ(store->GetChildren(),
            (std::vector<std::string>{"Plain", "Variant", "Table", "List", "Levels", "Moods"}));

  // Now the child documents are gone too, so Plain falls back to its default speed and the list is
  // empty.
  std::filesystem::remove_all(Files.Path() / "Resources");
  store = Load(0, true);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Plain->Speed, 7);
  EXPECT_EQ(store->List->GetChildCount(), 0);
}

TEST_F(SettingsStoreTest, WithoutExactlyOneStoreTypeNothingLoads) {
  Files.Remove("SettingsManager");
  // The fixture's registration unregisters this type again when the test ends, so
  // UnregisterStoreType has to accept a type that is no longer registered.
  SettingsManagerBase::UnregisterStoreType(SettingsTypeOf<TestStore>());
  RecordingLogSink log;
  EXPECT_EQ(SettingsManagerBase::LoadSetting(0, false), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SettingsManager asset doesn't exist! Creating new!"));
  EXPECT_TRUE(log.Contains(
      LogLevel::Error, "SettingsManagerBase has none or more game implementations! This is not supported!"));
  EXPECT_EQ(SettingsManagerBase::Instance(), nullptr);
}

TEST_F(SettingsStoreTest, BrokenDocumentIsReportedWithFileAndLineAndKeepsDefaults) {
  Files.Write("Settings/Plain", "{\n  \"Speed\": 1,\n  \"Label\" \"no colon\"\n}");
  // This one parses, but its value has the wrong type. The field keeps its default and the message
  // names both the file and the field.
  Files.Write("Settings/List/b", R"({"Speed": "fast"})");
  RecordingLogSink log;
  TestStore* store = Load();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Plain->Speed, 7);
  EXPECT_EQ(store->Plain->Name(), "Plain");
  EXPECT_EQ(store->List->GetChild("b")->Speed, 7);
  EXPECT_EQ(store->List->GetChild("a")->Speed, 10);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Resources/Settings/Plain.json:3:"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Resources/Settings/List/b.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Speed"));
}

// Its children are collections themselves while it claims to be a single asset, the combination
// that loading must refuse.
class FolderList final : public StringSettingsCollection<TuningList> {
  OSTREL_SETTINGS(FolderList, StringSettingsCollection<TuningList>)
  bool AsSingleAsset() const override { return true; }
};

class FolderStore final : public SettingsManagerBase {
  OSTREL_SETTINGS(FolderStore, SettingsManagerBase)
 protected:
  void OnInitialize() override { ConstructSettings<FolderList>("Folder", true); }
};

TEST_F(SettingsStoreTest, SubCollectionOfSingleAssetCollectionIsAnError) {
  Files.Remove("SettingsManager");
  Files.Write("Settings/Folder/inner", "{}");
  // FolderStore has to be the only registered store type, because a store is created only when
  // there is exactly one.
  SettingsManagerBase::UnregisterStoreType(SettingsTypeOf<TestStore>());
  StoreTypeRegistration<FolderStore> folderStore;
  RecordingLogSink log;
  // The text is compared as well as the type, hence the try block. The failure inside it is
  // reached only if loading returns normally.
  try {
    SettingsManagerBase::LoadSetting(0, false);
    ADD_FAILURE() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(),
                 "SingleAssetCollection can't have sub collections!!! Set AsSingleAsset on Folder collection "
                 "to false!!!");
  }
}

}  // namespace
