#pragma once
// The stored record of one level the player has played: the profile keeps a list of them, sorted
// by level, and the match's progress rules (LevelProgress) read and write them.

namespace Ostrel::Game {

struct LevelData {
  int LevelID = 0;
  float Difficulty = 0;  // this level's adapted difficulty
  bool SuperChargeStartNode = false;

  template <class V>
  void VisitFields(V& v) {
    v("LevelID", LevelID);
    v("Difficulty", Difficulty);
    v("SuperChargeStartNode", SuperChargeStartNode);
  }
};

}  // namespace Ostrel::Game
