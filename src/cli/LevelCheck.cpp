/*
 * Judges a level file by playing it. The file is loaded into a headless match, its graph is
 * checked for reach problems, and then the bot plays in fixed steps until the match finishes or
 * the time limit passes. Only a finished match that the player won returns 0; load errors, reach
 * problems, losses and timeouts print a reason and return 1.
 */
#include "cli/LevelCheck.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "gameplay/LevelPlayer.h"
#include "graph/Graph.h"
#include "harness/HeadlessMatch.h"
#include "harness/LevelWorld.h"
#include "levels/LevelReach.h"
#include "platform/math/Random.h"

namespace Ostrel::Game {

namespace {

constexpr double MAX_SECONDS = 600;
constexpr float STEP = 1.f / 30.f;
// The same match on every run.
constexpr unsigned SEED = 1;

int Broken(const std::string& file, const std::string& reason) {
  std::printf("%s: broken: %s\n", file.c_str(), reason.c_str());
  return 1;
}

}  // namespace

int CheckLevelFile(const std::string& file) {
  // Seeded before the match is built, so that draws made while loading repeat too.
  Framework::Random::InitState(SEED);
  try {
    LevelWorld world;
    HeadlessMatch match(world, file, 0);
    std::vector<std::string> problems = LevelReachProblems(match.Graph());
    if (!problems.empty()) {
      std::string reason = problems.front();
      for (std::size_t i = 1; i < problems.size(); ++i) reason += "; " + problems[i];
      return Broken(file, reason);
    }
    double seconds = 0;
    // 600 s at 1/30 s a step allows about 18000 frames.
    while (seconds < MAX_SECONDS && !match.Player().Finished) {
      match.Frame(STEP, STEP, true);
      seconds += STEP;
    }
    LevelPlayer& player = match.Player();
    if (player.Finished && player.PlayerWon) {
      std::printf("%s: good: the bot won at the lowest difficulty after %.1f s of match time (%d strokes)\n",
                  file.c_str(), seconds, match.Bot().Strokes());
      return 0;
    }
    // Not finished at this point means the time limit ended the loop.
    if (player.Finished)
      std::printf("%s: cannot be won: the opponents beat the bot at the lowest difficulty after %.1f s\n",
                  file.c_str(), seconds);
    else
      std::printf("%s: cannot be won: no winner after %.0f s of match time at the lowest difficulty\n",
                  file.c_str(), MAX_SECONDS);
    return 1;
  } catch (const std::exception& e) {
    return Broken(file, e.what());
  }
}

}  // namespace Ostrel::Game
