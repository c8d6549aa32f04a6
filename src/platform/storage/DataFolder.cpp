#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <cstring>

namespace Ostrel::Framework {

namespace {
std::filesystem::path& Override() {
  static std::filesystem::path path;
  return path;
}

std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}
}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
  if (auto path = FromEnvironment("KORVANE_DATA_DIR"); !path.empty()) return std::filesystem::absolute(path);
  // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
  if (auto xdg = FromEnvironment("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) return xdg / "korvane";
  if (auto home = FromEnvironment("HOME"); !home.empty())
    return std::filesystem::absolute(home / ".local" / "share" / "korvane");
  // No home at all (a bare service account): keep the data beside the working folder.
  return std::filesystem::absolute("korvane-data");
}

std::filesystem::path DataFolder::Path() {
  return Override().empty() ? DefaultPath() : Override();
}

void DataFolder::SetPath(const std::filesystem::path& folder) {
  Override() = folder.empty() ? std::filesystem::path() : std::filesystem::absolute(folder);
}

bool DataFolder::ApplyCommandLine(int& argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data-dir") != 0) continue;
    if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
    SetPath(argv[i + 1]);
    for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
    argc -= 2;
    --i;
  }
  return true;
}

}  // namespace Ostrel::Framework
