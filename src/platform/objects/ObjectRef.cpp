/*
 * Hands out slots of the generation table and reuses released ones, whose raised generation makes
 * older ids fail IsAlive.
 */
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {

LifeId LifeRegistry::Acquire() {
  if (!s_Free.empty()) {
    std::uint32_t slot = s_Free.back();
    s_Free.pop_back();
    return {slot, s_Generations[slot]};
  }
  s_Generations.push_back(1);
  return {std::uint32_t(s_Generations.size() - 1), 1};
}

void LifeRegistry::Release(LifeId id) {
  // A repeated release would otherwise put the slot on the free list twice.
  if (!IsAlive(id)) return;
  ++s_Generations[id.slot];
  s_Free.push_back(id.slot);
}

}  // namespace Ostrel::Framework
