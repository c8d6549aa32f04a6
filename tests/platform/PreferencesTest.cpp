/*
 * Checks the stored preferences and the device identifier through their static calls. Reload
 * stands in for a program restart: values set before it must be read back from storage after it.
 * Each test first creates a TempDataFolder, since the preferences keep their state behind static
 * calls and not in an object the test owns.
 */
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDataFolder.h"
#include "platform/storage/DeviceIdentifier.h"
#include "platform/storage/Storage.h"
#include "platform/text/Log.h"

using namespace Ostrel::Framework;

namespace {

TEST(PreferencesTest, ValuesSurviveARestartAndKeepTheirKind) {
  TempDataFolder folder;
  EXPECT_EQ(Preferences::GetInt("_o_y_trTtuMp"), 0);
  EXPECT_FALSE(Preferences::HasKey("_o_y_trTtuMp"));
  Preferences::SetInt("_o_y_trTtuMp", 1);
  Preferences::SetFloat("volume", 0.1f);
  Preferences::SetFloat("whole", 3.0f);
  Preferences::SetString("an_oid_gvMygD", "id-\xC3\xA9");
  Preferences::Reload();  // as a new run would
  EXPECT_EQ(Preferences::GetInt("_o_y_trTtuMp"), 1);
  EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
  EXPECT_EQ(Preferences::GetFloat("whole"), 3.0f);
  EXPECT_EQ(Preferences::GetString("an_oid_gvMygD"), "id-\xC3\xA9");
  // Another kind under the same key reads as absent.
  EXPECT_EQ(Preferences::GetInt("whole", -1), -1);
  EXPECT_EQ(Preferences::GetFloat("_o_y_trTtuMp", -1), -1);
  EXPECT_EQ(Preferences::GetString("volume", "none"), "none");
  Preferences::DeleteKey("volume");
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("volume"));
  EXPECT_TRUE(Preferences::HasKey("whole"));
  Preferences::DeleteAll();
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("whole"));
}

TEST(PreferencesTest, DamagedFileIsKeptAsideAndOutOfRangeValuesReadAsAbsent) {
  TempDataFolder folder;
  struct Case {
    const char* text;
    bool damaged;
  };
  // The first two texts are damaged: an unclosed object, and an array where an object is expected.
  // The third is well-formed JSON, but 99999999999 exceeds the 32-bit maximum of 2147483647, so
  // GetInt falls back to 7 without an error.
  for (Case c : {Case{"{\"a\": 1", true}, Case{"[1, 2]", true}, Case{"{\"a\": 99999999999}", false}}) {
    Storage::WriteText(Preferences::FILE_KEY, c.text);
    Preferences::Reload();
    // Created after Reload, so the error it records comes from the first read and not from Reload
    // itself.
    RecordingLogSink log;
    EXPECT_EQ(Preferences::GetInt("a", 7), 7) << c.text;
    EXPECT_EQ(log.Contains(LogLevel::Error, "Preferences.json"), c.damaged) << c.text;
    Preferences::SetInt("b", 2);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("b"), 2);
  }
  int aside = 0;
  for (auto& name : Storage::ListFolder(""))
    if (name.rfind("Preferences.json.damaged-", 0) == 0) ++aside;
  EXPECT_EQ(aside, 2);
}

TEST(PreferencesTest, DeviceIdentifierIsMadeOnceAndKept) {
  TempDataFolder folder;
  std::string id = DeviceIdentifier::Get();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  Preferences::Reload();
  EXPECT_EQ(DeviceIdentifier::Get(), id);
  Preferences::DeleteAll();
  // DeleteAll removes the stored identifier too, so the next Get makes a new one.
  EXPECT_NE(DeviceIdentifier::Get(), id);
}

}  // namespace
