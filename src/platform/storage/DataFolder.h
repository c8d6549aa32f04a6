#pragma once
// The application's persistent data folder: where the profile, the preferences and every other file
// the game keeps between runs live.
//
// Which folder, first match wins:
//   1. the folder given to SetPath (the apps pass `--data-dir DIR` here; tests use a fresh one);
//   2. the environment variable KORVANE_DATA_DIR;
//   3. $XDG_DATA_HOME/korvane, or ~/.local/share/korvane when XDG_DATA_HOME is unset or relative.
// The folder is created on first use by Storage, not here, so asking for the path never writes.

#include <filesystem>
#include <string>

namespace Ostrel::Framework {

class DataFolder {
 public:
  // The folder in use, as an absolute path.
  static std::filesystem::path Path();
  // Overrides the folder for the rest of the run (empty: back to the environment and the default).
  static void SetPath(const std::filesystem::path& folder);
  // Reads `--data-dir DIR` from a command line, removes both arguments and applies them; returns
  // false (and leaves the arguments) when the flag has no value.
  static bool ApplyCommandLine(int& argc, char** argv);
  // The folder that the environment and the default give, ignoring SetPath.
  static std::filesystem::path DefaultPath();
};

}  // namespace Ostrel::Framework
