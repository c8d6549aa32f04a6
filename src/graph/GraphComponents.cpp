/*
 * Ties the graph's component classes to the string keys that content uses to ask for them. One
 * call fills the shared ComponentRegistry, so it has to come before content naming these types is
 * loaded. A new component class needs its own entry here before templates can name it.
 */
#include "graph/GraphComponents.h"

#include "graph/ContentTemplate.h"
#include "graph/Edge.h"
#include "graph/EdgeRunnerSimple.h"
#include "graph/Graph.h"
#include "graph/NodeCharged.h"
#include "graph/NodeExtraShielded.h"
#include "graph/NodePowered.h"
#include "graph/NodeSimple.h"
#include "graph/TemplateCache.h"
#include "graph/looks/EnergyRunnerMeshFast.h"
#include "graph/looks/NodeCaptureEffectSimple.h"
#include "graph/looks/RunnerDestroyEffect.h"
#include "graph/looks/RunnerEnergyTransferEffect.h"
#include "platform/objects/ComponentRegistry.h"
#include "platform/render/DiscRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace Ostrel::Game {

void RegisterGraphComponents() {
  using Framework::ComponentRegistry;
  // The flag is set before the first entry is made and is not synchronised between threads.
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The strings are part of the content format: a class may be renamed freely in code, but
  // changing its key breaks templates that use it.
  ComponentRegistry::Register<Graph>("Graph");
  ComponentRegistry::Register<Edge>("Edge");
  // Node itself has no entry, since its pure virtual hooks keep it from being created; its
  // concrete kinds do.
  ComponentRegistry::Register<NodeSimple>("NodeSimple");
  ComponentRegistry::Register<NodeExtraShielded>("NodeExtraShielded");
  ComponentRegistry::Register<NodePowered>("NodePowered");
  ComponentRegistry::Register<NodeCharged>("NodeCharged");
  ComponentRegistry::Register<EdgeRunnerSimple>("EdgeRunnerSimple");
  ComponentRegistry::Register<EnergyRunnerMesh>("EnergyRunnerMesh");
  ComponentRegistry::Register<EnergyRunnerMeshFast>("EnergyRunnerMeshFast");
  ComponentRegistry::Register<RunnerDestroyEffect>("RunnerDestroyEffect");
  ComponentRegistry::Register<RunnerEnergyTransferEffect>("RunnerEnergyTransferEffect");
  ComponentRegistry::Register<NodeCaptureEffectSimple>("NodeCaptureEffectSimple");
  ComponentRegistry::Register<TemplateCache>("TemplateCache");
}

}  // namespace Ostrel::Game
