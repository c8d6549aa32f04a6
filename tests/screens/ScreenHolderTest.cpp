/*
 * Exercises the screen holder's stack: showing, moving, covering and closing screens, the queue
 * that runs such requests one after another, and the input blocker that is on meanwhile. Stub
 * screens write their hooks to the shared g_Log, so most tests build a stack, make a request, let
 * the harness run frames until it is done, and compare the log, the stack names and the visible
 * names. Requests only start the work; results are read after the harness has waited for them.
 * Failures inside tasks are collected by the fixture's handler instead of being thrown into the
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StubScreens.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/input/Input.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/objects/Scene.h"
#include "platform/tasks/TaskFailures.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiInput.h"
#include "screens/CloseButtonWidget.h"
#include "screens/IScreenTransparency.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Framework::Testing;

namespace {

using Names = std::vector<std::string>;

// Keeps every notification in order, repeats included, so a test can tell a single change from the
// same value told twice.
class TransparencyRecorder final : public IScreenTransparency {
 public:
  std::vector<bool> told;
  void SetTransparency(bool transparent) override { told.push_back(transparent); }
};

// Several tests call TearDown and SetUp themselves to start again with a new holder, so the two
// must work as a pair more than once within a test.
class ScreenHolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Log.clear();
    Time::Reset();
    UiInput::Reset();
    Input::Reset();
    TaskFailures::ResetCount();
    // Failures from tasks nobody awaits land in this list, where a test can count them and read
    // their text. TearDown puts the earlier handler back, because this one captures the fixture.
    m_PreviousHandler = TaskFailures::SetHandler(
        [this](std::exception_ptr e) { failures.push_back(TaskFailures::Describe(e)); });
    // These are static members of the screen classes, so a value set by one test would otherwise
    // carry over into the next.
    A::FadeFrames = B::FadeFrames = C::FadeFrames = D::FadeFrames = 0;
    B::Refuses = false;

    DisplayArea* screens = DisplayArea::Create("Screens", {1080, 1920});
    // The blocker has an area of its own, which keeps it out of the screens' children that some
    // tests look through.
    DisplayArea* blockerArea = DisplayArea::Create("Blocker", {1080, 1920}, 10);
    holder = SceneObject::Create("Holder")->AddComponent<LogHolder>();
    holder->SetScreenRoot(RectTransform::Of(&screens->GetSceneObject()));
    auto* blockerRoot = RectTransform::Of(&blockerArea->GetSceneObject());
    holder->SetInputBlockerRoot(blockerRoot);
    blocker = InputBlocker::Create(blockerRoot);
    auto stub = std::make_unique<StubLoader>();
    // The plain pointer is taken before the loader is moved into the holder, so that tests can
    // still change builders and load times. The holder owns the loader from then on.
    loader = stub.get();
    // The first argument says whether the screen is transparent: A and D are opaque, B and C let
    // the screens below them show.
    loader->Add<A>(false);
    loader->Add<B>(true, true);
    loader->Add<C>(true);
    loader->Add<D>(false);
    holder->Initialize(context, std::move(stub), blocker);
    harness = std::make_unique<ScreenTestHarness>(*holder);
  }
  void TearDown() override {
    TaskScheduler::Reset();
    SceneManager::Reset();
    UiInput::Reset();
    TaskFailures::SetHandler(m_PreviousHandler);
  }

  // Gives the shown view, or null when the show failed. With addOnTop false the screen goes under
  // the current top.
  template <class T>
  T* ShowAndWait(bool addOnTop = true) {
    return harness->RunUntilShown(holder->Show(T::ID, addOnTop));
  }
  // Builds [A, B, C, D…] from the list, each on top.
  void Stack(const Names& names) {
    // Only these four names are known; any other shows nothing and then fails the comparison
    // below. That assertion leaves just this helper, not the calling test.
    for (const std::string& name : names) {
      if (name == "A") ShowAndWait<A>();
      if (name == "B") ShowAndWait<B>();
      if (name == "C") ShowAndWait<C>();
      if (name == "D") ShowAndWait<D>();
    }
    ASSERT_EQ(harness->StackNames(), names);
    // The log is emptied so that a test sees only what its own requests cause.
    g_Log.clear();
  }
  // The log lines that start with one of the prefixes, in order.
  static Names LogOf(std::initializer_list<std::string> prefixes) {
    Names out;
    for (const std::string& line : g_Log)
      for (const std::string& prefix : prefixes)
        if (line.rfind(prefix, 0) == 0) {
          // Searching from position 0 makes this a prefix test: "B" takes in both "B.Show(1)" and
          // "BW.Setup", while "B." leaves the widget's lines out. The break keeps a line that fits
          // two prefixes from being listed twice.
          out.push_back(line);
          break;
        }
    return out;
  }
  // Compares the whole line, so the arguments count too: "C.Hide" does not find "C.Hide(1,0)".
  bool Logged(const std::string& line) const {
    return std::find(g_Log.begin(), g_Log.end(), line) != g_Log.end();
  }

  GameContext context;
  LogHolder* holder = nullptr;
  InputBlocker* blocker = nullptr;
  StubLoader* loader = nullptr;
  std::unique_ptr<ScreenTestHarness> harness;
  std::vector<std::string> failures;

 private:
  TaskFailures::Handler m_PreviousHandler;
};

TEST_F(ScreenHolderTest, ShowAndCloseOnTopRunTheHooksInOrder) {
  Stack({"A"});
  B::FadeFrames = 2;
  ShowAndWait<B>();
  // On the way in the screen is set up and shown before its widget.
  EXPECT_EQ(LogOf({"B"}),
            (Names{"B.Setup", "BW.Setup", "B.Show(1)", "BW.Show(1)", "B.StackChange(1,0)", "B.FadeIn"}));
  EXPECT_EQ(harness->VisibleNames(), (Names{"A", "B"}));  // B is transparent
  g_Log.clear();

  auto close = holder->Close(KeyOf<B>());
  ASSERT_TRUE(harness->RunUntilDone(close));
  // On the way out the order turns round: the widget is hidden and cleaned up before its screen.
  // The fade comes before both, and the holder reports only after the clean-up.
  EXPECT_EQ(LogOf({"B", "Holder"}),
            (Names{"B.BeforeHide(0,1)", "B.FadeOut", "B.StackChange(0,0)", "BW.Hide(0,1)", "B.Hide(0,1)",
                   "BW.CleanUp", "B.CleanUp", "Holder.TopChanged(B,A)", "Holder.Closed(B)"}));
  EXPECT_EQ(harness->StackNames(), (Names{"A"}));
  EXPECT_EQ(harness->VisibleNames(), (Names{"A"}));
}

TEST_F(ScreenHolderTest, ShowingTheTopAgainDoesNothingAndItsWaitCompletes) {
  Stack({"A", "B"});
  auto* operation = holder->Show(B::ID);
  B* view = harness->RunUntilShown(operation);
  ASSERT_NE(view, nullptr);
  // Passing true asks for the view only if its screen is on top; passing false accepts it anywhere
  // on the stack.
  EXPECT_EQ(view, holder->GetOnStack<B>(true));
  EXPECT_TRUE(g_Log.empty());
  EXPECT_EQ(harness->StackNames(), (Names{"A", "B"}));
}

TEST_F(ScreenHolderTest, ShowingAClassBelowTheTopMovesItUpWithoutReloading) {
  Stack({"A", "B", "C"});
  ShowAndWait<B>();
  EXPECT_EQ(harness->StackNames(), (Names{"A", "C", "B"}));
  // The one load is from building the stack; moving B up reuses its instance.
  EXPECT_EQ(loader->Loads[KeyOf<B>()], 1);
  EXPECT_TRUE(Logged("B.Setup"));  // set up again for its new show
  EXPECT_EQ(holder->GetOnStack<B>(true), holder->GetOnStack<B>(false));
  EXPECT_EQ(holder->GetOnStack<C>(true), nullptr);
  EXPECT_NE(holder->GetOnStack<C>(false), nullptr);
}

TEST_F(ScreenHolderTest, ClosingTheTopShowsTheNextAtOnceThenFadesThenReports) {
  // Adding C again replaces the transparent builder from SetUp.
  loader->Add<C>(false);  // opaque, so B is hidden under it
  loader->Builders.erase(KeyOf<D>());
  Stack({"A", "B", "C"});
  ASSERT_EQ(harness->VisibleNames(), (Names{"C"}));
  C::FadeFrames = 3;
  ASSERT_TRUE(harness->RunUntilDone(holder->Close(KeyOf<C>())));
  // B.Show comes before C.FadeOut, so the next screen is already there while the old one fades.
  // The holder's two reports wait until C has been cleaned up.
  EXPECT_EQ(LogOf({"B.Show", "B.StackChange", "C.FadeOut", "C.CleanUp", "Holder"}),
            (Names{"B.Show(1)", "B.StackChange(1,0)", "C.FadeOut", "C.CleanUp", "Holder.TopChanged(C,B)",
                   "Holder.Closed(C)"}));
  EXPECT_EQ(harness->VisibleNames(), (Names{"A", "B"}));
  // While C faded, B was drawn just under it.
  EXPECT_EQ(harness->StackNames(), (Names{"A", "B"}));
}

TEST_F(ScreenHolderTest, BackKeyClosesTheTopOrAsksForTheLastScreen) {
  struct Case {
    Names stack;
    Names after;
    int closeLastScreen;
  };
  // With [A, B] the back key closes B and leaves [A]. With [A] alone nothing closes, and the
  // holder's last-screen counter goes from 0 to 1 instead.
  for (const Case& c : {Case{{"A", "B"}, {"A"}, 0}, Case{{"A"}, {"A"}, 1}}) {
    SCOPED_TRACE(c.stack.size());
    // SetUp has already run for the first case; rebuilding for both gives each an empty stack and
    // a counter at 0.
    TearDown();
    SetUp();
    Stack(c.stack);
    ScriptedInput input;
    // The key is scripted for the next frame, which is the one that RunFrames(1) runs.
    input.BackKey(Time::FrameCount() + 1);
    harness->RunFrames(1);
    ASSERT_TRUE(harness->RunUntilIdle());
    EXPECT_EQ(harness->StackNames(), c.after);
    EXPECT_EQ(holder->CloseLastScreen, c.closeLastScreen);
  }
  // Ignored while screens are changing, and when switched off.
  C::FadeFrames = 5;
  // The last case left [A], so this makes [A, B]. The show of C is then started without waiting,
  // and the back key passed to Tick arrives while it is still running.
  ShowAndWait<B>();
  holder->Show(C::ID);
  holder->Tick(0, true);
  ASSERT_TRUE(harness->RunUntilIdle());
  EXPECT_EQ(harness->StackNames(), (Names{"A", "B", "C"}));
  holder->SetBackAction(false);
  holder->Tick(0, true);
  ASSERT_TRUE(harness->RunUntilIdle());
  EXPECT_EQ(harness->StackNames(), (Names{"A", "B", "C"}));
}

TEST_F(ScreenHolderTest, CloseUntilFastAndSlow) {
  struct Case {
    bool fast;
    Names order;
  };
  // The filter lists the fade-outs of all three screens, so their absence for B and C in the fast
  // case shows that only the top one fades. The slow case closes from the top down, each screen
  // fading and cleaning up before the next.
  const Case cases[] = {
      // The screens between close at once, the one just above the target first.
      {true, {"B.CleanUp", "C.CleanUp", "D.FadeOut", "D.CleanUp"}},
      {false, {"D.FadeOut", "D.CleanUp", "C.FadeOut", "C.CleanUp", "B.FadeOut", "B.CleanUp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fast);
    TearDown();
    SetUp();
    Stack({"A", "B", "C", "D"});
    ASSERT_TRUE(harness->RunUntilDone(holder->CloseUntil(KeyOf<A>(), c.fast)));
    EXPECT_EQ(LogOf({"B.FadeOut", "C.FadeOut", "D.FadeOut", "B.CleanUp", "C.CleanUp", "D.CleanUp"}), c.order);
    EXPECT_EQ(harness->StackNames(), (Names{"A"}));
    EXPECT_EQ(harness->VisibleNames(), (Names{"A"}));
    EXPECT_FALSE(Logged("A.CleanUp"));
  }
}

TEST_F(ScreenHolderTest, VisibilityFollowsTransparencyAndReceiversHearChanges) {
  TransparencyRecorder receiver;
  holder->RegisterTransparency(&receiver);
  // Had the receiver been stored twice, each later change would be recorded twice and the
  // single-entry checks below would fail.
  holder->RegisterTransparency(&receiver);  // kept once, told again
  EXPECT_EQ(receiver.told, (std::vector<bool>{true, true}));
  receiver.told.clear();

  Stack({"A", "B", "C"});  // A opaque, B and C transparent
  EXPECT_EQ(harness->VisibleNames(), (Names{"A", "B", "C"}));
  // Three shows give one notification: A makes the stack opaque, and adding B and C above it
  // changes nothing.
  EXPECT_EQ(receiver.told, (std::vector<bool>{false}));

  ShowAndWait<D>();  // opaque
  EXPECT_EQ(harness->StackNames(), (Names{"A", "B", "C", "D"}));
  EXPECT_EQ(harness->VisibleNames(), (Names{"D"}));
  // A covered screen is hidden with (1,0) and not cleaned up, whereas a closed one gets (0,1) and
  // a clean-up.
  EXPECT_TRUE(Logged("C.Hide(1,0)"));
  EXPECT_FALSE(Logged("C.CleanUp"));

  ASSERT_TRUE(harness->RunUntilDone(holder->Close(KeyOf<D>())));
  EXPECT_EQ(harness->VisibleNames(), (Names{"A", "B", "C"}));
  ASSERT_TRUE(harness->RunUntilDone(holder->CloseUntil(KeyOf<A>(), true)));
  // The receiver is a local variable, so it is taken off the holder before it goes.
  holder->UnregisterTransparency(&receiver);
  EXPECT_EQ(receiver.told, (std::vector<bool>{false}));  // A keeps the stack opaque

  // A stack of transparent screens only.
  TearDown();
  SetUp();
  TransparencyRecorder second;
  holder->RegisterTransparency(&second);
  Stack({"B", "C"});
  ShowAndWait<D>();
  ASSERT_TRUE(harness->RunUntilDone(holder->Close(KeyOf<D>())));
  // The empty stack counts as transparent, so registering gives true; B and C keep it so, D turns
  // it to false, and closing D brings true back.
  EXPECT_EQ(second.told, (std::vector<bool>{true, false, true}));
}

TEST_F(ScreenHolderTest, AShowRequestedDuringAnotherWaitsWithTheBlockerOnAcrossBoth) {
  Stack({"A"});
  // Slow loading and a slow fade stretch B's show over several frames, so that C's request has to
  // wait.
  loader->LoadFrames = 2;
  B::FadeFrames = 3;
  auto* first = holder->Show(B::ID);
  auto* second = holder->Show(C::ID);
  int frames = 0;
  // The limit of 100 frames turns a queue that is stuck into a failed check below instead of an
  // endless loop. Checking on every frame also covers the step from the first show to the second,
  // where the blocker must not drop out.
  while (holder->IsProcessRunning() && frames++ < 100) {
    EXPECT_TRUE(blocker->IsBlocking());
    // The point is the centre of the 1080 × 1920 area.
    EXPECT_TRUE(UiInput::Raycast({540, 960})) << "the blocker catches the pointer";
    FrameLoop::Frame(ScreenTestHarness::FRAME);
  }
  EXPECT_FALSE(blocker->IsBlocking());
  EXPECT_NE(harness->RunUntilShown(first), nullptr);
  EXPECT_NE(harness->RunUntilShown(second), nullptr);
  // Everything of C's show came after B's fade-in ended.
  auto fadeIn = std::find(g_Log.begin(), g_Log.end(), "B.FadeIn");
  auto setupC = std::find(g_Log.begin(), g_Log.end(), "C.Setup");
  // If B.FadeIn were missing, its iterator would be the end of the log and this comparison would
  // fail.
  EXPECT_LT(fadeIn, setupC);
  EXPECT_EQ(harness->StackNames(), (Names{"A", "B", "C"}));
}

TEST_F(ScreenHolderTest, TemplateLoadsOnceAndWidgetsInitialiseOnceButSetUpOnEveryShow) {
  Stack({"A"});
  for (int i = 0; i < 2; ++i) {
    ShowAndWait<B>();
    ASSERT_TRUE(harness->RunUntilDone(holder->Close(KeyOf<B>())));
  }
  EXPECT_EQ(loader->Loads[KeyOf<B>()], 1);
  // B is closed by now, yet its widget is still found under the holder: a closed screen keeps its
  // instance for the next show.
  auto* widget = holder->GetTransform()->GetSceneObject().GetComponentInChildren<LogWidget>(true);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->Initialized, 1);
  EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "BW.Setup"), 2);
}

TEST_F(ScreenHolderTest, AShowUnderTheTopIsSetUpWithoutFade) {
  Stack({"C"});  // transparent, so what is under it stays visible
  ShowAndWait<B>(false);
  EXPECT_EQ(harness->StackNames(), (Names{"B", "C"}));
  // The screen gets Show(0) here where a show on top gives Show(1), and no FadeIn line follows.
  // The prefix "B." leaves out the widget's lines.
  EXPECT_EQ(LogOf({"B."}), (Names{"B.Setup", "B.Show(0)", "B.StackChange(1,1)", "B.StackChange(1,1)"}));
  EXPECT_EQ(harness->VisibleNames(), (Names{"B", "C"}));
  auto* objectC = &holder->GetOnStack<C>(true)->GetSceneObject();
  // The order of the siblings has to match the stack, with B before C.
  EXPECT_LT(holder->GetOnStack<B>(false)->GetSceneObject().SiblingIndex(), objectC->SiblingIndex());
  g_Log.clear();
  ShowAndWait<B>(false);  // already on the stack: refused
  EXPECT_EQ(harness->StackNames(), (Names{"B", "C"}));
  EXPECT_TRUE(g_Log.empty());
}

TEST_F(ScreenHolderTest, ShowDataReachesTheSetupAndIsResetAfter) {
  // The stub loader has no entry for this screen, so the test supplies the builder itself.
  loader->Builders[KeyOf<Numbered>()] = [](RectTransform* parent) -> Component* {
    return CreateUiObject("Numbered", &parent->GetSceneObject())->GetSceneObject().AddComponent<Numbered>();
  };
  Stack({"A"});
  // The 7 is the screen's show data, not the addOnTop flag that the other tests pass in this
  // place.
  auto* operation = holder->Show(Numbered::ID, 7);
  Numbered* view = harness->RunUntilShown(operation);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Seen, 7);
  // The item outlives the show, so its data goes back to 0 and a later show does not find the old
  // 7.
  EXPECT_EQ(dynamic_cast<ScreenItemBase*>(operation)->Data<int>().Data1, 0);
}

TEST_F(ScreenHolderTest, WaitForHideCompletesWhenTheDialogIsCleanedUpNotWhenCovered) {
  Stack({"A"});
  auto* dialog = holder->Show(B::ID);
  // The wait is taken before B has finished showing, and has to last through the show, the
  // covering by D and the uncovering.
  Task<B*> hidden = dialog->WaitForHide();
  ShowAndWait<D>();
  // The extra frames give a wait that ended too early the time to show it.
  harness->RunFrames(3);
  EXPECT_FALSE(hidden.IsCompleted());
  ASSERT_TRUE(harness->RunUntilDone(holder->Close(KeyOf<D>())));
  harness->RunFrames(2);
  EXPECT_FALSE(hidden.IsCompleted());
  auto close = holder->Close(KeyOf<B>());
  // Waits for the clean-up line and not for the close task, then allows one frame for the waiting
  // task to resume.
  ASSERT_TRUE(harness->RunUntil([&] { return Logged("B.CleanUp"); }));
  harness->RunFrames(1);
  ASSERT_TRUE(hidden.IsCompleted());
  EXPECT_NE(hidden.Result(), nullptr);
  EXPECT_EQ(hidden.Result(), static_cast<ScreenItem<B>*>(dialog)->GetView());
}

TEST_F(ScreenHolderTest, AFailedShowIsReportedAndNeverLocksTheQueue) {
  RecordingLogSink log;
  Stack({"A"});
  // Unlisted has no builder, so its load fails while the show of B is already queued behind it.
  auto* broken = holder->Show(Unlisted::ID);
  auto* next = holder->Show(B::ID);
  EXPECT_EQ(harness->RunUntilShown(broken), nullptr);  // completes, without a view
  EXPECT_NE(harness->RunUntilShown(next), nullptr);
  ASSERT_TRUE(harness->RunUntilIdle());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No template for Unlisted"));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("Unlisted"), std::string::npos) << failures[0];
  // The failed screen leaves no entry on the stack, and the blocker is off again once the queue is
  // empty.
  EXPECT_EQ(harness->StackNames(), (Names{"A", "B"}));
  EXPECT_FALSE(blocker->IsBlocking());
}

TEST_F(ScreenHolderTest, AScreenThatFailsToInitialiseIsNotKeptAndLoadsAfreshNextTime) {
  // Replaces C's builder with one whose widget can be told to fail, so the load succeeds and the
  // failure comes at initialisation.
  loader->Builders[KeyOf<C>()] = [](RectTransform* parent) -> Component* {
    RectTransform* root = CreateUiObject("C", &parent->GetSceneObject());
    auto* screen = root->GetSceneObject().AddComponent<C>();
    CreateUiObject("Widget", &root->GetSceneObject())->GetSceneObject().AddComponent<FailingWidget>();
    return screen;
  };
  Stack({"A"});
  FailingWidget::FailNext = true;
  EXPECT_EQ(harness->RunUntilShown(holder->Show(C::ID)), nullptr);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("the widget could not start"), std::string::npos) << failures[0];
  // The flag is static, so it is cleared here for the second show and for later tests.
  FailingWidget::FailNext = false;
  harness->RunFrames(1);  // the failed instance goes at the end of its frame
  C* view = harness->RunUntilShown(holder->Show(C::ID));
  ASSERT_NE(view, nullptr);
  // The failed instance was not kept, so the second show has to load again; a screen that had
  // started well would stay at 1.
  EXPECT_EQ(loader->Loads[KeyOf<C>()], 2);
  EXPECT_EQ(holder->GetTransform()->GetSceneObject().FindChild("C"), &view->GetSceneObject());
  // Counts children by name, since FindChild gives one match and would not reveal a leftover
  // instance beside the new one.
  int screensNamedC = 0;
  for (std::size_t i = 0; i < holder->GetTransform()->GetSceneObject().ChildCount(); ++i)
    screensNamedC += holder->GetTransform()->GetSceneObject().GetChild(i)->Name() == "C";
  EXPECT_EQ(screensNamedC, 1);
  EXPECT_EQ(harness->StackNames(), (Names{"A", "C"}));
}

TEST_F(ScreenHolderTest, ShowingTheBottomScreenAgainIsRefusedWithItsErrorAndTheTopStays) {
  Stack({"A", "D"});
  auto* again = holder->Show(A::ID);
  // The refused operation still completes and gives A's existing view, so a null check alone does
  // not reveal the refusal; the reported failure does.
  EXPECT_NE(harness->RunUntilShown(again), nullptr);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("You are showing first screen again!! this is not allowed!!!"),
            std::string::npos);
  EXPECT_EQ(harness->StackNames(), (Names{"A", "D"}));
  EXPECT_EQ(harness->VisibleNames(), (Names{"D"}));
  // D is on top, so asking for it again changes nothing and its item still holds the same view.
  EXPECT_EQ(holder->GetOnStack<D>(true), dynamic_cast<ScreenItem<D>*>(holder->Show(D::ID))->GetView());
  ASSERT_TRUE(harness->RunUntilIdle());
  EXPECT_FALSE(blocker->IsBlocking());
}

TEST_F(ScreenHolderTest, CloseRequestsThatChangeNothing) {
  Stack({"A", "B"});
  // B declines to close, and C is not on the stack at all. Both tasks must complete all the same,
  // without a single hook being logged.
  B::Refuses = true;
  auto refused = holder->Close(KeyOf<B>());
  auto absent = holder->Close(KeyOf<C>());
  ASSERT_TRUE(harness->RunUntilDone(refused));
  ASSERT_TRUE(harness->RunUntilDone(absent));
  EXPECT_EQ(harness->StackNames(), (Names{"A", "B"}));
  EXPECT_TRUE(g_Log.empty());
}

TEST_F(ScreenHolderTest, GetOnStackMakesTheItemAndDeInitializeLetsEverythingGo) {
  Stack({"A", "B"});
  std::size_t items = holder->Items()->Dependencies().size();
  EXPECT_EQ(holder->GetOnStack<C>(false), nullptr);
  // Asking for a screen that was never shown adds its item but loads no template.
  EXPECT_EQ(holder->Items()->Dependencies().size(), items + 1);
  EXPECT_EQ(loader->Loads.count(KeyOf<C>()), 0u);
  EXPECT_EQ(static_cast<Screen*>(holder->GetTopOnStack()), holder->GetOnStack<B>(true));

  holder->DeInitialize();
  // The screens are hidden from the top down, and the widget lets go after that.
  EXPECT_EQ(LogOf({"B.Hide", "A.Hide", "BW.DeInitialize"}),
            (Names{"B.Hide(0,1)", "A.Hide(0,0)", "BW.DeInitialize"}));
  EXPECT_TRUE(holder->StackTypes().empty());
  EXPECT_TRUE(holder->Items()->Dependencies().empty());
}

TEST_F(ScreenHolderTest, CloseButtonClosesItsScreenWhileShownOnly) {
  // Builds a C with a real button, so that the close request comes from a click and not from a
  // call.
  loader->Builders[KeyOf<C>()] = [](RectTransform* parent) -> Component* {
    RectTransform* root = CreateUiObject("C", &parent->GetSceneObject());
    root->StretchToParent();
    auto* screen = root->GetSceneObject().AddComponent<C>();
    RectTransform* close = CreateUiObject("Close", &root->GetSceneObject());
    close->GetSceneObject().AddComponent<Image>();
    auto* button = close->GetSceneObject().AddComponent<Button>();
    close->GetSceneObject().AddComponent<CloseButtonWidget>()->SetButton(button);
    return screen;
  };
  Stack({"A", "C"});
  auto* button = holder->GetOnStack<C>(true)->GetSceneObject().GetComponentInChildren<Button>();
  // One listener while C is shown; the check after the close expects none, so repeated shows do
  // not pile up listeners.
  EXPECT_EQ(button->OnClick().Count(), 1u);
  ASSERT_TRUE(harness->Click("Screens/C/Close"));
  ASSERT_TRUE(harness->RunUntilIdle());
  EXPECT_EQ(harness->StackNames(), (Names{"A"}));
  // The button can still be read because closing C keeps its instance.
  EXPECT_EQ(button->OnClick().Count(), 0u);
}

}  // namespace
