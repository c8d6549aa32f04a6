#pragma once
// The renderer benchmark: a board of many mixed shapes (discs, rings, arcs, dashed lines) drawn with
// bloom, reported as milliseconds per frame.

namespace Ostrel::Framework {

class DesktopApp;

// Draws `shapes` shapes for `frames` frames and prints the mean frame time.
int RunShapeBench(DesktopApp& app, int shapes, int frames);
// Installs the benchmark board as the app's world (screenshots of it show the renderer).
void InstallShapeBoard(DesktopApp& app, int shapes);

}  // namespace Ostrel::Framework
