#pragma once
// What a match needs in the main scene besides the level: the pool of energy packets the nodes
// launch, and the link that gives node templates their packet class by the path they name.

namespace Ostrel::Framework {
class Scene;
}

namespace Ostrel::Game {

// The packet template node documents name for their energy packets.
inline constexpr const char* ENERGY_PACKET_TEMPLATE = "Templates/Packets/Energy";

void BuildMatchContent(Framework::Scene& scene);

}  // namespace Ostrel::Game
