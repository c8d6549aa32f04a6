/*
 * Walks the service lists inherited from the base in stored order and skips each entry whose life
 * object no longer reports it alive. Starts, updates and de-initialisations are traced just before
 * the call, so the last line names the service being run. Deinitialize ends by emptying lists that
 * the other passes read.
 */
#include "game/TracedServiceManager.h"

#include "game/LifecycleTrace.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
template <class T>
const Object* AsObject(T* service) {
  // A side cast at run time: the lists hold bare interfaces, while the trace takes its name from
  // the Object.
  return dynamic_cast<const Object*>(service);
}
}  // namespace

void TracedServiceManager::OnDependencyInitialize(Object* dependency) {
  // Called right after the dependency's own Initialize (when it has one).
  if (LifecycleTrace::Enabled() && dynamic_cast<IInitializable<IContext>*>(dependency))
    LifecycleTrace::Write(m_Label + " initialised", LifecycleTrace::NameOf(*dependency));
}

void TracedServiceManager::Start() {
  for (auto& [starteable, life] : m_Starteable) {
    if (!life.Alive()) continue;
    if (LifecycleTrace::Enabled())
      LifecycleTrace::Write(m_Label + " start", LifecycleTrace::NameOf(*AsObject(starteable)));
    starteable->OnStart();
  }
}

void TracedServiceManager::OnUpdate() {
  for (auto& [updateable, life] : m_Updateable) {
    if (!life.Alive()) continue;
    if (LifecycleTrace::Enabled())
      LifecycleTrace::Write(m_Label + " tick", LifecycleTrace::NameOf(*AsObject(updateable)));
    updateable->OnUpdate();
  }
}

void TracedServiceManager::Deinitialize() {
  for (auto& [initializable, life] : m_Initializable) {
    if (!life.Alive()) continue;
    if (LifecycleTrace::Enabled())
      LifecycleTrace::Write(m_Label + " deinitialise", LifecycleTrace::NameOf(*AsObject(initializable)));
    initializable->DeInitialize();
  }
  // Cleared only after the loop, which is still walking m_Initializable; OnDeinitialize then runs
  // with these three lists empty.
  m_Dependencies.clear();
  m_Updateable.clear();
  m_Initializable.clear();
  OnDeinitialize();
}

}  // namespace Ostrel::Game
