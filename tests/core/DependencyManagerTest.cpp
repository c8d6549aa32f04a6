/*
 * Drives a service manager through initialize, start, update and deinitialize, and compares one
 * shared call log with the exact expected sequence. The manager picks the calls for a service by
 * the lifecycle interfaces in its keys, in registration order within each phase. The context must
 * be given the manager as its locator before Initialize runs, because services look up their peers
 * through it. Further tests cover the hooks, a throwing service, objects registered for lookup
 * only, and a component destroyed midway.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/ServiceManager.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"

using namespace Ostrel::Framework;

namespace {

// Shared by the services and hooks of a test, so that calls from different objects fall into one
// order. It outlives each test, hence the clear in SetUp.
std::vector<std::string> g_Calls;

class IPeer {
 public:
  virtual ~IPeer() = default;
};

// Records every lifecycle call; optionally throws from Initialize.
class FullService : public Object,
                    public IInitializable<IContext>,
                    public IStarteable,
                    public IUpdateable,
                    public IPeer {
  OSTREL_KEYS(FullService, Object, IInitializable<IContext>, IStarteable, IUpdateable, IPeer)
 public:
  explicit FullService(std::string name, bool failInit = false)
      : m_Name(std::move(name)), m_FailInit(failInit) {}
  void Initialize(IContext& context) override {
    g_Calls.push_back(m_Name + ".Initialize");
    // Thrown after the call is logged, so a failed attempt still shows up in the expected
    // sequence.
    if (m_FailInit) throw std::runtime_error("init failed");
    // Counts this service as well: two FullService objects give 2, not 1.
    Peers = context.Locator()->GetAll<IPeer>().size();
  }
  void DeInitialize() override { g_Calls.push_back(m_Name + ".DeInitialize"); }
  void OnStart() override { g_Calls.push_back(m_Name + ".OnStart"); }
  void OnUpdate() override { g_Calls.push_back(m_Name + ".OnUpdate"); }
  std::size_t Peers = 0;

 private:
  std::string m_Name;
  bool m_FailInit;
};

// Takes part in the update phase only. Its absence from the other phases in the log shows that the
// manager goes by interface and does not expect a service to have the full set.
class TickOnly final : public Object, public IUpdateable {
  OSTREL_KEYS(TickOnly, Object, IUpdateable)
 public:
  void OnUpdate() override { g_Calls.push_back("tick.OnUpdate"); }
};

class StartOnly final : public Object, public IStarteable {
  OSTREL_KEYS(StartOnly, Object, IStarteable)
 public:
  void OnStart() override { g_Calls.push_back("start.OnStart"); }
};

// A service owned by a scene object, so it can be destroyed while the manager still has it
// registered. It has no start step.
class ServiceComponent final : public Component, public IInitializable<IContext>, public IUpdateable {
  OSTREL_KEYS(ServiceComponent, Component, IInitializable<IContext>, IUpdateable)
 public:
  void Initialize(IContext&) override { g_Calls.push_back("component.Initialize"); }
  void DeInitialize() override { g_Calls.push_back("component.DeInitialize"); }
  void OnUpdate() override { g_Calls.push_back("component.OnUpdate"); }
};

// Shows the hooks run where the lifecycle says.
class HookedManager final : public ServiceManager {
 public:
  using ServiceManager::ServiceManager;

 protected:
  // Logs, then forwards to the base so that the service is still taken on for the start phase.
  void AddStarteable(IStarteable* s) override {
    g_Calls.push_back("hook.AddStarteable");
    ServiceManager::AddStarteable(s);
  }
  void OnDependencyInitialize(Object*) override { g_Calls.push_back("hook.OnDependencyInitialize"); }
  void OnDependenciesInitialized() override { g_Calls.push_back("hook.OnDependenciesInitialized"); }
  void OnDeinitialize() override { g_Calls.push_back("hook.OnDeinitialize"); }
};

class DependencyManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_Calls.clear(); }
  // Declared here so that it outlives the manager which each test body builds on it.
  GameContext m_Context;
};

TEST_F(DependencyManagerTest, LifecycleRunsInOrderAndDeinitializeKeepsTheTypeMap) {
  ServiceManager manager(m_Context, true);
  m_Context.SetLocator(&manager);
  FullService a("a"), b("b");
  TickOnly tick;
  StartOnly start;
  std::vector<Object*> services = {&a, &tick, &start, &b};
  manager.Register(services);
  manager.Initialize();
  EXPECT_EQ(a.Peers, 2u);  // siblings later in the list are already findable
  manager.Start();
  manager.OnUpdate();
  manager.Deinitialize();
  // Each phase finishes for the whole list before the next begins. Deinitialize runs in
  // registration order too, not in reverse: a before b.
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Initialize", "b.Initialize", "a.OnStart", "start.OnStart",
                                               "b.OnStart", "a.OnUpdate", "tick.OnUpdate", "b.OnUpdate",
                                               "a.DeInitialize", "b.DeInitialize"}));
  // After Deinitialize nothing is driven any more, yet lookups still find all four services.
  g_Calls.clear();
  manager.OnUpdate();
  EXPECT_TRUE(g_Calls.empty());
  EXPECT_EQ(manager.Get<FullService>(), &a);
  EXPECT_EQ(manager.GetAll<Object>().size(), 4u);
}

TEST_F(DependencyManagerTest, HooksRunAroundEachDependency) {
  HookedManager manager(m_Context);
  m_Context.SetLocator(&manager);
  FullService a("a");
  TickOnly tick;
  std::vector<Object*> services = {&a, &tick};
  manager.Register(services);
  manager.Initialize();
  manager.Deinitialize();
  // For each dependency the service's own Initialize comes first, then the hooks for it. TickOnly
  // has neither Initialize nor OnStart, so it adds just the second OnDependencyInitialize. The two
  // closing hooks run once, after the whole list.
  EXPECT_EQ(g_Calls,
            (std::vector<std::string>{"a.Initialize", "hook.AddStarteable", "hook.OnDependencyInitialize",
                                      "hook.OnDependencyInitialize", "hook.OnDependenciesInitialized",
                                      "a.DeInitialize", "hook.OnDeinitialize"}));
}

TEST_F(DependencyManagerTest, FailingInitializeStopsThePassAndIsNotDeinitialized) {
  ServiceManager manager(m_Context, true);
  m_Context.SetLocator(&manager);
  FullService a("a"), bad("bad", true), c("c");
  std::vector<Object*> services = {&a, &bad, &c};
  manager.Register(services);
  // The exception reaches the caller unchanged. Service c comes after the failing one, so it is
  // never initialized, updated or deinitialized; the failing one is logged once and gets no
  // DeInitialize.
  EXPECT_THROW(manager.Initialize(), std::runtime_error);
  manager.OnUpdate();  // only what was processed before the failure
  manager.Deinitialize();
  EXPECT_EQ(g_Calls,
            (std::vector<std::string>{"a.Initialize", "bad.Initialize", "a.OnUpdate", "a.DeInitialize"}));
}

TEST_F(DependencyManagerTest, LocatorSideRegistrationIsFindableButNotDriven) {
  ServiceManager manager(m_Context, true);
  m_Context.SetLocator(&manager);
  FullService own("own"), copied("copied");
  std::vector<Object*> services = {&own};
  manager.Register(services);
  // The cast selects the locator's Register. It adds the object to the type map alone, whereas the
  // manager's own Register above also puts its services through the lifecycle.
  static_cast<ILocator<Object>&>(manager).Register(&copied);
  manager.Initialize();
  manager.Start();
  manager.OnUpdate();
  manager.Deinitialize();
  EXPECT_EQ(g_Calls,
            (std::vector<std::string>{"own.Initialize", "own.OnStart", "own.OnUpdate", "own.DeInitialize"}));
  EXPECT_EQ(m_Context.Locator()->GetAll<FullService>(), (std::vector<FullService*>{&own, &copied}));
}

TEST_F(DependencyManagerTest, DestroyedComponentIsSkipped) {
  ServiceManager manager(m_Context, true);
  m_Context.SetLocator(&manager);
  SceneObject* holder = SceneObject::Create("holder");
  FullService a("a");
  std::vector<Object*> services = {holder->AddComponent<ServiceComponent>(), &a};
  manager.Register(services);
  manager.Initialize();
  manager.OnUpdate();
  // Destroyed between two updates: the first logs the component and a, the second a alone.
  // Deinitialize passes over it as well, so component.DeInitialize does not appear.
  SceneObject::Destroy(holder);
  manager.OnUpdate();
  manager.Deinitialize();
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"component.Initialize", "a.Initialize", "component.OnUpdate",
                                               "a.OnUpdate", "a.OnUpdate", "a.DeInitialize"}));
  EXPECT_EQ(manager.Get<ServiceComponent>(), nullptr);
  SceneManager::Reset();
}

}  // namespace
