#pragma once
// korvane --edit: the level editor in the window.

#include <string>

namespace Ostrel::Framework {
class DesktopApp;
struct RunOptions;
}  // namespace Ostrel::Framework

namespace Ostrel::Game {

struct EditOptions {
  // A catalogue level number, a level file, or "new" for an empty level.
  std::string Level;
  // The name the level is saved under; empty: the opened file's, "MyLevel" for a new one.
  std::string FileName;
  // Save into the content folder (--assets was given) and its catalogue.
  bool ToCatalogue = false;
};

// Opens the editor on the level and runs the window until it closes; the process exit status.
int RunEditor(Framework::DesktopApp& app, const EditOptions& options, const Framework::RunOptions& run);

}  // namespace Ostrel::Game
