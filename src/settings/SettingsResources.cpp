#include "settings/SettingsResources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Format.h"
#include "platform/Log.h"

namespace Ostrel::Framework {

namespace {
std::filesystem::path& RootPath() {
  // KORVANE_ASSETS overrides; otherwise the assets folder of the working directory.
  static std::filesystem::path root = [] {
    const char* env = std::getenv("KORVANE_ASSETS");
    return std::filesystem::path(env && *env ? env : "assets");
  }();
  return root;
}

// Resource paths come from authored names: keep them inside the resources folder.
bool IsSafeResourcePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}
}  // namespace

void SettingsResources::SetRoot(std::filesystem::path assetsFolder) {
  RootPath() = std::move(assetsFolder);
  Clear();
}

const std::filesystem::path& SettingsResources::Root() {
  return RootPath();
}

std::filesystem::path SettingsResources::FileOf(const std::string& path) {
  return RootPath() / "Resources" / (path + ".json");
}

bool SettingsResources::Exists(const std::string& path) {
  std::error_code error;
  return IsSafeResourcePath(path) && std::filesystem::is_regular_file(FileOf(path), error);
}

SettingsAsset* SettingsResources::Find(const std::string& path) {
  for (auto& e : s_Loaded)
    if (e.path == path) return e.object.get();
  return nullptr;
}

SettingsAsset* SettingsResources::Load(const std::string& path, const SettingsType& type) {
  if (SettingsAsset* cached = Find(path)) return type.Accepts(cached) ? cached : nullptr;
  if (!Exists(path)) return nullptr;

  std::filesystem::path file = FileOf(path);
  auto object = type.Create();
  std::string name = path.substr(path.rfind('/') + 1);
  object->SetName(name);
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  try {
    object->ReadDocument(ParseJson(text.str(), file.string()));
  } catch (const JsonFieldError& e) {
    // Keep the defaults: one broken document must not take the game down with it.
    std::string where =
        e.Path().rfind(file.string(), 0) == 0 ? std::string(e.what()) : file.string() + ": " + e.what();
    Log::Error(Format("Settings document {0} could not be read, using defaults: {1}", path, where));
    object = type.Create();
  }
  object->SetName(std::move(name));
  SettingsAsset* raw = object.get();
  s_Loaded.push_back({path, std::move(object)});
  return raw;
}

std::vector<SettingsAsset*> SettingsResources::LoadAll(const std::string& path, const SettingsType& type) {
  std::vector<SettingsAsset*> out;
  std::error_code error;
  std::filesystem::path folder = RootPath() / "Resources" / path;
  if (!IsSafeResourcePath(path) || !std::filesystem::is_directory(folder, error)) return out;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  for (const auto& name : names)
    if (SettingsAsset* object = Load(path + "/" + name, type)) out.push_back(object);
  return out;
}

void SettingsResources::Clear() {
  s_Loaded.clear();
}

}  // namespace Ostrel::Framework
