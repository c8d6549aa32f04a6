/*
 * Exercises the player profile from start to save on real files: defaults, counted changes,
 * recovery from damaged or missing files, and failed saves. Tests change the data of one User,
 * save it, then start another User to see what truly reached the disk. A save keeps the earlier
 * profile file as the previous copy, and a start falls back to that copy when the profile cannot
 * be used. Unreadable files are set aside under new names. Session counters, which live only in
 * memory, are checked at the end.
 */
#include "profile/User.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../platform/TempDataFolder.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/storage/Base64.h"
#include "platform/text/Log.h"
#include "userdata/LocalStorage.h"
#include "userdata/ZipHelper.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;
namespace fs = std::filesystem;

namespace {

// The test framework builds a new fixture for each test, so each one begins with its own data
// folder.
class UserTest : public ::testing::Test {
 protected:
  // Scenes are held statically by SceneManager, so without the reset the scene and the User object
  // made by one test would still be there in the next.
  void TearDown() override { SceneManager::Reset(); }

  fs::path Storage() const { return m_Folder.Path() / "LocalStorage"; }
  fs::path ProfileFile() const { return Storage() / "SandboxUserDataModules.dat"; }
  fs::path PreviousFile() const { return Storage() / "SandboxUserDataModules.previous.dat"; }
  // A file that cannot be opened reads as an empty string. Binary mode keeps the bytes exact for
  // comparison.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Replaces any earlier content, and creates the storage folder first because no save may have
  // made it yet.
  static void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // Builds a profile file by hand, with the version V beside the packed module D. The packed text
  // is Base64, so it needs no JSON escaping.
  static std::string Stored(const std::string& moduleJson, int version = 1) {
    return R"({"m_CommonUserDataLoader":{"V":)" + std::to_string(version) + R"(,"D":")" +
           ZipHelper::Compress(moduleJson) + "\"}}";
  }
  // A fresh service, as the next start of the game would make it.
  static std::unique_ptr<User> Started() {
    auto user = std::make_unique<User>();
    user->OnStart();
    return user;
  }
  // The storage folder must exist when this is called, since the directory iterator throws
  // otherwise.
  std::vector<std::string> AsideFiles() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(Storage()))
      if (e.path().filename().string().find(".damaged-") != std::string::npos)
        names.push_back(e.path().filename().string());
    return names;
  }

  TempDataFolder m_Folder;
};

TEST_F(UserTest, FirstStartHasTheDefaultsAndTheFirstSaveWritesVersionOne) {
  auto user = Started();
  const CommonUserData& data = *user->Data.CommonData;
  // The provider is a plain pointer to the object that DataModules owns, not a second copy.
  EXPECT_EQ(user->DataModuleProvider, user->DataModules.get());
  EXPECT_EQ(data.FreeNodeChargeCount, 2);
  EXPECT_EQ(data.FreeSkipCount, 0);
  EXPECT_EQ(data.PlaySpeedPercent, 100);
  EXPECT_EQ(data.CurrentLevelID, 0);
  EXPECT_TRUE(data.LevelsData.empty());
  EXPECT_FALSE(fs::exists(ProfileFile()));  // loading never writes

  user->Data.CommonData->CurrentLevelID = 3;
  user->Data.CommonData->LevelsData.push_back({2, -0.5f, true});
  user->Save();
  Json stored = Json::parse(Read(ProfileFile()));
  // D is taken from the file itself, so this check covers only the wrapper; the next one unpacks D
  // and pins its content.
  EXPECT_EQ(stored.dump(), R"({"m_CommonUserDataLoader":{"V":1,"D":")" +
                               stored["m_CommonUserDataLoader"]["D"].get<std::string>() + "\"}}");
  // The exact text fixes the field order and the default values of a version 1 module. Renaming or
  // reordering a field fails here.
  EXPECT_EQ(
      ZipHelper::Decompress(stored["m_CommonUserDataLoader"]["D"].get<std::string>()),
      R"({"RateUsDialogRated":0,"RateUsDialogShowCount":0,"SessionCounter":0,"AudioMuteAll":false,)"
      R"("SoundsMuteAll":false,"GraphicsLow":false,"TotalPlayTimeSeconds":0.0,"CurrentLevelID":3,)"
      R"("FreeNodeChargeCount":2,"FreeSkipCount":0,"PlaySpeedPercent":100,"AICurrentDifficultyDelta":0.0,)"
      R"("LevelsData":[{"LevelID":2,"Difficulty":-0.5,"SuperChargeStartNode":true}]})");

  auto next = Started();
  EXPECT_EQ(next->Data.CommonData->CurrentLevelID, 3);
  ASSERT_EQ(next->Data.CommonData->LevelsData.size(), 1u);
  EXPECT_EQ(next->Data.CommonData->LevelsData[0].Difficulty, -0.5f);
}

TEST_F(UserTest, EmptyOrOldProfilesLoadDefaultsForWhatIsMissing) {
  // An empty D counts as a module without data, and below an empty file counts as no profile. Both
  // end in defaults.
  Write(ProfileFile(), R"({"m_CommonUserDataLoader":{"V":1,"D":""}})");
  EXPECT_EQ(Started()->Data.CommonData->FreeNodeChargeCount, 2);
  Write(ProfileFile(), "");
  EXPECT_EQ(Started()->Data.CommonData->PlaySpeedPercent, 100);
  // Written before LevelsData and the speed existed.
  Write(ProfileFile(), Stored(R"({"SessionCounter":9,"CurrentLevelID":4})"));
  RecordingLogSink log;
  auto user = Started();
  EXPECT_EQ(user->Data.CommonData->SessionCounter, 9);
  EXPECT_EQ(user->Data.CommonData->CurrentLevelID, 4);
  // The default is 100, so a missing field that was merely zeroed would be noticed.
  EXPECT_EQ(user->Data.CommonData->PlaySpeedPercent, 100);
  EXPECT_TRUE(user->Data.CommonData->LevelsData.empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(UserTest, ChangeSaveWritesOnlyCountedChanges) {
  auto user = Started();
  user->ChangeSave();
  // With no counted change there is no write, so the file is not even created.
  EXPECT_FALSE(fs::exists(ProfileFile()));
  user->Data.CommonData->FreeSkipCount = 1;
  user->IncreaseVersion();
  user->IncreaseVersion();
  user->ChangeSave();
  // Two counted changes need one save, which resets the count to 0 instead of lowering it by one.
  EXPECT_EQ(user->PendingChanges(), 0);
  EXPECT_EQ(Started()->Data.CommonData->FreeSkipCount, 1);
  // The value changes without IncreaseVersion, so ChangeSave sees no work and the disk still holds
  // 1.
  user->Data.CommonData->FreeSkipCount = 5;
  user->ChangeSave();  // nothing counted since the last save
  EXPECT_EQ(Started()->Data.CommonData->FreeSkipCount, 1);
}

TEST_F(UserTest, DamagedProfileIsKeptAsideAndThePreviousCopyLoads) {
  {
    auto user = Started();
    user->Data.CommonData->CurrentLevelID = 7;
    user->Save();
    user->Data.CommonData->CurrentLevelID = 8;
    user->Save();  // the level-7 file is now the previous copy
  }
  std::string good = Stored(R"({"CurrentLevelID":8})");
  std::string badCrc = Stored(R"({"CurrentLevelID":8})");
  {
    // Damage one payload byte while keeping the Base64 valid: only gzip's CRC can notice.
    std::string d = Json::parse(badCrc)["m_CommonUserDataLoader"]["D"];
    std::string raw = Base64::Decode(d);
    // The middle byte falls between gzip's 10-byte header and its 8-byte trailer, so the header
    // still looks valid.
    raw[raw.size() / 2] ^= 0x01;
    badCrc = R"({"m_CommonUserDataLoader":{"V":1,"D":")" + Base64::Encode(raw) + "\"}}";
  }
  // A valid module with level 8, used in the cases with a bad version. If the version check were
  // skipped, level 8 would load, while the loop expects 7 from the previous copy.
  const std::string payload = ZipHelper::Compress(R"({"CurrentLevelID":8})");
  // Here what labels a failure, text is the complete file content, and reason is a fragment that
  // the logged error must contain.
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"not JSON", "{\"m_CommonUserDataLoader\":{\"V\":1,", "syntax error"},
      {"bad Base64", R"({"m_CommonUserDataLoader":{"V":1,"D":"%%%%"}})", "base64"},
      {"bad gzip", badCrc, "gzip"},
      {"module of the wrong shape", Stored(R"({"CurrentLevelID":"eight"})"), "CurrentLevelID"},
      {"unknown version", Stored("{}", 5), "Missing DataModule for version 5"},
      {"nested too deep",
       R"({"m_CommonUserDataLoader":{"V":1,"D":""},"x":)" + std::string(20000, '[') +
           std::string(20000, ']') + "}",
       "nested deeper"},
      {"number out of range", R"({"m_CommonUserDataLoader":{"V":1e400,"D":""}})", "number overflow"},
      {"no version", R"({"m_CommonUserDataLoader":{"D":")" + payload + "\"}}", "without a version"},
      {"null version", R"({"m_CommonUserDataLoader":{"V":null,"D":")" + payload + "\"}}",
       "without a version"},
      {"version 0", R"({"m_CommonUserDataLoader":{"V":0,"D":")" + payload + "\"}}", "without a version"},
      {"version not a number", R"({"m_CommonUserDataLoader":{"V":"1","D":")" + payload + "\"}}", "V"},
      // 9 M characters, 18 MiB once inflated (UTF-16), a few kilobytes stored.
      {"inflating past the cap",
       Stored(R"({"Pad":")" + std::string(9 << 20, 'a') + R"(","CurrentLevelID":8})"), "once inflated"},
  };
  // Files set aside pile up over the cases, so after the third case there must be three. A reused
  // name would overwrite one and leave the count short.
  int aside = 0;
  for (const Case& c : cases) {
    // The case before moved the profile file away, so it is written anew. Nothing saves inside the
    // loop, which leaves the level-7 copy in place for each case.
    Write(ProfileFile(), c.text);
    RecordingLogSink log;
    auto user = Started();
    EXPECT_EQ(user->Data.CommonData->CurrentLevelID, 7) << c.what;
    // This stops the test on failure because the next line reads the first logged entry.
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.what;
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find(ProfileFile().string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    // The damaged file is moved, not copied, so a later save cannot take it for the previous copy.
    EXPECT_FALSE(fs::exists(ProfileFile())) << c.what;
    // The damaged file is kept, byte for byte, under a name of its own.
    std::vector<std::string> names = AsideFiles();
    ASSERT_EQ(names.size(), std::size_t(++aside)) << c.what;
    bool found = false;
    // Directory order is unspecified and the new names are not known here, so each file set aside
    // is compared.
    for (auto& n : names) found |= Read(Storage() / n) == c.text;
    EXPECT_TRUE(found) << c.what;
    EXPECT_NE(line.find("kept as"), std::string::npos) << line;
  }

  // Saving after a recovery writes a new profile and keeps the previous copy as it was.
  RecordingLogSink quiet;
  auto user = Started();
  std::string previous = Read(PreviousFile());
  user->Data.CommonData->CurrentLevelID = 9;
  user->Save();
  EXPECT_EQ(Read(PreviousFile()), previous);
  EXPECT_EQ(Started()->Data.CommonData->CurrentLevelID, 9);
  EXPECT_EQ(AsideFiles().size(), std::size_t(aside));
}

// A disk that refuses the keeping of the copy or the write itself: reported, nothing stored
// changes, the changes stay pending and the next save writes them.
TEST_F(UserTest, AFailedSaveIsReportedLeavesTheStoredFilesAndTheNextSaveTriesAgain) {
  for (bool firstSave : {true, false}) {
    SCOPED_TRACE(firstSave ? "the write" : "the previous copy");
    // The second pass must not see the files left by the first.
    fs::remove_all(Storage());
    auto user = Started();
    if (!firstSave) {
      // The previous copy is only kept when a profile already exists, so this pass needs one
      // successful save first.
      ASSERT_TRUE(user->Save());
    }
    const fs::path blocked = firstSave ? ProfileFile() : PreviousFile();
    // A directory with content stands where the file should go. Neither opening it for writing nor
    // renaming a file onto it can succeed, and unlike file permissions this also holds for a
    // privileged user.
    fs::create_directories(blocked / "in-the-way");
    const std::string before = firstSave ? std::string() : Read(ProfileFile());
    user->Data.CommonData->CurrentLevelID = 5;
    RecordingLogSink log;
    EXPECT_FALSE(user->Save());
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // The message names the profile file even when it was the previous copy that could not be
    // kept.
    EXPECT_NE(log.Lines()[0].text.find(ProfileFile().string()), std::string::npos) << log.Lines()[0].text;
    if (!firstSave) {
      EXPECT_EQ(Read(ProfileFile()), before);
    }
    EXPECT_TRUE(fs::is_directory(blocked / "in-the-way"));
    // Nothing here calls IncreaseVersion, so the count is left by the failed save. ChangeSave
    // below depends on it; at 0 it would write nothing.
    EXPECT_GT(user->PendingChanges(), 0);
    fs::remove_all(blocked);
    user->ChangeSave();
    EXPECT_EQ(Started()->Data.CommonData->CurrentLevelID, 5);
  }
}

TEST_F(UserTest, WithoutAReadableCopyTheGameStartsFromDefaults) {
  Write(ProfileFile(), "garbage");
  Write(PreviousFile(), "more garbage");
  RecordingLogSink log;
  auto user = Started();
  EXPECT_EQ(user->Data.CommonData->FreeNodeChargeCount, 2);
  // One error for each of the two unreadable files, and both are set aside.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(AsideFiles().size(), 2u);
  user->Save();
  EXPECT_EQ(Started()->Data.CommonData->FreeNodeChargeCount, 2);
  // A save and another start leave the files set aside as they were and add none.
  EXPECT_EQ(AsideFiles().size(), 2u);
}

TEST_F(UserTest, MissingProfileFileFallsBackToThePreviousCopy) {
  auto user = Started();
  user->Data.CommonData->SessionCounter = 41;
  user->Save();
  user->Data.CommonData->SessionCounter = 42;
  user->Save();
  std::string previous = Read(PreviousFile());
  // Makes sure the two files differ, 41 against 42, so that loading 41 below can only come from
  // the previous copy.
  EXPECT_NE(previous, Read(ProfileFile()));
  // The profile file is gone (deleted by hand, or lost by the file system): the previous copy loads.
  fs::remove(ProfileFile());
  RecordingLogSink log;
  auto next = Started();
  EXPECT_EQ(next->Data.CommonData->SessionCounter, 41);
  // A missing file is a warning, not an error, as there is nothing damaged to set aside.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "previous copy"));
  next->Data.CommonData->SessionCounter = 43;
  next->Save();
  EXPECT_EQ(Started()->Data.CommonData->SessionCounter, 43);
  EXPECT_EQ(Read(PreviousFile()), previous);  // the profile file was gone, so nothing to keep
}

TEST_F(UserTest, CreateUserMakesAPersistentServiceObject) {
  // An ordinary scene exists first, so finding the object in the persistent scene shows it was not
  // simply put in the scene at hand.
  SceneManager::CreateScene("InitScene");
  User* user = User::CreateUser();
  EXPECT_EQ(user->GetSceneObject().Name(), "User");
  EXPECT_EQ(user->GetSceneObject().GetScene(), SceneManager::PersistentScene());
  EXPECT_EQ(user->GetSceneObject().GetComponent<User>(), user);
}

// The template and typeid forms share one counter per type, so one call of each gives 2. A new
// SessionData starts at 0 because the counts belong to the object.
TEST(SessionDataTest, CountsShowsPerScreenClassForThisRunOnly) {
  struct RateScreen {};
  struct OtherScreen {};
  SessionData session;
  EXPECT_EQ(session.GetScreenShowedCount<RateScreen>(), 0);
  session.AddScreenShow<RateScreen>();
  session.AddScreenShow(typeid(RateScreen));
  session.AddScreenShow<OtherScreen>();
  EXPECT_EQ(session.GetScreenShowedCount<RateScreen>(), 2);
  EXPECT_EQ(session.GetScreenShowedCount(typeid(OtherScreen)), 1);
  EXPECT_EQ(SessionData().GetScreenShowedCount<RateScreen>(), 0);
}

}  // namespace
