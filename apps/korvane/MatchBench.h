#pragma once
// The match benchmark: one level played by the bot in a scene drawn as the game draws it (the
// camera rig framing the board, background lines, node looks, packets, capture bursts, bloom and
// the flashes), measured as milliseconds per frame once the board is busy.

#include <string>

namespace Ostrel::Framework {
class DesktopApp;
}

namespace Ostrel::Game {

// Plays `board` (a level file such as bench/boards/big-28213.json, or a catalogue level number,
// which names another board when the catalogue changes) until many packets are in flight, then draws `frames`
// frames of the running match and prints the mean frame time; with a file, one more frame is drawn into it as
// a PNG. Returns the process exit status.
int RunMatchBench(Framework::DesktopApp& app, const std::string& board, int frames,
                  const std::string& screenshotFile = {});

}  // namespace Ostrel::Game
