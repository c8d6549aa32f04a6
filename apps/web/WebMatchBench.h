#pragma once
// `--bench-match` in the browser (`korvane.html?bench=FILE|LEVEL&frames=N`): the same board, bot
// and framing as the desktop's (apps/korvane/MatchBench.cpp), played until 20 packets are in
// flight, then N frames (300) drawn on the browser's animation frames. Each frame's time is the
// engine frame and the drawing up to a pixel read back (the GPU's work done); the median and the spread go
// to the console and to `Module.korvaneBench` for the page's tests.

#include <string>

namespace Ostrel::Framework {
class WebApp;
}

namespace Ostrel::Game {

// Sets the benchmark up and starts its loop; returns main's status (1 when the board is unusable).
int StartWebMatchBench(Framework::WebApp& app, const std::string& board, int frames);

}  // namespace Ostrel::Game
