/*
 * Reads and writes level files around the editor's document form. A level comes in from a path or
 * from a numbered catalogue level, which is either an authored template or a generated level
 * rewritten as one. It goes out through LevelFileText, either to the player's storage or into the
 * game's content, where the catalogue's list is extended as well. Both save functions check the
 * name before they touch a file, and failures in writing reach the caller as std::runtime_error.
 */
#include "editor/LevelFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "editor/LevelEditor.h"
#include "graph/Edge.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "levels/LevelConfig.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelLoader.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/storage/Storage.h"

namespace Ostrel::Game {

namespace {

// Relative to the asset root: ReadText takes it as it is, while writing joins it to Root().
constexpr const char* CATALOGUE_FILE = "Resources/Settings/LevelSettings.json";

void CheckName(const std::string& name) {
  if (!IsLevelFileName(name))
    throw std::runtime_error("'" + name + "' is not a level name (1 to 48 letters, digits, '-' or '_')");
}

}  // namespace

// The name becomes part of a path and of a JSON string. Without '/', '\\' or '.' it stays a single
// path component, and without quotes it needs no escaping. The ranges are spelled out so that the
// locale has no say.
bool IsLevelFileName(const std::string& name) {
  if (name.empty() || name.size() > 48) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

LevelTemplate ReadLevelFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  try {
    // Parsed once just to look for "Nodes", so that some other JSON file gets a plain message;
    // LevelTemplate::Parse then reads the text itself.
    Framework::Json document = Framework::ParseJson(text.str(), path);
    if (!document.is_object() || !document.contains("Nodes"))
      throw std::runtime_error(path + ": not a level file (no \"Nodes\")");
    return LevelTemplate::Parse(text.str(), path);
  } catch (const Framework::JsonFieldError& e) {
    std::string what = e.what();
    // Adds the path only when the message does not begin with it already; rfind with position 0 is
    // a test for a prefix.
    throw std::runtime_error(what.rfind(path, 0) == 0 ? what : path + ": " + what);
  }
}

// Loads the level into the loader's graph, since a generated level exists only there. If neither
// source applies, the result is an empty level and fileName is left untouched.
LevelTemplate CatalogueLevelDocument(LevelLoader& loader, int number, std::string* fileName) {
  bool catalogue = loader.LoadLevel(number);
  LevelTemplate level;
  const LevelConfig* config = catalogue ? loader.m_LevelConfig : nullptr;
  if (config && !config->Template.empty()) {
    // The file name is what follows the last '/': "Levels/Bridge" gives "Bridge". Without a '/',
    // npos + 1 wraps to 0 and the whole string is kept.
    level = LevelTemplate::Load(config->Template);
    *fileName = config->Template.substr(config->Template.rfind('/') + 1);
  } else if (loader.Graph && loader.m_Generator && !loader.Graph->Nodes().empty()) {
    const LevelGenerator& generator = *loader.m_Generator;
    const LevelLayout& layout = generator.LastLayout();
    const std::vector<Node*>& nodes = loader.Graph->Nodes();
    level.Name = "Level" + std::to_string(number);
    // Nodes and layout entries are paired by index: the layout knows which template was used, the
    // graph's node has the position, owner and shields.
    for (std::size_t i = 0; i < nodes.size() && i < layout.Nodes.size(); ++i) {
      LevelTemplateNode node;
      node.Template =
          generator.Setup.NodesSetup[static_cast<std::size_t>(layout.Nodes[i].TemplateIndex)].Template;
      node.Position = nodes[i]->Position();
      node.Owner = nodes[i]->AgentID.GetID();
      // The generator sets every node's shields; the kind's own value is not written down.
      node.Fields.Values[LevelEditor::SHIELDS_FIELD] = nodes[i]->CurrentShields;
      level.Nodes.push_back(std::move(node));
    }
    // Edges point at node objects, while a file names nodes by index, so each end is looked up in
    // the graph's list.
    auto indexOf = [&](const Node* n) {
      return int(std::find(nodes.begin(), nodes.end(), n) - nodes.begin());
    };
    for (const Edge* edge : loader.Graph->Edges())
      level.Edges.emplace_back(indexOf(edge->Nodes[0]), indexOf(edge->Nodes[1]));
    *fileName = "Level-" + std::to_string(number);
  }
  // Comes last because the generated branch reads node and edge objects that belong to the graph.
  loader.ClearGraph();
  return level;
}

std::string SavePlayerLevel(const LevelTemplate& level, const std::string& name) {
  CheckName(name);
  std::string key = "Levels/" + name + ".json";
  try {
    Framework::Storage::CreateFolder("Levels");
    Framework::Storage::WriteText(key, LevelFileText(level));
    return Framework::Storage::Resolve(key).string();
  } catch (const Framework::StorageError& e) {
    throw std::runtime_error(e.what());
  }
}

std::string SaveCatalogueLevel(const LevelTemplate& level, const std::string& name) {
  CheckName(name);
  std::filesystem::path root = Framework::AssetDatabase::Root();
  std::filesystem::path file = root / "Levels" / (name + ".json");
  std::string entry = "{\"Template\": \"Levels/" + name + "\"}";
  std::optional<std::string> catalogue = Framework::AssetDatabase::ReadText(CATALOGUE_FILE);
  if (!catalogue) throw std::runtime_error(std::string(CATALOGUE_FILE) + ": not found");
  // The catalogue is edited as text so that its layout stays as authored: the new entry goes after
  // the last one of "LevelConfigs".
  std::string updated = *catalogue;
  // An entry with exactly this text is not added twice, so saving a listed level again rewrites
  // only its own file.
  if (updated.find(entry) == std::string::npos) {
    std::size_t list = updated.find("\"LevelConfigs\"");
    std::size_t open = list == std::string::npos ? list : updated.find('[', list);
    if (open == std::string::npos)
      throw std::runtime_error(std::string(CATALOGUE_FILE) + ": no LevelConfigs list");
    // The list's closing bracket: the first ']' at the list's own depth.
    int depth = 0;
    std::size_t close = std::string::npos;
    bool quoted = false;
    // Brackets inside strings do not count, and a backslash skips the next character so that \"
    // does not end a string. For [{"a": "]"}] the depth goes 1, 2, 1, 0, and the last bracket is
    // the one found.
    for (std::size_t i = open; i < updated.size() && close == std::string::npos; ++i) {
      char c = updated[i];
      if (quoted) {
        if (c == '\\') ++i;
        if (c == '"') quoted = false;
      } else if (c == '"') {
        quoted = true;
      } else if (c == '[' || c == '{') {
        ++depth;
      } else if ((c == ']' || c == '}') && --depth == 0) {
        close = i;
      }
    }
    if (close == std::string::npos)
      throw std::runtime_error(std::string(CATALOGUE_FILE) + ": LevelConfigs is not closed");
    // Finds the last character of the list's content, or '[' itself when the list is empty, in
    // which case no comma is needed. The new entry goes right after it, so the line break before
    // ']' is kept.
    std::size_t last = updated.find_last_not_of(" \t\r\n", close - 1);
    bool empty = last == open;
    updated.insert(last + 1, std::string(empty ? "" : ",") + "\n    " + entry);
  }
  try {
    std::filesystem::create_directories(file.parent_path());
    // The level's file is written before the catalogue, so a failure here leaves no catalogue
    // entry naming a file that was not written.
    Framework::Storage::WriteFileAtomically(file, LevelFileText(level));
    if (updated != *catalogue) Framework::Storage::WriteFileAtomically(root / CATALOGUE_FILE, updated);
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
  return file.string();
}

}  // namespace Ostrel::Game
