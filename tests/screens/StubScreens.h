/*
 * Screens, widgets, a loader and a holder that turn one run of the holder into a flat list of
 * strings a test can compare. The loader builds an object tree for a screen type and returns its
 * component inactive; the hooks called on that screen and widget, and those of the holder, then
 * append to g_Log in the order they run. The log and the static switches are shared by the whole
 * test program and nothing here resets them, so a test has to put them into a known state first.
 */
#pragma once
// Small screens for holder tests: each hook writes "<Name>.<Hook>(<args>)" to a shared log, fades
// take a set number of frames, and a loader builds them in code (counting loads, optionally taking
// frames, failing for classes it was not told about).

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Context.h"
#include "platform/objects/SceneObject.h"
#include "platform/tasks/Wait.h"
#include "platform/text/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/Image.h"
#include "screens/IScreenLoader.h"
#include "screens/InputBlocker.h"
#include "screens/ScreenHolder.h"
#include "screens/ScreenTestHarness.h"
#include "screens/ScreenView.h"
#include "screens/ScreenWidget.h"

namespace Ostrel::Framework::Testing {

// Screens, widgets and the holder share this one vector, so order between objects can be compared
// as well as order within one.
inline std::vector<std::string> g_Log;

inline std::string Flag(bool b) {
  return b ? "1" : "0";
}

// Self is the concrete class, so each one has its own copy of the two statics and its own tag:
// setting A::FadeFrames leaves the fades of B at 0 frames.
template <class Self>
class StubScreen : public ScreenView<Self> {
 public:
  static inline int FadeFrames = 0;
  // Read at each question, so a test may flip it while the screen is open.
  static inline bool Refuses = false;
  std::string Tag() const { return ShortTypeName<Self>(); }

 protected:
  void Put(const std::string& text) { g_Log.push_back(Tag() + "." + text); }
  Task<> OnSetupBeforeShow() override {
    Put("Setup");
    co_return;
  }
  void OnStackChange(bool visible, int position) override {
    Put("StackChange(" + Flag(visible) + "," + std::to_string(position) + ")");
  }
  void OnShow(bool isOnTop) override { Put("Show(" + Flag(isOnTop) + ")"); }
  Task<> OnFadeIn() override {
    Put("FadeIn");
    // The entry is written before the wait, so it marks the start of the fade and not its end.
    co_await Wait::Frames(FadeFrames);
  }
  void OnBeforeHide(bool stayOnStack, bool isOnTop) override {
    Put("BeforeHide(" + Flag(stayOnStack) + "," + Flag(isOnTop) + ")");
  }
  Task<> OnFadeOut() override {
    Put("FadeOut");
    co_await Wait::Frames(FadeFrames);
  }
  void OnHide(bool stayOnStack, bool isOnTop) override {
    Put("Hide(" + Flag(stayOnStack) + "," + Flag(isOnTop) + ")");
  }
  void OnCleanUp() override { Put("CleanUp"); }
  // Ignores its argument and logs nothing, so asking whether the screen may close leaves no trace
  // in g_Log.
  bool OnCanHideScreen(bool) override { return !Refuses; }
};

class A final : public StubScreen<A> {};
class B final : public StubScreen<B> {};
class C final : public StubScreen<C> {};
class D final : public StubScreen<D> {};
class Unlisted final : public StubScreen<Unlisted> {};

// A screen shown with a number.
class Numbered final : public ScreenView<Numbered, int> {
 public:
  // Stays -1 until the setup hook runs, which tells a screen never set up from one shown with 0.
  int Seen = -1;

 protected:
  Task<> OnSetupBeforeShow(int data1) override {
    Seen = data1;
    co_return;
  }
};

// A widget that logs its hooks under its screen's tag.
class LogWidget final : public ScreenWidget, public IInitializable<IContext> {
  OSTREL_KEYS(LogWidget, ScreenWidget)

 public:
  // StubLoader replaces this with the screen's name plus W, so the widget of screen A logs
  // AW.Setup.
  std::string Tag = "W";
  int Initialized = 0;
  // Counted but not logged, unlike DeInitialize; a value above 1 means the widget was initialised
  // again.
  void Initialize(IContext&) override { ++Initialized; }
  void DeInitialize() override { g_Log.push_back(Tag + ".DeInitialize"); }

 protected:
  Task<> OnSetupBeforeShow() override {
    g_Log.push_back(Tag + ".Setup");
    co_return;
  }
  void OnShow(bool isOnTop) override { g_Log.push_back(Tag + ".Show(" + Flag(isOnTop) + ")"); }
  void OnHide(bool stayOnStack, bool isOnTop) override {
    g_Log.push_back(Tag + ".Hide(" + Flag(stayOnStack) + "," + Flag(isOnTop) + ")");
  }
  void OnCleanUp() override { g_Log.push_back(Tag + ".CleanUp"); }
};

// A widget whose initialisation fails while FailNext is set.
class FailingWidget final : public ScreenWidget, public IInitializable<IContext> {
  OSTREL_KEYS(FailingWidget, ScreenWidget)

 public:
  // The throw does not clear it: each Initialize of this class fails until a test sets it back to
  // false.
  static inline bool FailNext = false;
  void Initialize(IContext&) override {
    if (FailNext) throw std::runtime_error("the widget could not start");
  }
  void DeInitialize() override {}
};

// Builds screens in code. A class it has no builder for loads as null, as a missing template does.
class StubLoader final : public IScreenLoader {
 public:
  using Builder = std::function<Component*(RectTransform* parent)>;
  std::map<ScreenType, Builder> Builders;
  // Counted before the wait and the lookup, so loads still pending and loads without a builder are
  // included.
  std::map<ScreenType, int> Loads;
  int LoadFrames = 0;

  // Only registers a builder; objects are created when a load runs it. Adding the same type again
  // replaces the earlier builder. The flags are captured by value because the lambda outlives this
  // call.
  template <class TScreen>
  void Add(bool transparent, bool withWidget = false) {
    Builders[KeyOf<TScreen>()] = [transparent, withWidget](RectTransform* parent) -> Component* {
      RectTransform* root = CreateUiObject(ShortTypeName<TScreen>(), &parent->GetSceneObject());
      root->StretchToParent();
      SceneObject& object = root->GetSceneObject();
      object.AddComponent<Image>()->color.a = 0;
      auto* group = object.AddComponent<CanvasGroup>();
      auto* screen = object.AddComponent<TScreen>();
      screen->SetCanvasGroup(group);
      screen->SetTransparentScreen(transparent);
      if (withWidget) {
        RectTransform* child = CreateUiObject("Widget", &object);
        child->GetSceneObject().AddComponent<LogWidget>()->Tag = ShortTypeName<TScreen>() + "W";
      }
      return screen;
    };
  }

 protected:
  Task<Component*> LoadScreenComponent(ScreenType type, RectTransform* parent, IsScreen isScreen) override {
    ++Loads[type];
    co_await Wait::Frames(LoadFrames);
    // Looked up after the wait, so a builder added while the load is pending is still found.
    auto found = Builders.find(type);
    if (found == Builders.end()) {
      Log::Error("No template for " + ShortTypeName(type));
      co_return nullptr;
    }
    Component* screen = found->second(parent);
    screen->GetSceneObject().SetActive(false);
    // A component the predicate turns down also loads as null, but without the error line of a
    // missing builder.
    co_return isScreen(screen) ? screen : nullptr;
  }
};

// A holder that logs its hooks.
class LogHolder final : public ScreenHolder<IContext> {
 public:
  int CloseLastScreen = 0;

 protected:
  void OnCloseLastScreen() override {
    ++CloseLastScreen;
    g_Log.push_back("Holder.CloseLastScreen");
  }
  // An empty from is written as a dash, so a change from nothing to A reads
  // Holder.TopChanged(-,A).
  void OnTopScreenChanged(std::optional<ScreenType> from, ScreenType to) override {
    g_Log.push_back("Holder.TopChanged(" + (from ? ShortTypeName(*from) : std::string("-")) + "," +
                    ShortTypeName(to) + ")");
  }
  void OnScreenClosed(ScreenType screen) override {
    g_Log.push_back("Holder.Closed(" + ShortTypeName(screen) + ")");
  }
};

}  // namespace Ostrel::Framework::Testing
