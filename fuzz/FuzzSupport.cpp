/*
 * Builds the temporary tree that the fuzz targets work in and swaps single documents in and out of
 * it. Initialize fills one shared state with the paths, which the other functions read, so it has
 * to run before them. The content folder holds real directories with links to the shipped files,
 * so replacing a document means removing its link first, and restoring it means linking it again.
 */
#include "FuzzSupport.h"

#include <sanitizer/common_interface_defs.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/assets/AssetDatabase.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/text/Log.h"

namespace Ostrel::Fuzz {

namespace fs = std::filesystem;

namespace {

class DropSink final : public Framework::LogSink {
 public:
  void Write(Framework::LogLevel, std::string_view, std::string_view) override {}
};

struct State {
  fs::path top, content, data, shipped;
};

// Created on first use. Initialize calls this before it registers RemoveTop, so the paths are
// destroyed only after that exit handler has read them.
State& S() {
  static State state;
  return state;
}

void RemoveTop() {
  std::error_code ignored;
  if (!S().top.empty()) fs::remove_all(S().top, ignored);
}

}  // namespace

void Initialize() {
  State& s = S();
  // A set top folder marks the work as done, so a second call changes nothing.
  if (!s.top.empty()) return;
  static DropSink drop;
  Framework::Log::SetSink(&drop);

  // Memory-backed when the machine has it: every run writes a file or two.
  fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "korvane-fuzz-XXXXXX").string();
  // The folder name is stored in the state only after this succeeds, so RemoveTop never gets a
  // path that was not created.
  if (!mkdtemp(pattern.data())) Fail("cannot make a temporary folder in " + base.string());
  s.top = pattern;
  std::atexit(RemoveTop);
  s.shipped = fs::path(KORVANE_SOURCE_DIR) / "assets";
  s.content = s.top / "assets";
  s.data = s.top / "data";
  fs::create_directories(s.data);
  for (auto it = fs::recursive_directory_iterator(s.shipped); it != fs::recursive_directory_iterator();
       ++it) {
    fs::path target = s.content / fs::relative(it->path(), s.shipped);
    if (it->is_directory())
      fs::create_directories(target);
    else
      fs::create_symlink(it->path(), target);
  }
  Framework::AssetDatabase::SetRoot(s.content);
  Framework::DataFolder::SetPath(s.data);
  Framework::Preferences::Reload();
}

const fs::path& ContentRoot() {
  return S().content;
}

const fs::path& DataRoot() {
  return S().data;
}

std::vector<std::string> Documents(std::string_view folder) {
  std::vector<std::string> out;
  // Lists the shipped tree, not the copy, so a document that is replaced at the moment does not
  // affect the result.
  fs::path dir = S().shipped / folder;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it)
    if (it->is_regular_file() && it->path().extension() == ".json")
      out.push_back(fs::relative(it->path(), S().shipped).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

void Replace(const std::string& relative, std::string_view bytes) {
  fs::path file = S().content / relative;
  std::error_code ignored;
  // Without this, the write would follow the link and overwrite the shipped file.
  fs::remove(file, ignored);
  WriteFile(file, bytes);
}

void Restore(const std::string& relative) {
  fs::path file = S().content / relative;
  std::error_code ignored;
  fs::remove(file, ignored);
  if (fs::exists(S().shipped / relative)) fs::create_symlink(S().shipped / relative, file);
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) Fail("cannot write " + path.string());
}

void ClearData() {
  std::error_code ignored;
  // Only the contents go; the folder itself stays because DataFolder points at it.
  for (const auto& entry : fs::directory_iterator(S().data)) fs::remove_all(entry.path(), ignored);
}

void Fail(const std::string& what) {
  // Through the sanitizers' report, which libFuzzer keeps when the target's stderr is closed.
  __sanitizer_report_error_summary(("fuzz check failed: " + what).c_str());
  abort();
}

}  // namespace Ostrel::Fuzz
