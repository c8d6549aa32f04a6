/*
 * Exercises the type map behind service lookup: an object is registered once and can then be
 * fetched by the class and interface types in its key list. The small services below differ in
 * which interfaces they declare, so a test can tell from a greeting or an address which
 * registration answered. Lookups return the first live match or a list in registration order. The
 * later tests cover destroyed components, a locator based on an interface, and rejected
 * registrations.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/DependencyLocator.h"
#include "platform/objects/Component.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"

using namespace Ostrel::Framework;

namespace {

class IGreeter {
 public:
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};

class IFarewell {
 public:
  virtual ~IFarewell() = default;
};

// A padded base before the interfaces, so their pointers differ from the object's address.
class ServiceBase : public Object {
  OSTREL_KEYS(ServiceBase, Object)
 public:
  long Padding[4] = {};
};

class English final : public ServiceBase, public IGreeter, public IFarewell {
  OSTREL_KEYS(English, ServiceBase, IGreeter, IFarewell)
 public:
  std::string Greet() const override { return "hello"; }
};

class French final : public ServiceBase, public IGreeter {
  OSTREL_KEYS(French, ServiceBase, IGreeter)
 public:
  std::string Greet() const override { return "bonjour"; }
};

class Forgetful final : public ServiceBase {};  // declares no keys of its own

class GreeterComponent final : public Component, public IGreeter {
  OSTREL_KEYS(GreeterComponent, Component, IGreeter)
 public:
  std::string Greet() const override { return "component"; }
};

// Erases the type so that lookups for different types share one function pointer type and fit in
// the table below. Callers compare the result with null only, since the address depends on the
// type asked for.
template <class T>
void* Found(const ILocator<Object>& locator) {
  return locator.Get<T>();
}

TEST(DependencyLocatorTest, ObjectIsFoundUnderItsKeys) {
  struct Case {
    const char* key;
    void* (*find)(const ILocator<Object>&);
    bool self;
    bool found;
  };
  // The flag decides whether an object is listed under its own class: English is found with it on
  // and not with it off. Base and interface keys do not depend on it, and a sibling class such as
  // French is not found either way.
  const Case cases[] = {
      {"English", Found<English>, true, true},         {"English", Found<English>, false, false},
      {"ServiceBase", Found<ServiceBase>, true, true}, {"ServiceBase", Found<ServiceBase>, false, true},
      {"Object", Found<Object>, true, true},           {"Object", Found<Object>, false, true},
      {"IGreeter", Found<IGreeter>, true, true},       {"IGreeter", Found<IGreeter>, false, true},
      {"IFarewell", Found<IFarewell>, false, true},    {"French", Found<French>, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.self ? " (self on)" : " (self off)"));
    DependencyLocator<Object> locator(c.self);
    English english;
    locator.Register(&english);
    EXPECT_EQ(c.find(locator) != nullptr, c.found);
  }
}

TEST(DependencyLocatorTest, PointersAreConvertedPerKey) {
  DependencyLocator<Object> locator(true);
  English english;
  locator.Register(&english);
  EXPECT_EQ(locator.Get<IFarewell>(), static_cast<IFarewell*>(&english));
  // Both sides are cast to void* so that raw addresses are compared. Without the casts the
  // compiler would convert the English pointer to IGreeter first and the two would be equal.
  ASSERT_NE(static_cast<void*>(locator.Get<IGreeter>()), static_cast<void*>(&english));
  EXPECT_EQ(locator.Get<IGreeter>()->Greet(), "hello");
  EXPECT_EQ(locator.Get<Object>(), &english);
}

TEST(DependencyLocatorTest, AbsentTypeYieldsNullAndEmpty) {
  DependencyLocator<Object> locator(true);
  French french;
  locator.Register(&french);
  // Starts non-null on purpose, so the check below proves that Get writes null for an absent type
  // instead of leaving the argument alone. The pointer is never dereferenced.
  IFarewell* out = reinterpret_cast<IFarewell*>(&french);
  locator.Get(out);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(locator.Get<English>(), nullptr);
  EXPECT_TRUE(locator.GetAll<IFarewell>().empty());
  EXPECT_FALSE(locator.Has<IFarewell>());
  EXPECT_TRUE(locator.Has<IGreeter>());
}

TEST(DependencyLocatorTest, FirstRegistrationWinsAndAllKeepOrder) {
  DependencyLocator<Object> locator(true);
  English english;
  French french;
  std::vector<Object*> both = {&english, &french};
  locator.Register(both);
  locator.Register(&english);  // nothing is de-duplicated
  EXPECT_EQ(locator.Get<IGreeter>()->Greet(), "hello");
  std::vector<std::string> greetings;
  for (IGreeter* g : locator.GetAll<IGreeter>()) greetings.push_back(g->Greet());
  EXPECT_EQ(greetings, (std::vector<std::string>{"hello", "bonjour", "hello"}));
  // Three registrations of two objects give three entries, with the repeated one at its own place
  // in the order.
  EXPECT_EQ(locator.GetAll<Object>(), (std::vector<Object*>{&english, &french, &english}));
}

TEST(DependencyLocatorTest, SceneLocatorPrefersSceneServicesOverCopiedGameServices) {
  DependencyLocator<Object> game(true);
  // Built at full size before any address is taken. Growing the vector afterwards would move the
  // elements and leave the locator with stale pointers.
  std::vector<English> services(11);
  for (English& s : services) game.Register(&s);
  std::vector<Object*> all = game.GetAll<Object>();
  ASSERT_EQ(all.size(), 11u);
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], &services[i]);

  DependencyLocator<Object> scene(true);
  French sceneService;
  scene.Register(&sceneService);
  // Copied in after the scene's own service, because the earlier registration wins: IGreeter
  // resolves to French, while English, which the scene does not supply, falls through to the first
  // copied service. ServiceBase then counts 1 + 11 = 12.
  scene.Register(all);
  EXPECT_EQ(scene.Get<IGreeter>()->Greet(), "bonjour");
  EXPECT_EQ(scene.Get<English>(), &services[0]);
  EXPECT_EQ(scene.GetAll<ServiceBase>().size(), 12u);
}

TEST(DependencyLocatorTest, ComponentsAreRegistrableAndReadNullOnceDestroyed) {
  SceneObject* object = SceneObject::Create("holder");
  auto* component = object->AddComponent<GreeterComponent>();
  DependencyLocator<Object> locator(true);
  French french;
  locator.Register(component);
  locator.Register(&french);
  EXPECT_EQ(locator.Get<Component>(), component);
  EXPECT_EQ(locator.Get<IGreeter>()->Greet(), "component");
  SceneObject::Destroy(object);
  EXPECT_EQ(locator.Get<IGreeter>(), nullptr);  // the first registration still wins, and is gone
  // The key outlives the object: Has still reports the registration although Get now yields null.
  // GetAll differs again and leaves the destroyed entry out.
  EXPECT_TRUE(locator.Has<GreeterComponent>());
  EXPECT_EQ(locator.GetAll<Object>(), (std::vector<Object*>{&french}));
  // Scene state is static and would otherwise carry over into the next test.
  SceneManager::Reset();
}

// The locator's base type is an interface here, so the stored pointer is not the start of the
// object. Looking up English has to lead back to the full object's address.
TEST(DependencyLocatorTest, InterfaceBasedLocatorFindsObjectKeys) {
  DependencyLocator<IGreeter> locator(true);
  English english;
  locator.Register(static_cast<IGreeter*>(&english));
  EXPECT_EQ(locator.Get<English>(), &english);
  EXPECT_EQ(locator.GetAll<IGreeter>(), (std::vector<IGreeter*>{&english}));
}

TEST(DependencyLocatorTest, RegistrationErrors) {
  DependencyLocator<Object> locator(true);
  Forgetful forgetful;
  EXPECT_THROW(locator.Register(&forgetful), std::logic_error);
  EXPECT_THROW(locator.Register(static_cast<Object*>(nullptr)), std::invalid_argument);
  // The rejected object left nothing behind, not even under the base class that does declare keys.
  EXPECT_FALSE(locator.Has<ServiceBase>());
}

}  // namespace
