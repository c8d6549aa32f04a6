#include "game/MatchContent.h"

#include <string>

#include "game/SettingsManager.h"
#include "gameplay/LevelPlayer.h"
#include "graph/ContentTemplate.h"
#include "graph/Graph.h"
#include "graph/TemplateCache.h"
#include "levels/LevelLoader.h"
#include "platform/assets/TemplateError.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

using namespace Framework;

TemplateRef<Graph> EmptyGraphTemplate() {
  return LoadContentTemplate<Graph>(EMPTY_GRAPH_TEMPLATE);
}

bool BuildMatchContent(Framework::Scene& scene, LevelLoader* loader) {
  bool complete = true;
  try {
    // Checked first, so a broken packet or effect is reported by its file before anything is built.
    LoadContentTemplate<TemplateCache>(TEMPLATE_CACHE_TEMPLATE);
    ObjectTemplate::Find(TEMPLATE_CACHE_TEMPLATE)->Instantiate(nullptr, &scene);
  } catch (const std::runtime_error& e) {
    // AssetError from the check, TemplateError should the instance still fail.
    Log::Error(e.what());
    complete = false;
  }
  if (loader) {
    try {
      loader->m_NewGraphTemplate = EmptyGraphTemplate();
    } catch (const AssetError& e) {
      Log::Error(e.what());
      complete = false;
    }
  }
  return complete;
}

void ApplyMatchSettings(LevelLoader* loader, LevelPlayer* player) {
  if (loader) {
    loader->m_LevelSettings = SettingsManager::LevelSettings();
    loader->m_GeneralSettings = SettingsManager::GeneralSettings();
  }
  if (player) player->SetDifficultySettings(SettingsManager::DifficultySettings());
}

}  // namespace Ostrel::Game
