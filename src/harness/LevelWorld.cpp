/*
 * Brings up the settings store and a level loader with its generator, loads boards into them and
 * describes the current level as JSON. LoadBoard sends a level number straight to the loader and a
 * file's text through LoadEntry, which turns it into a LevelConfig that this object owns while the
 * loader refers to it. Failures to build a level stay recorded in the loader until ThrowLoadError
 * raises them, so a caller that uses the loader directly has to call it afterwards.
 */
#include "harness/LevelWorld.h"

#include <cctype>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "game/MatchContent.h"
#include "game/SettingsManager.h"
#include "graph/Edge.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "levels/LevelConfig.h"
#include "levels/LevelTemplate.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/tasks/TaskScheduler.h"

namespace Ostrel::Game {

using Framework::FloatForJson;
using Framework::Json;

LevelWorld::LevelWorld() {
  SettingsManager::RegisterStoreType();
  if (!Framework::SettingsManagerBase::LoadSetting(0, false))
    throw std::runtime_error("the settings store could not be loaded");
  if (!AgentSettingsCollection::Current())
    throw std::runtime_error("the agent collection could not be loaded");
  Framework::SceneObject* object = Framework::SceneObject::Create("LevelLoader");
  m_Loader = object->AddComponent<LevelLoader>();
  m_Generator = object->AddComponent<LevelGenerator>();
  // The two components refer to each other and sit on one scene object, so neither is meant to be
  // used without the other.
  m_Loader->m_Generator = m_Generator;
  m_Generator->m_LevelLoader = m_Loader;
  // Levels are built into the shipped empty graph, as in the game.
  m_Loader->m_NewGraphTemplate = EmptyGraphTemplate();
  ApplyMatchSettings(m_Loader, nullptr);
}

LevelWorld::~LevelWorld() {
  // A tutorial level's hint waits on its clip between frames; it ends with the world.
  Framework::TaskScheduler::Reset();
  // m_Board is destroyed only after this body has run, so the entry the loader refers to still
  // exists while the scenes are reset.
  Framework::SceneManager::Reset();
  // The world is the only user of the store while it lives; leave none behind.
  Framework::SettingsManagerBase::Unload();
  Framework::SettingsManagerBase::UnregisterStoreType(Framework::SettingsTypeOf<SettingsManager>());
}

bool LevelWorld::IsLevelNumber(const std::string& board) {
  std::size_t digits = !board.empty() && (board[0] == '-' || board[0] == '+') ? 1 : 0;
  // Refuses an empty name or a lone sign. The limit of ten digits keeps std::stoll from
  // overflowing, so a longer run of digits counts as a file name, even one padded with zeros.
  if (digits == board.size() || board.size() - digits > 10) return false;
  for (std::size_t i = digits; i < board.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(board[i]))) return false;
  long long value = std::stoll(board);
  // Ten digits can still exceed an int: 2147483647 is a level number, 2147483648 is not.
  // LoadBoard's std::stoi relies on this check.
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

void LevelWorld::LoadEntry(const std::string& json, const std::string& source) {
  // Held locally until the loader has taken it, so a parse error leaves both m_Board and the
  // loader's current level as they were.
  auto config = std::make_unique<LevelConfig>();
  try {
    Json document = Framework::ParseJson(json, source);
    if (document.is_object() && document.contains("Nodes")) {
      // A level file itself (as under assets/Levels/, or saved by the editor), kept under its name.
      LevelTemplate::Keep(source, LevelTemplate::Parse(json, source));
      // The config refers to the template by the name it was kept under just above, so both must
      // use the same source.
      config->Template = source;
    } else {
      Framework::ReadFields(document, *config, source);
    }
  } catch (const Framework::JsonFieldError& e) {
    std::string what = e.what();
    // Adds the source only where the message does not already start with it: for "a.json",
    // "a.json: bad field" stays as it is and "bad field" becomes "a.json: bad field".
    throw std::runtime_error(what.rfind(source, 0) == 0 ? what : source + ": " + what);
  }
  m_Loader->LoadConfig(*config, source);
  // The previous entry goes only once the loader no longer refers to it.
  m_Board = std::move(config);
}

std::string LevelWorld::LoadBoard(const std::string& board) {
  if (IsLevelNumber(board)) {
    int number = std::stoi(board);
    m_Loader->LoadLevel(number);
    // Dropped after LoadLevel, when the loader has moved on from the old entry, but before the
    // check below, so BoardEntry is null even if the numbered level fails.
    m_Board.reset();
    ThrowLoadError();
    return "level " + std::to_string(number);
  }
  std::ifstream in(board, std::ios::binary);
  if (!in) throw std::runtime_error(board + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  LoadEntry(text.str(), board);
  // LoadEntry itself reports malformed JSON; an error the loader recorded while building the level
  // surfaces only here.
  ThrowLoadError();
  return board;
}

void LevelWorld::ThrowLoadError() const {
  // Every tool fails alike on a level that cannot be built, with the loader's words (the file and
  // the field), instead of going on with an empty board.
  if (!m_Loader->CurrentError().empty()) throw std::runtime_error(m_Loader->CurrentError());
}

// Writes the same keys as LevelLayoutJson, but takes positions, owners and shields from the live
// graph, so they show the board as it is now.
Json LevelWorld::CurrentLevelJson() {
  Game::Graph* graph = m_Loader->Graph;
  // The generator's last layout describes the board only if the graph on show is the one it
  // generated; after another kind of level it could belong to an earlier board.
  bool generated = graph && graph == m_Generator->GeneratedGraph();
  const LevelLayout* layout = generated ? &m_Generator->LastLayout() : nullptr;
  const LevelTemplate* authored = nullptr;
  if (!generated && m_Loader->m_LevelConfig && !m_Loader->m_LevelConfig->Template.empty())
    authored = &LevelTemplate::Load(m_Loader->m_LevelConfig->Template);

  Json nodes = Json::array();
  // Layout and template entries are matched to graph nodes by position in this list, so the graph
  // must keep its nodes in the order they were built.
  std::vector<Node*> order = graph ? graph->Nodes() : std::vector<Node*>{};
  for (std::size_t i = 0; i < order.size(); ++i) {
    Node* node = order[i];
    Json entry = Json::object();
    entry["cell"] = layout ? Json::array({layout->Nodes[i].Cell.x, layout->Nodes[i].Cell.y}) : Json(nullptr);
    entry["pos"] = Json::array({FloatForJson(node->Position().x), FloatForJson(node->Position().y)});
    std::string templ;
    if (layout)
      templ =
          m_Generator->Setup.NodesSetup[static_cast<std::size_t>(layout->Nodes[i].TemplateIndex)].Template;
    else if (authored && i < authored->Nodes.size())
      templ = authored->Nodes[i].Template;
    // Stays an empty string when neither a layout nor an authored template covers this node.
    entry["template"] = templ;
    entry["owner"] = node->AgentID.GetID();
    entry["shields"] = node->CurrentShields;
    nodes.push_back(std::move(entry));
  }
  // Turns a node pointer into its index in the nodes array above; a pointer that is not in the
  // list would yield the list's size.
  auto indexOf = [&](const Node* n) {
    return static_cast<int>(std::find(order.begin(), order.end(), n) - order.begin());
  };
  Json edges = Json::array();
  if (graph)
    for (const Edge* e : graph->Edges())
      edges.push_back(Json::array({indexOf(e->Nodes[0]), indexOf(e->Nodes[1])}));

  Json out = Json::object();
  out["size"] = layout ? Json::array({layout->Size.x, layout->Size.y}) : Json(nullptr);
  out["nodes"] = std::move(nodes);
  out["edges"] = std::move(edges);
  out["startNodes"] = layout ? Json(layout->StartNodes) : Json(nullptr);
  out["unmixedRoots"] = layout && layout->UnmixedRoots ? Json(*layout->UnmixedRoots) : Json(nullptr);
  return out;
}

}  // namespace Ostrel::Game
