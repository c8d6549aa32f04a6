/*
 * Keeps callbacks that can give memory back in one list, with a flag telling collectors from asset
 * releasers. Collectors run together inside the call, while releasers run from a task that reports
 * to the operation handed to the caller.
 */
#include "platform/objects/Memory.h"

#include <utility>
#include <vector>

#include "platform/tasks/Wait.h"

namespace Ostrel::Framework {

namespace {
struct Entry {
  int id;
  bool asset;
  std::function<void()> run;
};
std::vector<Entry> g_Entries;
int g_NextId = 1;

// Works on copies, so a callback may add or remove entries while the list runs; an entry removed
// midway is still called.
std::vector<std::function<void()>> Snapshot(bool asset) {
  std::vector<std::function<void()>> out;
  for (auto& e : g_Entries)
    if (e.asset == asset) out.push_back(e.run);
  return out;
}

Task<> RunReleasers(AsyncOperationRef operation) {
  auto releasers = Snapshot(true);
  try {
    if (releasers.empty()) co_await Wait::NextFrame();
    for (std::size_t i = 0; i < releasers.size(); ++i) {
      co_await Wait::NextFrame();
      releasers[i]();
      // With four releasers the progress goes 0.25, 0.5, 0.75, 1.
      operation->SetProgress(float(i + 1) / float(releasers.size()));
    }
  } catch (...) {
    // Releasers after the one that threw are not run.
    operation->Finish(std::current_exception());
    throw;
  }
  operation->Finish();
}
}  // namespace

void Memory::CollectGarbage() {
  for (auto& collector : Snapshot(false)) collector();
}

AsyncOperationRef Memory::ReleaseUnusedAssets() {
  auto operation = std::make_shared<AsyncOperation>();
  RunReleasers(operation).Forget();
  return operation;
}

int Memory::AddCollector(std::function<void()> collector) {
  g_Entries.push_back({g_NextId, false, std::move(collector)});
  return g_NextId++;
}

int Memory::AddAssetReleaser(std::function<void()> releaser) {
  g_Entries.push_back({g_NextId, true, std::move(releaser)});
  return g_NextId++;
}

void Memory::Remove(int id) {
  std::erase_if(g_Entries, [&](const Entry& e) { return e.id == id; });
}

}  // namespace Ostrel::Framework
