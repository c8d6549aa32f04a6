/*
 * Gives typed access to the game's settings records. When the store initialises, each record is
 * constructed by name and a handle to it is kept in one shared static set. The static accessors
 * read those handles, so they need no store instance and return null when no record is loaded. The
 * store type must be registered before the first load.
 */
#include "game/SettingsManager.h"

#include "audio/AudioSystemSettings.h"
#include "debug/DebugSettings.h"
#include "gameplay/AIDifficultySettings.h"
#include "graph/AgentSettingsCollection.h"
#include "graph/GeneralSettings.h"
#include "gui/ScreenSettings.h"
#include "levels/LevelSettings.h"
#include "services/AdsSettings.h"
#include "services/AppsFlyerSettings.h"
#include "services/NotificationsSettings.h"

namespace Ostrel::Game {

using Framework::ObjectRef;

namespace {
// Handles, so the accessors read null once the store is unloaded instead of dangling.
struct Children {
  ObjectRef<::Ostrel::Game::GeneralSettings> General;
  ObjectRef<::Ostrel::Game::ScreenSettings> Screens;
  ObjectRef<::Ostrel::Game::AppsFlyerSettings> AppsFlyer;
  ObjectRef<AudioSystemSettings> Audio;
  ObjectRef<::Ostrel::Game::NotificationsSettings> Notifications;
  ObjectRef<::Ostrel::Game::AgentSettingsCollection> Agents;
  ObjectRef<::Ostrel::Game::LevelSettings> Levels;
  ObjectRef<AIDifficultySettings> Difficulty;
  ObjectRef<::Ostrel::Game::AdsSettings> Ads;
  ObjectRef<::Ostrel::Game::DebugSettings> Debug;
};
// One set for the whole process, created on first use with empty handles, so an accessor called
// before loading reads null.
Children& Loaded() {
  static Children children;
  return children;
}
}  // namespace

// Assigns every handle anew, so loading the store again replaces those left from an earlier load.
// A new record needs a handle in Children, a line here and an accessor.
void SettingsManager::OnInitialize() {
  Children& c = Loaded();
  // The full qualification is needed because inside this class the plain name GeneralSettings
  // means the accessor, not the type. AudioSystemSettings and AIDifficultySettings do without it,
  // as their accessors are named differently.
  c.General = ConstructSettings<::Ostrel::Game::GeneralSettings>("GeneralSettings", true);
  c.Screens = ConstructSettings<::Ostrel::Game::ScreenSettings>("ScreenSettings", true);
  c.AppsFlyer = ConstructSettings<::Ostrel::Game::AppsFlyerSettings>("AppsFlyerSettings", true);
  // The string names the record and need not match its type: here it is "Music", and further down
  // "Notifications" and "Ads".
  c.Audio = ConstructSettings<AudioSystemSettings>("Music", true);
  c.Notifications = ConstructSettings<::Ostrel::Game::NotificationsSettings>("Notifications", true);
  c.Agents = ConstructSettings<::Ostrel::Game::AgentSettingsCollection>("AgentSettingsCollection", true);
  c.Levels = ConstructSettings<::Ostrel::Game::LevelSettings>("LevelSettings", true);
  c.Difficulty = ConstructSettings<AIDifficultySettings>("AIDifficultySettings", true);
  c.Ads = ConstructSettings<::Ostrel::Game::AdsSettings>("Ads", true);
  c.Debug = ConstructSettings<::Ostrel::Game::DebugSettings>("DebugSettings", true);
}

// The return type can stay unqualified because it is looked up before the class scope begins.
GeneralSettings* SettingsManager::GeneralSettings() {
  // The caller gets a plain pointer without the handle's protection, so it should be asked for
  // again after an unload and not stored.
  return Loaded().General.Get();
}
ScreenSettings* SettingsManager::ScreenSettings() {
  return Loaded().Screens.Get();
}
AppsFlyerSettings* SettingsManager::AppsFlyerSettings() {
  return Loaded().AppsFlyer.Get();
}
AudioSystemSettings* SettingsManager::AudioSettings() {
  return Loaded().Audio.Get();
}
NotificationsSettings* SettingsManager::NotificationsSettings() {
  return Loaded().Notifications.Get();
}
AgentSettingsCollection* SettingsManager::AgentSettingsCollection() {
  return Loaded().Agents.Get();
}
// ApplyMatchSettings passes this record and the general one to the level loader while the main
// scene is built.
LevelSettings* SettingsManager::LevelSettings() {
  return Loaded().Levels.Get();
}
// Null is possible here as in the other accessors, and ApplyMatchSettings hands the result to the
// level player without testing it.
AIDifficultySettings* SettingsManager::DifficultySettings() {
  return Loaded().Difficulty.Get();
}
AdsSettings* SettingsManager::AdsSettings() {
  return Loaded().Ads.Get();
}

DebugSettings* SettingsManager::DebugSettings() {
  return Loaded().Debug.Get();
}

// GameBase::Awake calls this ahead of LoadSetting, because the base class has to know the concrete
// store type before it can load one.
void SettingsManager::RegisterStoreType() {
  Framework::SettingsManagerBase::RegisterStoreType(Framework::SettingsTypeOf<SettingsManager>());
}

}  // namespace Ostrel::Game
