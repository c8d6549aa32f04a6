#pragma once
// What a match needs in the main scene besides the level, all read from assets/Templates: the pool
// of packets and their effects (its setup list is a template too) and the empty graph that levels
// are built into. Node kinds name their packet template themselves.

#include "graph/TemplateRef.h"

namespace Ostrel::Framework {
class Scene;
}

namespace Ostrel::Game {

class Graph;
class LevelLoader;
class LevelPlayer;

// The packet template node kinds name for their energy packets.
inline constexpr const char* ENERGY_PACKET_TEMPLATE = "Templates/Packets/Energy";
// The pool with its setup list.
inline constexpr const char* TEMPLATE_CACHE_TEMPLATE = "Templates/TemplateCache";
// A graph object with its nodes and edges roots and the edge template.
inline constexpr const char* EMPTY_GRAPH_TEMPLATE = "Templates/Graph";

// Builds the pool into `scene` and, when given, builds the loader's levels into the content's empty
// graph. A template that cannot be used is logged as an error naming its file and left out; the
// result is false then.
bool BuildMatchContent(Framework::Scene& scene, LevelLoader* loader = nullptr);

// Hands the simulation the settings records it reads, from the loaded settings store: the
// catalogue and the general settings to the loader (and through it to every graph it builds), the
// difficulty record to the level player. Either may be null.
void ApplyMatchSettings(LevelLoader* loader, LevelPlayer* player);

// The content's empty graph; throws Framework::AssetError naming the file when it cannot be used.
TemplateRef<Graph> EmptyGraphTemplate();

}  // namespace Ostrel::Game
