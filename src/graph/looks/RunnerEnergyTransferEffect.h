#pragma once
// The flash shown where a packet hands its energy to the node it reached.

#include "graph/looks/AutoDestroyEffectBase.h"

namespace Ostrel::Game {

class RunnerEnergyTransferEffect : public AutoDestroyEffectBase<RunnerEnergyTransferEffect> {
  OSTREL_KEYS(RunnerEnergyTransferEffect, AutoDestroyEffectBase<RunnerEnergyTransferEffect>)
};

}  // namespace Ostrel::Game
