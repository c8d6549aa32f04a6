/*
 * Finds, makes and caches assets under the assets folder, one cache entry for each normalised
 * path. Acquire is the centre: it returns the cached object or makes one from a registered maker,
 * a JSON document or a loader for the asset kind. Synchronous loads mark an entry resident, while
 * asynchronous ones count references and give them back through AssetLoadState. An asynchronous
 * load waits a frame, acquires, checks the type and then resumes its waiters. The root folder,
 * makers, kinds and cache share one static state.
 */
#include "platform/assets/AssetDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/storage/WholeFile.h"
#include "platform/tasks/Wait.h"
#include "platform/text/Log.h"

namespace Ostrel::Framework {

namespace fs = std::filesystem;

namespace {

// An entry stays while it is resident or has references. Residency is not taken back by a release;
// only Unload or Reset removes such an entry.
struct Entry {
  std::shared_ptr<Object> object;
  int references = 0;     // held by asynchronous loads
  bool resident = false;  // kept by a synchronous load
};

struct Kind {
  std::vector<std::string> extensions;
  AssetDatabase::KindLoader load;
};

struct State {
  fs::path rootOverride;
  std::map<std::string, Entry, std::less<>> entries;
  std::map<std::string, std::function<std::unique_ptr<Object>()>, std::less<>> built;
  std::map<TypeKey, Kind> kinds;
};

State& S() {
  static State state;
  return state;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The cache key of a path: '/'-separated, normalised, without a ".json" extension.
std::string KeyOf(std::string_view path) {
  // Normalising first lets "Levels/./A/../One" and "Levels/One.json" share the key "Levels/One".
  // Any ".." still left afterwards would climb above the root, which is why the check below
  // follows this step.
  fs::path p = fs::path(std::string(path)).lexically_normal();
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
    throw AssetError("Asset path '" + std::string(path) + "' must be relative to the assets folder");
  for (const auto& part : p)
    if (part == "..")
      throw AssetError("Asset path '" + std::string(path) + "' leads out of the assets folder");
  std::string key = p.generic_string();
  if (EndsWith(key, ".json")) key.resize(key.size() - 5);
  while (!key.empty() && key.back() == '/') key.pop_back();
  return key;
}

std::string LastName(const std::string& key) {
  auto slash = key.rfind('/');
  return slash == std::string::npos ? key : key.substr(slash + 1);
}

}  // namespace

void AssetLoadState::Release() {
  // Set even when no reference is held yet, so that a load still waiting for its frame gives up
  // instead of acquiring the asset.
  Released = true;
  if (!HoldsReference) return;
  // Cleared before the reference goes back, so a repeated call cannot lower the count twice.
  HoldsReference = false;
  AssetDatabase::ReleaseReference(Key);
}

Task<> AssetLoadState::Completion() {
  // A finished load completes at once. Otherwise each caller gets a task source of its own, which
  // Finish resolves.
  if (Status != AssetStatus::Running) return Task<>::Completed();
  Waiters.push_back(std::make_unique<TaskSource<>>());
  return Waiters.back()->GetTask();
}

void AssetLoadState::Finish(AssetStatus status) {
  // The status changes before any waiter resumes, so resumed code sees the outcome and a new wait
  // on this load completes immediately.
  Status = status;
  // Taken out first: a resumed waiter may start another wait on this load.
  auto waiters = std::move(Waiters);
  Waiters.clear();
  for (auto& waiter : waiters) waiter->SetResult();
}

// A non-empty environment variable wins. Next comes the nearest "assets" folder at or above the
// executable's folder, and last "assets" in the working directory.
fs::path AssetDatabase::DefaultRoot() {
  if (const char* env = std::getenv("KORVANE_ASSETS"); env && *env) return fs::absolute(env);
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (fs::is_directory(dir / "assets", error)) return dir / "assets";
      // The parent of the filesystem root is the root itself, so without this stop the walk would
      // not end.
      if (dir == dir.parent_path()) break;
    }
  }
  return fs::absolute("assets");
}

fs::path AssetDatabase::Root() {
  return S().rootOverride.empty() ? DefaultRoot() : S().rootOverride;
}

void AssetDatabase::SetRoot(const fs::path& folder) {
  S().rootOverride = folder.empty() ? fs::path() : fs::absolute(folder);
}

// Removes each "--assets <folder>" pair from the arguments, so "game --assets data --fast" becomes
// "game --fast"; with several pairs the last folder counts. False means that the folder is missing
// or empty.
bool AssetDatabase::ApplyCommandLine(int& argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--assets") != 0) continue;
    if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
    SetRoot(argv[i + 1]);
    // The bound includes argv[argc], so the closing null pointer moves down with the rest.
    for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
    argc -= 2;
    // The next argument has moved into this slot and must be looked at too.
    --i;
  }
  return true;
}

fs::path AssetDatabase::Resolve(std::string_view path, std::string_view extension) {
  std::string key = KeyOf(path);
  // KeyOf has dropped the ".json", so a path written with it gets it back here, whatever extension
  // was passed in.
  if (EndsWith(path, ".json")) extension = ".json";
  if (!extension.empty() && !EndsWith(key, extension)) key += extension;
  return Root() / key;
}

bool AssetDatabase::Exists(std::string_view path, std::string_view extension) {
  std::error_code error;
  return fs::is_regular_file(Resolve(path, extension), error);
}

std::string AssetDatabase::FileName(std::string_view path, std::string_view extension) {
  std::string key = KeyOf(path);
  return EndsWith(key, extension) ? key : key + std::string(extension);
}

std::optional<std::string> AssetDatabase::ReadText(std::string_view file) {
  return ReadWholeFile(Resolve(file, ""));
}

Json AssetDatabase::ReadDocument(std::string_view path) {
  std::string file = FileName(path);
  auto text = ReadWholeFile(Root() / file);
  if (!text) throw AssetError(file + ": not found");
  try {
    return ParseJson(*text, file);
  } catch (const JsonFieldError& e) {
    throw AssetError(e.what());  // already "<file>:<line>: <reason>"
  }
}

std::vector<std::string> AssetDatabase::ListDocuments(std::string_view folder) {
  std::vector<std::string> out;
  std::string key = KeyOf(folder);
  fs::path dir = key.empty() ? Root() : Root() / key;
  std::error_code error;
  if (!fs::is_directory(dir, error)) return out;
  // Errors go into the error code rather than being thrown; one that stops the walk leaves the
  // documents found so far.
  for (auto it = fs::recursive_directory_iterator(dir, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error) || it->path().extension() != ".json") continue;
    // Relative to the root, not to the folder asked for, so each result can be passed straight to
    // ReadDocument.
    std::string relative = it->path().lexically_relative(Root()).generic_string();
    out.push_back(relative.substr(0, relative.size() - 5));
  }
  // Directory order is unspecified; sorting makes the list repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

namespace {

// Makes the asset of `key` from a JSON document; throws AssetError naming the file.
std::unique_ptr<Object> MakeFromDocument(const std::string& key, const AssetDatabase::Making& making) {
  std::string file = key + ".json";
  Json document = AssetDatabase::ReadDocument(key);
  std::unique_ptr<DataAsset> record;
  try {
    // A "$type" in the document decides the record type, even over the one the caller asked for.
    // Without it the caller's own type is used, if it can make one.
    if (document.is_object() && document.contains("$type")) {
      const Json& typeName = document["$type"];
      const RecordType* type =
          typeName.is_string() ? RecordRegistry::Find(typeName.get<std::string>()) : nullptr;
      if (!type) throw AssetError(file + ": $type: unknown record type " + typeName.dump());
      record = type->Create();
      type->Read(document, *record, file);
    } else if (making.MakeRecord) {
      record = making.MakeRecord();
      making.ReadRecord(document, *record, file);
    } else {
      throw AssetError(file + ": the document needs a \"$type\" to make this kind of asset");
    }
  } catch (const JsonFieldError& e) {
    throw AssetError(file + ": " + e.what());
  }
  record->SetName(LastName(key));
  return record;
}

}  // namespace

// A missing file only fills the error, while anything thrown on the way is logged as well; both
// return null.
Object* AssetDatabase::Acquire(std::string_view path, const Making& making, bool async, std::string& error) {
  State& s = S();
  std::string key;
  try {
    key = KeyOf(path);
    auto found = s.entries.find(key);
    if (found == s.entries.end()) {
      std::unique_ptr<Object> object;
      // Registered makers come before the disk, so a built asset hides a file with the same key.
      if (auto built = s.built.find(key); built != s.built.end()) {
        object = built->second();
        if (auto* data = dynamic_cast<DataAsset*>(object.get()); data && data->Name().empty())
          data->SetName(LastName(key));
      } else if (making.IsData) {
        if (!Exists(key)) {
          error = key + ".json: not found";
          return nullptr;
        }
        object = MakeFromDocument(key, making);
      } else {
        auto kind = s.kinds.find(making.Key);
        if (kind == s.kinds.end()) throw AssetError(key + ": no loader for this kind of asset");
        // Extensions are tried in their registered order and the first existing file is used. If
        // that file cannot be read, the load fails without trying the others.
        for (const std::string& extension : kind->second.extensions) {
          fs::path file = Resolve(key, extension);
          std::error_code ignored;
          if (!fs::is_regular_file(file, ignored)) continue;
          object = kind->second.load(file);
          if (!object) throw AssetError(FileName(key, extension) + ": could not be read");
          break;
        }
        if (!object) {
          error = key + ": not found";
          return nullptr;
        }
      }
      // Stored only once the object exists, so a failed load leaves no entry and can be tried
      // again.
      found = s.entries.emplace(key, Entry{std::shared_ptr<Object>(std::move(object))}).first;
    }
    // Also applies to cached objects: two asynchronous loads of one path make the count 2, and a
    // synchronous load pins the entry without counting.
    if (async)
      ++found->second.references;
    else
      found->second.resident = true;
    return found->second.object.get();
  } catch (const std::exception& e) {
    error = e.what();
    Log::Error(error);
    return nullptr;
  }
}

namespace {

Task<> LoadLater(std::shared_ptr<AssetLoadState> state, std::string path, AssetDatabase::Making making,
                 bool (*isT)(Object*)) {
  // Even a cached asset arrives a frame later, which gives the caller time to wait on the load or
  // release it.
  co_await Wait::NextFrame();
  if (state->Released) {
    state->Error = state->Key + ": released before it loaded";
    state->Finish(AssetStatus::Failed);
    co_return;
  }
  std::string error;
  Object* object = AssetDatabase::AcquireForLoad(path, making, error);
  if (!object) {
    state->Error = error;
    state->Finish(AssetStatus::Failed);
    co_return;
  }
  // Set before the type check, because Release gives back only a reference marked as held.
  state->HoldsReference = true;
  if (!isT(object)) {
    state->Release();
    state->Error = state->Key + ": not an asset of the expected type";
    state->Finish(AssetStatus::Failed);
    co_return;
  }
  // The state keeps only a weak pointer; the cache entry is what keeps the asset alive.
  state->Asset = AssetDatabase::SharedAsset(state->Key);
  state->Finish(AssetStatus::Succeeded);
}

}  // namespace

std::shared_ptr<AssetLoadState> AssetDatabase::StartAsync(std::string_view path, const Making& making,
                                                          bool (*isT)(Object*)) {
  auto state = std::make_shared<AssetLoadState>();
  try {
    state->Key = KeyOf(path);
  } catch (const AssetError&) {
    // A bad path is not thrown to the caller: the raw text stands in as the key, and the load
    // itself fails later with the reason.
    state->Key = std::string(path);
  }
  // The path is copied because the caller's view may be gone once the load resumes.
  LoadLater(state, std::string(path), making, isT).Forget();
  return state;
}

Object* AssetDatabase::AcquireForLoad(std::string_view path, const Making& making, std::string& error) {
  return Acquire(path, making, true, error);
}

std::shared_ptr<Object> AssetDatabase::SharedAsset(const std::string& key) {
  auto found = S().entries.find(key);
  return found == S().entries.end() ? nullptr : found->second.object;
}

void AssetDatabase::ReleaseReference(const std::string& key) {
  auto& entries = S().entries;
  auto found = entries.find(key);
  // Unload may have removed the entry while a load still held its reference.
  if (found == entries.end()) return;
  if (--found->second.references <= 0 && !found->second.resident) entries.erase(found);
}

// Drops the entry whatever its count. The object lives on only where someone else shares it, and
// the next load makes a new one.
void AssetDatabase::Unload(std::string_view path) {
  auto& entries = S().entries;
  if (auto found = entries.find(KeyOf(path)); found != entries.end()) entries.erase(found);
}

bool AssetDatabase::IsLoaded(std::string_view path) {
  return S().entries.find(KeyOf(path)) != S().entries.end();
}

std::size_t AssetDatabase::LoadedCount() {
  return S().entries.size();
}

// Empties the cache only; the root folder, registered makers and kinds stay.
void AssetDatabase::Reset() {
  // Taken out first: an asset's destructor may look at the database.
  auto entries = std::move(S().entries);
  S().entries.clear();
  entries.clear();
}

// Replaces an earlier maker for the same key. An object already cached is kept until its entry
// goes.
void AssetDatabase::RegisterBuilt(std::string path, std::function<std::unique_ptr<Object>()> make) {
  S().built[KeyOf(path)] = std::move(make);
}

void AssetDatabase::AddKind(TypeKey key, std::vector<std::string> extensions, KindLoader load) {
  S().kinds[key] = Kind{std::move(extensions), std::move(load)};
}

}  // namespace Ostrel::Framework
