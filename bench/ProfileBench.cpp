#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/storage/DataFolder.h"
#include "platform/text/Log.h"
#include "profile/User.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;

namespace {

// A profile of a long-time player: 1,000 level records, in a data folder of its own.
class ProfileFolder {
 public:
  ProfileFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-bench-XXXXXX").string();
    m_Path = mkdtemp(pattern.data()) ? pattern : std::string();
    DataFolder::SetPath(m_Path);
    user.Load();
    for (int i = 0; i < 1000; ++i)
      user.Data.CommonData->LevelsData.push_back({i, 0.37f * float(i % 11) - 1.1f, i % 7 == 0});
    user.Data.CommonData->CurrentLevelID = 1000;
    user.Save();
  }
  ~ProfileFolder() {
    DataFolder::SetPath({});
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  User user;

 private:
  std::filesystem::path m_Path;
};

// Encode and write atomically, file and folder synced, keeping the previous copy.
void BM_ProfileSave1000Levels(benchmark::State& state) {
  ProfileFolder folder;
  for (auto _ : state) {
    ++folder.user.Data.CommonData->SessionCounter;
    folder.user.Save();
  }
}
BENCHMARK(BM_ProfileSave1000Levels)->Unit(benchmark::kMillisecond);

// Read, decode and fill the modules, as every start of the game does.
void BM_ProfileLoad1000Levels(benchmark::State& state) {
  ProfileFolder folder;
  for (auto _ : state) {
    folder.user.Load();
    benchmark::DoNotOptimize(folder.user.Data.CommonData->LevelsData.size());
  }
}
BENCHMARK(BM_ProfileLoad1000Levels)->Unit(benchmark::kMillisecond);

}  // namespace
