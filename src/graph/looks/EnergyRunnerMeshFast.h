#pragma once
// The mesh packet of fast nodes: no members of its own, but a class (and so a pool) of its own.

#include "graph/looks/EnergyRunnerMesh.h"

namespace Ostrel::Game {

class EnergyRunnerMeshFast : public EnergyRunnerMesh {
  OSTREL_KEYS(EnergyRunnerMeshFast, EnergyRunnerMesh)
};

}  // namespace Ostrel::Game
