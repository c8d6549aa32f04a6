// Level files as the game and `korvane-cli level --board` load them. An even first byte: the rest
// replaces one of the catalogue's hand-made levels (Levels/*.json, picked by the second byte),
// loaded through a catalogue entry {"Template": ...}; an odd one: the rest is the entry file itself
// (a template path, or a generator setup with its seed). The level is built into the shipped empty
// graph and printed as the tool prints it.
//
// A level that cannot be loaded is std::runtime_error naming the file; any other exception, a
// sanitizer report or a hang is a finding.

#include <memory>
#include <stdexcept>

#include "FuzzSupport.h"
#include "harness/LevelWorld.h"
#include "levels/LevelTemplate.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/tasks/TaskScheduler.h"

namespace {

using namespace Ostrel;

struct Target {
  std::vector<std::string> levels;
  std::unique_ptr<Game::LevelWorld> world;
  std::string entry;
};

// Never destroyed: the world must not outlive the settings store's state at exit.
Target& T() {
  static Target* target = new Target;
  return *target;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::Initialize();
  T().levels = Fuzz::Documents("Levels");
  T().world = std::make_unique<Game::LevelWorld>();
  T().entry = (Fuzz::ContentRoot().parent_path() / "entry.json").string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  Target& t = T();
  std::string replaced;
  if (data[0] % 2 == 0) {
    replaced = t.levels[data[1] % t.levels.size()];
    Fuzz::Replace(replaced, Fuzz::Text(data + 2, size - 2));
    std::string path = replaced.substr(0, replaced.size() - 5);
    Fuzz::WriteFile(t.entry, R"({"Template": ")" + path + "\"}");
  } else {
    Fuzz::WriteFile(t.entry, Fuzz::Text(data + 1, size - 1));
  }
  try {
    t.world->LoadBoard(t.entry);
    t.world->CurrentLevelJson().dump(-1, ' ', false, Framework::Json::error_handler_t::replace);
  } catch (const std::runtime_error&) {
    // The reader's own error, naming the file.
  }
  // No frames run here: a tutorial level's hint would wait on its clip for ever.
  Framework::TaskScheduler::Reset();
  if (!replaced.empty()) {
    Fuzz::Restore(replaced);
    Game::LevelTemplate::ClearLoaded();
  }
  return 0;
}
