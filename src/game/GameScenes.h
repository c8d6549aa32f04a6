#pragma once
// The game's three scenes, registered by name: "InitScene" (the application root and the init
// scene's holder), "LoadingScene" (the loading bar) and "MainScene" (the game).

namespace Ostrel::Game {

inline constexpr const char* INIT_SCENE = "InitScene";
inline constexpr const char* LOADING_SCENE = "LoadingScene";
inline constexpr const char* MAIN_SCENE = "MainScene";

class MainScene;

// Registers the builders of the three scenes (again: harmless).
void RegisterGameScenes();
// The component of the loaded main scene, or null while it is not loaded.
MainScene* LoadedMainScene();
// True once the main scene has started: its match screen is up.
bool MainSceneStarted();

// Starts the game: registers the scenes and opens the init scene (frames then run the start-up).
void StartGame();
// Ends a started game: its tasks, scenes and settings store go, so a next start begins afresh and
// nothing of it outlives what it uses (the window, the ads provider).
void ShutDownGame();

}  // namespace Ostrel::Game
