#pragma once
// Where the editor reads and writes levels. A player's levels live in the data folder under
// Levels/<name>.json; a designer's (the editor started with --assets) go to the content folder's
// Levels/ and into the catalogue. Names are checked before they become paths: letters, digits, '-'
// and '_', so no name leads anywhere else. Every file is written atomically.

#include <string>

#include "levels/LevelTemplate.h"

namespace Ostrel::Game {

class LevelLoader;

// 1 to 48 characters of A-Z, a-z, 0-9, '-' and '_'.
bool IsLevelFileName(const std::string& name);

// A level file's document; throws std::runtime_error naming the file when it cannot be read or is
// not a level.
LevelTemplate ReadLevelFile(const std::string& path);

// Level `number` as the game loads it, as a document to edit: a hand-made level's own file, or the
// nodes and edges a generated one is built with. `fileName` gets the name it saves under (the
// catalogue file's, "Level-N" for a generated level). The loader's graph is left empty.
LevelTemplate CatalogueLevelDocument(LevelLoader& loader, int number, std::string* fileName);

// Writes the level to the data folder's Levels/<name>.json and returns the file's path; throws
// std::runtime_error (a bad name, a failed write).
std::string SavePlayerLevel(const LevelTemplate& level, const std::string& name);

// Writes the level to <content>/Levels/<name>.json and, when the catalogue does not list it yet,
// adds {"Template": "Levels/<name>"} as its last hand-made entry (the catalogue file written
// atomically too); returns the level file's path. Throws std::runtime_error.
std::string SaveCatalogueLevel(const LevelTemplate& level, const std::string& name);

}  // namespace Ostrel::Game
