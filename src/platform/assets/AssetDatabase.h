#pragma once
// The game's authored content under one folder, assets/, loaded by path and type.
//
// Which folder, first match wins:
//   1. the folder given to SetRoot (the apps pass `--assets DIR` here);
//   2. the environment variable KORVANE_ASSETS;
//   3. the nearest folder named "assets" beside the executable or above it (a build tree finds the
//      source tree's content), else "assets" in the working folder.
//
// An asset path is relative to the root, with '/' between names and without the extension for JSON
// documents: "Resources/Settings/Music" is the file <root>/Resources/Settings/Music.json. A path that
// is absolute or climbs out with ".." is refused (AssetError), as content names paths of content.
//
// Loaded assets are cached by path and owned here; a second load of a path returns the same object.
// A synchronous Load keeps its asset for the rest of the run (settings are read in place). An
// asynchronous load holds one reference that its Release gives back; when the last one goes and no
// synchronous load keeps it, the asset is destroyed (ObjectRef handles to it then read as null).
//
// JSON documents become typed records (DataAsset): the document's "$type" key names a registered
// record type when present, otherwise the expected type is made; missing keys keep their defaults,
// unknown keys are ignored. A document that fails to read is logged as an error naming the file, the
// line or field and the reason, and the load yields nothing. Code-built assets (screen layouts)
// register under a path with RegisterBuilt and load through the same calls.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assets/AssetLoad.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/JsonFields.h"
#include "platform/objects/RecordRegistry.h"

namespace Ostrel::Framework {

class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AssetDatabase {
 public:
  // --- where the content is ---------------------------------------------------------------------
  static std::filesystem::path Root();
  // Overrides the root for the rest of the run (empty: back to the environment and the default).
  static void SetRoot(const std::filesystem::path& folder);
  // Reads `--assets DIR` from a command line, removes both arguments and applies them; returns false
  // (leaving the arguments) when the flag has no value.
  static bool ApplyCommandLine(int& argc, char** argv);
  // The root that the environment and the executable's place give, ignoring SetRoot.
  static std::filesystem::path DefaultRoot();

  // The file of an asset path: `extension` is appended unless the path already ends with it.
  static std::filesystem::path Resolve(std::string_view path, std::string_view extension = ".json");
  static bool Exists(std::string_view path, std::string_view extension = ".json");
  // A whole content file as text (path with its extension); nullopt when it does not exist.
  static std::optional<std::string> ReadText(std::string_view file);
  // A JSON document; AssetError "<file>:<line>: <reason>" or "<file>: not found".
  static Json ReadDocument(std::string_view path);
  // Reads a JSON document into a plain record (one with VisitFields); AssetError names the file and
  // the field on failure.
  template <class T>
  static void ReadRecord(std::string_view path, T& record) {
    Json document = ReadDocument(path);
    try {
      ReadFields(document, record);
    } catch (const JsonFieldError& e) {
      throw AssetError(FileName(path) + ": " + e.what());
    }
  }

  // --- cached assets ------------------------------------------------------------------------------
  // The asset at `path` as T, loaded on first use and kept for the run; nullptr when there is none,
  // when it is not a T, or when it fails to read (then the error is logged).
  template <class T>
  static T* Load(std::string_view path) {
    std::string error;
    Object* object = Acquire(path, Maker<T>(), false, error);
    return dynamic_cast<T*>(object);
  }
  // Every JSON asset below `folder` (sub-folders too, sorted by path) that loads as a T.
  template <class T>
  static std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> out;
    for (const std::string& path : ListDocuments(folder))
      if (T* t = Load<T>(path)) out.push_back(t);
    return out;
  }
  // Starts loading `path` as T; the operation reports running until the task step of the next
  // frame, then succeeded or failed, and holds one reference to the asset until it is released.
  template <class T>
  static AssetLoad<T> LoadAsync(std::string_view path) {
    return AssetLoad<T>(
        StartAsync(path, Maker<T>(), [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }));
  }

  // Destroys the cached asset at once, whoever holds it (tests, content reloads).
  static void Unload(std::string_view path);
  // True while the asset at `path` is cached.
  static bool IsLoaded(std::string_view path);
  static std::size_t LoadedCount();
  // Destroys every cached asset (tests, shutdown); registrations of built assets and kinds stay.
  static void Reset();

  // --- other kinds ----------------------------------------------------------------------------------
  // An asset made in code, found under `path` before any file is looked for.
  static void RegisterBuilt(std::string path, std::function<std::unique_ptr<Object>()> make);
  // A kind of asset that is not a JSON document (audio clips, pictures, fonts): T loads from the first
  // existing file of the path with one of the extensions.
  using KindLoader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file)>;
  template <class T>
  static void RegisterKind(std::vector<std::string> extensions, KindLoader load) {
    AddKind(KeyOf<T>(), std::move(extensions), std::move(load));
  }

  // How to make an asset of the expected type from its file (used by the templates above).
  struct Making {
    TypeKey Key = KeyOf<void>();
    // For data assets: a fresh T to read the document into, when T can be made without "$type".
    std::function<std::unique_ptr<DataAsset>()> MakeRecord;
    std::function<void(const Json&, DataAsset&, const std::string&)> ReadRecord;
    bool IsData = false;
  };

 private:
  template <class T>
  static Making Maker() {
    Making m;
    m.Key = KeyOf<T>();
    if constexpr (std::is_base_of_v<DataAsset, T>) {
      m.IsData = true;
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        m.MakeRecord = [] { return std::unique_ptr<DataAsset>(new T()); };
        m.ReadRecord = [](const Json& j, DataAsset& record, const std::string& source) {
          Detail::ReadRecordDocument(j, static_cast<T&>(record), source);
        };
      }
    }
    return m;
  }

  static std::string FileName(std::string_view path, std::string_view extension = ".json");
  static std::vector<std::string> ListDocuments(std::string_view folder);
  // Finds or loads the asset; `async` counts one reference. Null with `error` set on failure.
  static Object* Acquire(std::string_view path, const Making& making, bool async, std::string& error);
  static std::shared_ptr<AssetLoadState> StartAsync(std::string_view path, const Making& making,
                                                    bool (*isT)(Object*));
  static void AddKind(TypeKey key, std::vector<std::string> extensions, KindLoader load);
  friend struct AssetLoadState;
  static void ReleaseReference(const std::string& key);

 public:
  // For the asynchronous loader: one counted reference, and the owner of a cached asset.
  static Object* AcquireForLoad(std::string_view path, const Making& making, std::string& error);
  static std::shared_ptr<Object> SharedAsset(const std::string& key);
};

}  // namespace Ostrel::Framework
