#pragma once
// Loads level N: a hand-made catalogue level from its template or its generator setup, and every
// number outside the catalogue generated from the endless setup with the number as seed. It owns
// the one level graph, replacing it on every load.

#include <string>

#include "graph/GraphEvent.h"
#include "graph/TemplateRef.h"
#include "levels/IMatchLevelLoader.h"
#include "platform/objects/Component.h"
#include "platform/tasks/Task.h"

namespace Ostrel::Game {

class GeneralSettings;
class Graph;
class LevelGenerator;
class LevelSettings;
struct LevelConfig;

class LevelLoader : public Framework::Component, public IMatchLevelLoader {
  OSTREL_KEYS(LevelLoader, Framework::Component, IMatchLevelLoader)

 public:
  LevelLoader();

  // An empty graph; every level, hand-made or generated, is built into an instance of it.
  TemplateRef<Game::Graph> m_NewGraphTemplate;
  LevelGenerator* m_Generator = nullptr;
  // The catalogue entry loaded last.
  const LevelConfig* m_LevelConfig = nullptr;
  // The catalogue and the general settings, given by whoever builds the loader (the main scene,
  // the harness); without a catalogue every level is generated, without general settings their
  // defaults apply.
  LevelSettings* m_LevelSettings = nullptr;
  const GeneralSettings* m_GeneralSettings = nullptr;
  // The number of the catalogue level loaded last; -1 before the first.
  int LevelID = -1;
  // The current level's graph.
  Game::Graph* Graph = nullptr;
  // Raised after a catalogue level was loaded.
  GraphEvent<> OnGraphLoaded;

  int LevelCount() const;
  // True for a catalogue level, false for an endless one. A level that cannot be built is logged
  // as an error, leaves an empty graph and its reason in CurrentError().
  bool LoadLevel(int levelID) override;
  // Builds a level from a catalogue entry kept by the caller (benchmark and tool boards named by
  // file); `where` names it in errors. The loaded level counts as no catalogue number (LevelID -1).
  void LoadConfig(const LevelConfig& config, const std::string& where);
  Game::Graph* CurrentGraph() const override { return Graph; }
  const std::string& CurrentHint() const override { return m_Hint; }
  std::string CurrentHintTerm() const override;
  const std::string& CurrentError() const override { return m_Error; }
  // Sets every player node's energy to the start charge; started and forgotten.
  void ChargePlayerNodes() override;
  void ClearGraph();

  // Authoring and testing aids.
  void NewGraph();
  void Reload();
  void LoadNextLevel();
  void LoadPreviousLevel();
  void LoadNextOrGenerate();

 private:
  LevelSettings* Settings() const;
  void DestroyGraph();
  void BuildConfig(const LevelConfig& config, const std::string& where);
  Framework::Task<> ChargePlayerNodesAsync();
  // Logs why the level cannot be built, keeps the reason and leaves an empty graph.
  void Fail(const std::string& error);

  std::string m_Hint;   // the loaded hand-made level's hint text
  std::string m_Error;  // why the level on the board could not be built; empty when it was
};

}  // namespace Ostrel::Game
