/*
 * Turns the edit options into an opened editor, then gives the window's frame loop to it. The
 * match content comes first because a catalogue level is read through the same loader; next the
 * level is chosen, its save name settled and the editor created in the active scene. Problems
 * found on the way are printed to stderr and end the run before its first frame.
 */
#include "EditMode.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "editor/EditorScreen.h"
#include "editor/LevelFiles.h"
#include "game/MatchContent.h"
#include "harness/LevelWorld.h"
#include "platform/loop/Application.h"
#include "platform/objects/Scene.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

using namespace Framework;

int RunEditor(DesktopApp& app, const EditOptions& options, const RunOptions& run) {
  Application::SetScreenSize({float(app.Window().PixelWidth()), float(app.Window().PixelHeight())});
  // The content the game's start-up would load, without the game: no profile is read or written.
  LevelWorld world;
  // A scene must be active by now. The world stays alive until app.Run has returned.
  Scene& scene = *SceneManager::ActiveScene();
  if (!BuildMatchContent(scene, &world.Loader())) {
    std::fprintf(stderr, "korvane: --edit: the match content could not be built\n");
    return 1;
  }
  LevelTemplate level;
  std::string fileName = "MyLevel";
  try {
    if (options.Level == "new") {
      level.Name = options.FileName.empty() ? fileName : options.FileName;
    } else if (LevelWorld::IsLevelNumber(options.Level)) {
      // A number too large for int makes stoi throw, which the handler below reports.
      level = CatalogueLevelDocument(world.Loader(), std::stoi(options.Level), &fileName);
    } else {
      level = ReadLevelFile(options.Level);
      fileName = std::filesystem::path(options.Level).stem().string();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvane: --edit: %s\n", e.what());
    return 1;
  }
  // An explicit name wins over the one derived above: boards/Ring.json alone gives "Ring", with
  // the name Arc it gives "Arc".
  if (!options.FileName.empty()) fileName = options.FileName;
  if (!IsLevelFileName(fileName)) {
    std::fprintf(stderr, "korvane: --edit: '%s' is not a level name (letters, digits, '-', '_')\n",
                 fileName.c_str());
    return 2;
  }
  EditorSetup setup;
  setup.FileName = fileName;
  setup.ToCatalogue = options.ToCatalogue;
  setup.GraphTemplate = EmptyGraphTemplate();
  setup.Settings = world.Loader().m_GeneralSettings;
  EditorScreen* editor = EditorScreen::Create(scene, level, setup);
  // An editor that started empty would save an empty level over the file it could not read.
  if (!editor->Opened()) {
    std::fprintf(stderr, "korvane: --edit %s: %s\n", options.Level.c_str(), editor->Status().c_str());
    return 1;
  }
  return app.Run(run);
}

}  // namespace Ostrel::Game
