#include "game/MatchContent.h"

#include <string>
#include <vector>

#include "graph/EdgeRunnerSimple.h"
#include "graph/TemplateCache.h"
#include "levels/NodeTemplates.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

TemplateRef<EdgeRunner> EnergyPacket() {
  return TemplateRef<EdgeRunner>::Of<EdgeRunnerSimple>([](SceneObject* parent) {
    auto* runner = SceneObject::Create("EnergyPacket", parent)->AddComponent<EdgeRunnerSimple>();
    // Quick enough to read as a shot, slow enough to be seen for most of a second on a short edge.
    runner->Speed = 3;
    runner->CollisionRadius = 0.12f;
    return runner;
  });
}

}  // namespace

void BuildMatchContent(Framework::Scene& scene) {
  TemplateRef<EdgeRunner> packet = EnergyPacket();
  NodeTemplates::SetPacketResolver([packet](const std::string& path) {
    if (path == ENERGY_PACKET_TEMPLATE) return packet;
    Log::Error("No packet template '" + path + "'");
    return TemplateRef<EdgeRunner>();
  });
  // Enough packets for a busy board up front, so play itself rarely makes any.
  SceneObject::Create("TemplateCache", nullptr, &scene)
      ->AddComponent<TemplateCache>(
          std::vector<TemplateCacheItem>{{TemplateRef<CachedTemplate<>>(packet), 256, 64}});
}

}  // namespace Ostrel::Game
