#pragma once
// `korvane --bot`: the match bot plays the player's side in the window, as a demo and for
// screenshots of matches. It presses play when a level is ready, drags between nodes through the
// game's own input (press, drag, release), and presses continue when a match has ended.

#include <memory>

namespace Ostrel::Framework {
class ScriptedInput;
}

namespace Ostrel::Game {

class MatchBot;

class BotPlayer {
 public:
  BotPlayer();
  ~BotPlayer();
  BotPlayer(const BotPlayer&) = delete;
  BotPlayer& operator=(const BotPlayer&) = delete;

  // Called after every engine frame; does nothing until the match screen is up.
  void Update();

 private:
  // The scripted pointer replaces the window's while the bot plays.
  std::unique_ptr<Framework::ScriptedInput> m_Input;
  std::unique_ptr<MatchBot> m_Bot;
};

}  // namespace Ostrel::Game
