# Includes that run back up the layers; each must fail to compile (see cmake/Layers.cmake).
set(dir ${CMAKE_SOURCE_DIR}/tests/layers)
korvane_forbidden_include(FrameworkIncludesSimulation ostrel ${dir}/FrameworkIncludesSimulation.cpp graph/Graph.h)
korvane_forbidden_include(FrameworkIncludesGame ostrel ${dir}/FrameworkIncludesGame.cpp game/Game.h)
korvane_forbidden_include(FrameworkIncludesGameCommands ostrel ${dir}/FrameworkIncludesGameCommands.cpp
                          gamecommands/ShowRateUsCommand.h)
korvane_forbidden_include(FrameworkIncludesBackend ostrel ${dir}/FrameworkIncludesBackend.cpp platform/sdl/DesktopApp.h)
korvane_forbidden_include(FrameworkIncludesHeadless ostrel ${dir}/FrameworkIncludesHeadless.cpp
                          platform/headless/ScriptedInput.h)
korvane_forbidden_include(SimulationIncludesScreens korvane_sim ${dir}/SimulationIncludesScreens.cpp
                          gui/MainGameScreen.h)
korvane_forbidden_include(SimulationIncludesSettingsManager korvane_sim
                          ${dir}/SimulationIncludesSettingsManager.cpp game/SettingsManager.h)
korvane_forbidden_include(SimulationIncludesServices korvane_sim ${dir}/SimulationIncludesServices.cpp
                          services/AdsService.h)
korvane_forbidden_include(SimulationIncludesHeadless korvane_sim ${dir}/SimulationIncludesHeadless.cpp
                          platform/headless/ScriptedInput.h)
korvane_forbidden_include(GameIncludesWindow korvane_game ${dir}/GameIncludesWindow.cpp platform/sdl/DesktopApp.h)
korvane_forbidden_include(GameIncludesRenderer korvane_game ${dir}/GameIncludesRenderer.cpp
                          platform/gl/ShapeRenderer.h)
korvane_forbidden_include(GameIncludesHeadless korvane_game ${dir}/GameIncludesHeadless.cpp
                          platform/headless/ScriptedInput.h)
korvane_forbidden_include(GameIncludesHarness korvane_game ${dir}/GameIncludesHarness.cpp harness/HeadlessMatch.h)
korvane_forbidden_include(EditorIncludesHarness korvane_editor ${dir}/EditorIncludesHarness.cpp harness/HeadlessMatch.h)
korvane_forbidden_include(RendererIncludesWindow ostrel_gl ${dir}/RendererIncludesWindow.cpp
                          platform/sdl/SdlWindow.h)
korvane_forbidden_include(HarnessIncludesCommands korvane_harness ${dir}/HarnessIncludesCommands.cpp cli/CliArgs.h)
