#pragma once
// The numbers of the game's sound actions, as authored in Resources/Settings/Music.json: the code
// that plays them names them here once.

namespace Ostrel::Game::GameSounds {

inline constexpr int PACKET_HIT_PLAYER = 0;
inline constexpr int PACKET_HIT_ENEMY = 1;
inline constexpr int NODE_WON = 2;
inline constexpr int NODE_LOST = 3;
inline constexpr int LAST_NODE_WON = 4;
inline constexpr int LAST_NODE_LOST = 5;
inline constexpr int MATCH_WON = 6;
inline constexpr int MATCH_LOST = 7;
inline constexpr int BUTTON_CLICK = 8;
inline constexpr int AMBIENT_MUSIC = 20;

}  // namespace Ostrel::Game::GameSounds
