#include "profile/IdService.h"

#include <gtest/gtest.h>

#include "../platform/TempDataFolder.h"
#include "platform/storage/DeviceIdentifier.h"
#include "platform/storage/Preferences.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;

namespace {

TEST(IdServiceTest, IdentifierIsTheDeviceIdCachedAndKeptAcrossRuns) {
  TempDataFolder folder;
  std::string first;
  {
    IdService ids;
    first = ids.OstrelId();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first, DeviceIdentifier::Get());
    EXPECT_EQ(Preferences::GetString("an_oid_gvMygD"), first);
    // Later reads use the cached text, not the preferences.
    Preferences::SetString("an_oid_gvMygD", "changed-behind-its-back");
    EXPECT_EQ(ids.OstrelId(), first);
    Preferences::SetString("an_oid_gvMygD", first);
  }
  Preferences::Reload();  // a later run
  IdService later;
  EXPECT_EQ(later.OstrelId(), first);

  // The stored identifier wins even when the device now reports another one.
  Preferences::DeleteKey(DeviceIdentifier::PREFERENCE_KEY);
  IdService afterReset;
  EXPECT_EQ(afterReset.OstrelId(), first);
  EXPECT_NE(afterReset.GetDeviceId(), first);
}

}  // namespace
