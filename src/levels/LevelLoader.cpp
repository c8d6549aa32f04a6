/*
 * Turns a level number or a catalogue entry into the one graph under this object. Both load paths
 * first destroy the old graph and clear the hint and error, then build from a template or through
 * the generator. A LevelSetupError, or in BuildConfig an AssetError too, ends in Fail, which puts
 * an empty graph in place. Catalogue loads set LevelID and raise OnGraphLoaded even after such a
 * failure; endless loads do neither and return false.
 */
#include "levels/LevelLoader.h"

#include <exception>
#include <vector>

#include "graph/GeneralSettings.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelSettings.h"
#include "levels/LevelSetupError.h"
#include "levels/LevelTemplate.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/objects/SceneObject.h"
#include "platform/tasks/Wait.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

using Framework::SceneObject;

LevelLoader::LevelLoader()
    : m_NewGraphTemplate(TemplateRef<Game::Graph>::Of<Game::Graph>(
          [](SceneObject* parent) { return Game::Graph::Create("Graph", parent); })) {}

LevelSettings* LevelLoader::Settings() const {
  return m_LevelSettings;
}

int LevelLoader::LevelCount() const {
  LevelSettings* settings = Settings();
  return settings ? static_cast<int>(settings->LevelConfigs.size()) : 0;
}

// The graph may already be on its way out, so Destroy is called only on one that is live and not
// being destroyed. The pointer is dropped either way.
void LevelLoader::DestroyGraph() {
  if (Graph && Graph->IsLive && !Graph->GetSceneObject().IsDestroying())
    SceneObject::Destroy(&Graph->GetSceneObject());
  Graph = nullptr;
}

void LevelLoader::ClearGraph() {
  DestroyGraph();
  Graph = m_NewGraphTemplate.Instantiate(&GetSceneObject());
  if (Graph) Graph->SetGeneralSettings(m_GeneralSettings);
}

bool LevelLoader::LoadLevel(int levelID) {
  DestroyGraph();
  m_Hint.clear();
  m_Error.clear();
  LevelSettings* settings = Settings();
  // With 5 catalogue levels, 0 to 4 pass on, while 5 or -1 is taken as an endless seed. A null
  // catalogue counts 0 levels, so `settings` cannot be null below this branch.
  if (levelID < 0 || levelID > LevelCount() - 1) {
    try {
      if (!settings || !m_Generator)
        throw LevelSetupError(std::string(LevelSettings::FILE) +
                              ": no endless setup or generator to build it");
      settings->FinalInfiniteGeneratorSetup.Seed = levelID;
      m_Generator->Generate(settings->FinalInfiniteGeneratorSetup,
                            std::string(LevelSettings::FILE) + ": FinalInfiniteGeneratorSetup");
    } catch (const LevelSetupError& e) {
      Fail(e.what());
    }
    return false;
  }

  std::string where = std::string(LevelSettings::FILE) + ": LevelConfigs[" + std::to_string(levelID) + "]";
  BuildConfig(settings->LevelConfigs[static_cast<std::size_t>(levelID)], where);
  LevelID = levelID;
  // A graph built from a template has not gone through ClearGraph, so it gets the general settings
  // here, before the listeners of OnGraphLoaded run.
  if (Graph) Graph->SetGeneralSettings(m_GeneralSettings);
  OnGraphLoaded.Invoke();
  return true;
}

void LevelLoader::LoadConfig(const LevelConfig& config, const std::string& where) {
  DestroyGraph();
  m_Hint.clear();
  m_Error.clear();
  BuildConfig(config, where);
  LevelID = -1;
  if (Graph) Graph->SetGeneralSettings(m_GeneralSettings);
  OnGraphLoaded.Invoke();
}

// A template wins when an entry has both. The entry's address is kept and CurrentHintTerm reads it
// later, so the entry must outlive its time as the current level.
void LevelLoader::BuildConfig(const LevelConfig& config, const std::string& where) {
  m_LevelConfig = &config;
  try {
    if (!config.Template.empty()) {
      const LevelTemplate& level = LevelTemplate::Load(config.Template);
      Graph = level.Instantiate(&GetSceneObject(), config.Template, m_NewGraphTemplate);
      // Reached only once Instantiate has returned, so a level that failed to build shows no hint.
      m_Hint = level.Hint;
    } else if (config.GeneratorSetup) {
      if (!m_Generator) throw LevelSetupError(where + ": no generator to build the level");
      // A copy: the authored setup, seed included, stays as it is.
      LevelGeneratorSetup clone = *config.GeneratorSetup;
      m_Generator->Generate(clone, where + ".GeneratorSetup");
    } else {
      throw LevelSetupError(where + ": has neither a template nor a generator setup");
    }
  } catch (const LevelSetupError& e) {
    Fail(e.what());
  } catch (const Framework::AssetError& e) {
    Fail(e.what());
  }
}

void LevelLoader::Fail(const std::string& error) {
  Framework::Log::Error(error);
  m_Hint.clear();
  m_Error = error;
  ClearGraph();
}

// The term uses the last part of the template path: "Levels/FirstDrag" gives
// "Level.FirstDrag.Hint". Without a slash, npos + 1 wraps to 0 and the whole path is kept.
std::string LevelLoader::CurrentHintTerm() const {
  if (m_Hint.empty() || !m_LevelConfig || m_LevelConfig->Template.empty()) return {};
  const std::string& path = m_LevelConfig->Template;
  return "Level." + path.substr(path.find_last_of('/') + 1) + ".Hint";
}

void LevelLoader::NewGraph() {
  ClearGraph();
  LevelID = -1;
}

void LevelLoader::Reload() {
  LoadLevel(LevelID);
}

void LevelLoader::LoadNextLevel() {
  if (LevelCount() == 0) return;
  LevelID += 1;
  // Wraps around the catalogue: with 5 levels, 4 is followed by 0, and LoadPreviousLevel goes from
  // 0 back to 4.
  if (LevelID > LevelCount() - 1) LevelID = 0;
  LoadLevel(LevelID);
}

void LevelLoader::LoadPreviousLevel() {
  if (LevelCount() == 0) return;
  LevelID -= 1;
  if (LevelID < 0) LevelID = LevelCount() - 1;
  LoadLevel(LevelID);
}

// Does not wrap: after level 4 of 5 comes 5, an endless level. LoadLevel leaves LevelID alone for
// those, so the raise here is what makes the next call ask for 6.
void LevelLoader::LoadNextOrGenerate() {
  LevelID += 1;
  LoadLevel(LevelID);
}

void LevelLoader::ChargePlayerNodes() {
  ChargePlayerNodesAsync().Forget();
}

Framework::Task<> LevelLoader::ChargePlayerNodesAsync() {
  std::vector<Node*> playerNodes;
  if (Graph)
    for (Node* node : Graph->Nodes()) {
      const AgentSettings* owner = node->AgentID.GetSettings();
      if (owner && owner->ControlledByPlayer) playerNodes.push_back(node);
    }
  if (playerNodes.empty()) co_return;
  // Without general settings, a default-constructed GeneralSettings supplies the charge.
  float charge = static_cast<float>(m_GeneralSettings ? m_GeneralSettings->StartNodeChargeEnergy
                                                      : GeneralSettings().StartNodeChargeEnergy);
  for (Node* node : playerNodes) {
    node->Energy = charge;
    node->AnimateChargeUp();
  }
  co_await Framework::Wait::Milliseconds(1000);
}

}  // namespace Ostrel::Game
