#pragma once
// The burst shown where a packet ends (arrived or used up in a trade).

#include "graph/looks/AutoDestroyEffectBase.h"

namespace Ostrel::Game {

class RunnerDestroyEffect : public AutoDestroyEffectBase<RunnerDestroyEffect> {
  OSTREL_KEYS(RunnerDestroyEffect, AutoDestroyEffectBase<RunnerDestroyEffect>)
};

}  // namespace Ostrel::Game
