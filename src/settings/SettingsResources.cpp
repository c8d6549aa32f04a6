/*
 * Loads settings objects through the asset database and remembers which paths it asked for, so
 * that Clear can unload those and leave other assets alone. Load looks first among the
 * default-valued objects made for documents that did not read, then asks the database; LoadAll
 * passes a folder's documents through Load one by one. Pointers handed out must not be used after
 * Clear.
 */
#include "settings/SettingsResources.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/assets/AssetDatabase.h"

namespace Ostrel::Framework {

namespace {
struct Loaded {
  std::vector<std::string> assetPaths;                   // loaded from the database, unloaded on Clear
  std::vector<std::unique_ptr<SettingsAsset>> defaults;  // stand-ins for documents that did not read
  std::vector<std::pair<std::string, SettingsAsset*>> defaultByPath;
};
Loaded& State() {
  static Loaded state;
  return state;
}

std::string AssetPath(const std::string& path) {
  return std::string(SettingsResources::FOLDER) + "/" + path;
}
}  // namespace

bool SettingsResources::Exists(const std::string& path) {
  try {
    return AssetDatabase::Exists(AssetPath(path));
  } catch (const AssetError&) {
    return false;  // A path that climbs out of the assets names nothing
  }
}

SettingsAsset* SettingsResources::Load(const std::string& path, const SettingsType& type) {
  Loaded& state = State();
  // A document that failed to read is not tried again until Clear; later loads of its path get the
  // same default object.
  for (auto& [known, object] : state.defaultByPath)
    if (known == path) return type.Accepts(object) ? object : nullptr;
  if (!Exists(path)) return nullptr;
  std::string assetPath = AssetPath(path);
  // Noted before the load, so Clear also unloads a document that turns out to be of another class.
  if (std::find(state.assetPaths.begin(), state.assetPaths.end(), assetPath) == state.assetPaths.end())
    state.assetPaths.push_back(assetPath);
  if (SettingsAsset* object = type.Load(assetPath)) return object;
  if (AssetDatabase::IsLoaded(assetPath)) return nullptr;  // There, but of another class
  // The document did not read (the database logged why): the object keeps its defaults.
  std::unique_ptr<SettingsAsset> fresh = type.Create();
  // "Settings/Music" gives "Music"; without a slash rfind returns npos, npos + 1 wraps to 0 and
  // the whole path becomes the name.
  fresh->SetName(path.substr(path.rfind('/') + 1));
  SettingsAsset* raw = fresh.get();
  state.defaults.push_back(std::move(fresh));
  state.defaultByPath.emplace_back(path, raw);
  return raw;
}

std::vector<SettingsAsset*> SettingsResources::LoadAll(const std::string& path, const SettingsType& type) {
  std::vector<SettingsAsset*> out;
  std::filesystem::path folder;
  try {
    folder = AssetDatabase::Resolve(AssetPath(path), "");
  } catch (const AssetError&) {
    return out;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return out;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      names.push_back(entry.path().stem().string());
  // Directory iteration order is unspecified, so sorting makes the result repeatable; it compares
  // text, so "10" comes before "2".
  std::sort(names.begin(), names.end());
  for (const auto& name : names)
    if (SettingsAsset* object = Load(path + "/" + name, type)) out.push_back(object);
  return out;
}

void SettingsResources::Clear() {
  Loaded& state = State();
  for (const std::string& assetPath : state.assetPaths) AssetDatabase::Unload(assetPath);
  state.assetPaths.clear();
  state.defaultByPath.clear();
  state.defaults.clear();
}

}  // namespace Ostrel::Framework
