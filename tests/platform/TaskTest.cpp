/*
 * Fixes the timing and failure rules of the coroutine tasks: on which frame a wait resumes, how
 * results, exceptions and cancellation pass from one task to the one that awaits it, and where a
 * failure goes that nobody looked at. Tasks run up to their first wait when called; after that,
 * FrameLoop::Frame moves the scheduled waits on, so the expected numbers count those calls. A
 * TaskSource instead resumes its waiter directly. The clock, scheduler, input and scenes are
 * static and are reset after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/input/Input.h"
#include "platform/loop/FrameLoop.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tasks/TaskSource.h"
#include "platform/tasks/Wait.h"
#include "platform/tasks/WhenAll.h"
#include "platform/text/Log.h"

using namespace Ostrel::Framework;

namespace {

class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    TaskFailures::ResetCount();
  }
  void TearDown() override {
    TaskScheduler::Reset();
    Input::Reset();
    SceneManager::Reset();
    Time::Reset();
  }
};

// Records the frame a wait resumed on.
Task<> ResumeFrame(std::function<Wait::Awaiter()> wait, long* frame) {
  // The factory is a by-value parameter and so lives in the coroutine frame; the temporary lambda
  // a caller passes may be gone before the task ends. The target of the frame pointer must outlive
  // the task.
  co_await wait();
  *frame = Time::FrameCount();
}

struct WaitCase {
  const char* name;
  float step;
  float timeScale;
  std::function<Wait::Awaiter()> wait;
  long expectedFrame;
};

bool g_Flag = false;

TEST_F(TaskTest, EachWaitResumesOnItsDocumentedFrame) {
  // 200 ms over 20 ms frames is 10 frames. At half speed a frame adds 10 ms of game time, hence
  // 20. The real-time wait ignores the scale of 0 and needs 10 again.
  const WaitCase cases[] = {
      {"next frame", 0.1f, 1, [] { return Wait::NextFrame(); }, 1},
      {"three frames", 0.1f, 1, [] { return Wait::Frames(3); }, 3},
      {"zero frames does not suspend", 0.1f, 1, [] { return Wait::Frames(0); }, 0},
      {"200 ms of 20 ms frames", 0.02f, 1, [] { return Wait::Milliseconds(200); }, 10},
      {"200 ms at half speed", 0.02f, 0.5f, [] { return Wait::Milliseconds(200); }, 20},
      {"0 ms still waits a frame", 0.02f, 1, [] { return Wait::Milliseconds(0); }, 1},
      {"real 200 ms at time scale 0", 0.02f, 0, [] { return Wait::RealMilliseconds(200); }, 10},
      {"until a flag set in frame 4", 0.1f, 1, [] { return Wait::Until([] { return g_Flag; }); }, 4},
      {"end of frame begun between frames", 0.1f, 1, [] { return Wait::EndOfFrame(); }, 1},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Time::Reset();
    Time::SetTimeScale(c.timeScale);
    g_Flag = false;
    long frame = -1;
    Task<> task = ResumeFrame(c.wait, &frame);
    // A wait that doesn't suspend has already set frame to 0, so the loop is skipped. The cap of
    // 30 lies above the largest expected value, 20, and ends the loop if a wait never resumes.
    for (int i = 1; i <= 30 && frame < 0; ++i) {
      if (i == 4) g_Flag = true;  // set before the frame's task step, as an Update would
      FrameLoop::Frame(c.step);
    }
    EXPECT_EQ(frame, c.expectedFrame);
    EXPECT_TRUE(task.IsSucceeded());
  }
}

TEST_F(TaskTest, GameTimeWaitHoldsWhileTimeIsFrozen) {
  long frame = -1;
  Task<> task = ResumeFrame([] { return Wait::Milliseconds(100); }, &frame);
  Time::SetTimeScale(0);
  for (int i = 0; i < 5; ++i) FrameLoop::Frame(0.05f);
  EXPECT_EQ(frame, -1);
  Time::SetTimeScale(1);
  FrameLoop::Frame(0.05f);
  EXPECT_EQ(frame, -1);
  FrameLoop::Frame(0.05f);
  // Five frozen frames add to the frame count but not to the wait; two more of 50 ms complete the
  // 100 ms: 5 + 2 = 7.
  EXPECT_EQ(frame, 7);
}

std::vector<std::string> g_Order;

class OrderRecorder : public Component {
  OSTREL_KEYS(OrderRecorder, Component)
 protected:
  void Update() override {
    g_Order.push_back("Update " + std::to_string(Time::FrameCount()) +
                      (Input::GetMouseButtonDown(0) ? " pressed" : ""));
  }
  void OnDestroy() override { g_Order.push_back("OnDestroy " + std::to_string(Time::FrameCount())); }
};

Task<> Steps(SceneObject* doomed) {
  g_Order.push_back("start " + std::to_string(Time::FrameCount()));
  co_await Wait::NextFrame();
  g_Order.push_back("next frame " + std::to_string(Time::FrameCount()));
  SceneObject::Destroy(doomed);  // deferred: the frame is running
  co_await Wait::EndOfFrame();   // begun in the task step: the end of this same frame
  g_Order.push_back("end of frame " + std::to_string(Time::FrameCount()));
  co_await Wait::NextFrame();  // begun at the end of frame 1: frame 2
  g_Order.push_back("next frame " + std::to_string(Time::FrameCount()));
}

TEST_F(TaskTest, FrameRunsInputUpdatesTasksEndOfFrameThenDestroys) {
  g_Order.clear();
  ScriptedInput input;
  input.MouseDown(1, {1, 1});
  SceneObject* object = SceneObject::Create("o");
  object->AddComponent<OrderRecorder>();
  Task<> task = Steps(object);
  FrameLoop::Frame(0.1f);
  FrameLoop::Frame(0.1f);
  // There is no Update 2: the object was destroyed at the end of frame 1, after the task's
  // end-of-frame step.
  EXPECT_EQ(g_Order, (std::vector<std::string>{"start 0", "Update 1 pressed", "next frame 1",
                                               "end of frame 1", "OnDestroy 1", "next frame 2"}));
  EXPECT_TRUE(task.IsSucceeded());
}

Task<int> Twice(int v) {
  co_await Wait::NextFrame();
  co_return v * 2;
}

Task<int> Fails(const char* message) {
  co_await Wait::NextFrame();
  throw std::runtime_error(message);
}

Task<std::string> CatchesInner() {
  try {
    co_await Fails("inner broke");
  } catch (const std::runtime_error& e) {
    co_return std::string("caught: ") + e.what();
  }
  co_return "not reached";
}

Task<int> AwaitsAndDoesNotCatch() {
  int v = co_await Fails("deep");
  co_return v + 1;
}

TEST_F(TaskTest, StartsEagerlyAndPassesValuesAndExceptionsThroughAwait) {
  bool ran = false;
  // The captures live in the lambda object, not in the coroutine frame, so body must stay alive
  // until its task is finished.
  auto body = [&]() -> Task<int> {
    ran = true;
    int a = co_await Twice(3);
    // Twice(1) is not started until Twice(3) has finished in frame 1, so the sum needs two frames:
    // 6 + 2 = 8.
    co_return a + co_await Twice(1);
  };
  Task<int> sum = body();
  EXPECT_TRUE(ran);  // ran up to its first wait at the call
  EXPECT_FALSE(sum.IsCompleted());
  Task<std::string> caught = CatchesInner();
  Task<int> outer = AwaitsAndDoesNotCatch();
  FrameLoop::Frame(0.1f);
  FrameLoop::Frame(0.1f);
  EXPECT_EQ(sum.Result(), 8);
  EXPECT_EQ(caught.Result(), "caught: inner broke");
  ASSERT_TRUE(outer.IsFailed());
  EXPECT_THROW(
      {
        try {
          outer.Result();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "deep");
          throw;
        }
      },
      std::runtime_error);
  // Finished and failed before being awaited: the await rethrows at once.
  auto late = [](Task<int> failed) -> Task<std::string> {
    try {
      co_await failed;
    } catch (const std::exception& e) {
      co_return e.what();
    }
    co_return "";
  };
  Task<int> failed = Fails("early");
  FrameLoop::Frame(0.1f);
  EXPECT_EQ(late(std::move(failed)).Result(), "early");
  // A failure nobody looked at is counted when its task is let go, so the handles are released
  // before the count is read.
  sum = Task<int>();
  caught = Task<std::string>();
  outer = Task<int>();
  EXPECT_EQ(TaskFailures::Count(), 0);  // every failure was observed
}

TEST_F(TaskTest, FailuresNobodyObservedGoToTheHandler) {
  RecordingLogSink log;
  Fails("forgotten").Forget();
  { Task<int> dropped = Fails("dropped"); }
  Task<int> awaitedLater = Fails("observed");
  Twice(2).Forget();
  FrameLoop::Frame(0.1f);
  // Two, not three: awaitedLater has failed too, but its handle is still held, so it may yet be
  // observed.
  EXPECT_EQ(TaskFailures::Count(), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unobserved task failure: forgotten"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unobserved task failure: dropped"));
  EXPECT_THROW(awaitedLater.Result(), std::runtime_error);
  awaitedLater = Task<int>();
  EXPECT_EQ(TaskFailures::Count(), 2);

  std::vector<std::string> seen;
  auto previous =
      TaskFailures::SetHandler([&](std::exception_ptr e) { seen.push_back(TaskFailures::Describe(e)); });
  auto throwsAtOnce = []() -> Task<> {
    throw std::logic_error("at once");
    // Not reached, but it makes the lambda a coroutine. Without it the exception would leave the
    // call itself instead of being stored in the task.
    co_return;
  };
  throwsAtOnce().Forget();
  TaskFailures::SetHandler(previous);
  EXPECT_EQ(seen, (std::vector<std::string>{"at once"}));
  EXPECT_EQ(TaskFailures::Count(), 3);
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndReportsTheFirstFailure) {
  long frame = -1;
  auto all = [&]() -> Task<> {
    // Both tasks start before WhenAll waits, so the waits overlap and the whole takes 3 frames,
    // not 3 + 1.
    co_await WhenAll(ResumeFrame([] { return Wait::Frames(3); }, &frame),
                     ResumeFrame([] { return Wait::Frames(1); }, &frame));
  };
  Task<> both = all();
  FrameLoop::Frame(0.1f);
  FrameLoop::Frame(0.1f);
  EXPECT_FALSE(both.IsCompleted());
  FrameLoop::Frame(0.1f);
  EXPECT_TRUE(both.IsSucceeded());

  std::vector<Task<int>> values;
  values.push_back(Twice(1));
  values.push_back(Twice(5));
  Task<std::vector<int>> doubled = WhenAll(std::move(values));

  long slowDone = -1;
  std::vector<Task<>> mixed;
  // The lambda object is gone while its task still waits, so it must not capture anything.
  mixed.push_back([]() -> Task<> {
    co_await Wait::NextFrame();
    throw std::runtime_error("first");
  }());
  mixed.push_back([]() -> Task<> {
    co_await Wait::Frames(2);
    throw std::runtime_error("second");
  }());
  mixed.push_back(ResumeFrame([] { return Wait::Frames(3); }, &slowDone));
  Task<> failing = WhenAll(std::move(mixed));
  FrameLoop::Frame(0.1f);
  EXPECT_EQ(doubled.Result(), (std::vector<int>{2, 10}));
  FrameLoop::Frame(0.1f);
  EXPECT_FALSE(failing.IsCompleted());  // still waiting for the third
  FrameLoop::Frame(0.1f);
  ASSERT_TRUE(failing.IsFailed());
  // Started after frame 3 and waiting 3 frames: 6. The earlier failures don't cut this wait short.
  EXPECT_EQ(slowDone, 6);
  try {
    failing.Result();
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "first");
  }
  failing = Task<>();
  // The second failure is not passed on to the caller, yet it doesn't count as unobserved.
  EXPECT_EQ(TaskFailures::Count(), 0);
}

TEST_F(TaskTest, TaskSourceResumesItsWaiterAtOnceAndCancelsWhenDropped) {
  std::vector<std::string> log;
  auto waiter = [&](Task<int> t) -> Task<> { log.push_back("got " + std::to_string(co_await t)); };
  TaskSource<int> source;
  Task<> w = waiter(source.GetTask());
  EXPECT_TRUE(log.empty());
  source.SetResult(7);
  // No frame has run: SetResult resumes the waiter inside the call, so its effects are visible on
  // return.
  EXPECT_EQ(log, (std::vector<std::string>{"got 7"}));
  EXPECT_TRUE(w.IsSucceeded());
  EXPECT_THROW(source.SetResult(8), std::logic_error);

  Task<> orphan;
  Task<int> sourceTask;
  {
    TaskSource<int> dropped;
    sourceTask = dropped.GetTask();
    orphan = waiter(dropped.GetTask());
  }
  // The source went out of scope without a result, which cancels its task. The task awaiting it
  // becomes canceled too, not failed, and adds nothing to the log.
  EXPECT_EQ(sourceTask.Status(), TaskStatus::Canceled);
  EXPECT_EQ(orphan.Status(), TaskStatus::Canceled);
  auto awaitsCanceled = [&]() -> Task<> { co_await sourceTask; };
  EXPECT_THROW(awaitsCanceled().Result(), TaskCanceledError);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(TaskTest, ResetDestroysWaitingTasksAndTheirAwaiters) {
  struct Guard {
    int* count;
    ~Guard() { ++*count; }
  };
  int destroyed = 0;
  auto inner = [&]() -> Task<> {
    // Lives in the coroutine frame, so its destructor shows that the frame was really destroyed
    // and not just forgotten.
    Guard g{&destroyed};
    co_await Wait::Frames(100);
  };
  auto outer = [&]() -> Task<> {
    Guard g{&destroyed};
    co_await inner();
  };
  Task<> task = outer();
  // One, not two: the outer task waits for the inner one, which alone waits in the scheduler.
  EXPECT_EQ(TaskScheduler::WaitingCount(), 1u);
  TaskScheduler::Reset();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(task.Status(), TaskStatus::Canceled);
  EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
}

TEST_F(TaskTest, ThrowingConditionFailsTheWaitingTask) {
  int checks = 0;
  auto waits = [&]() -> Task<> {
    co_await Wait::Until([&]() -> bool {
      // One check as the wait begins and one per frame put the third check in frame 2.
      if (++checks == 3) throw std::runtime_error("condition broke");
      return false;
    });
  };
  Task<> task = waits();
  FrameLoop::Frame(0.1f);
  EXPECT_FALSE(task.IsCompleted());
  FrameLoop::Frame(0.1f);
  ASSERT_TRUE(task.IsFailed());
  EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(TaskTest, WorkPostedFromAnotherThreadRunsInTheNextTaskStep) {
  long ranOn = -1;
  std::thread worker([&] { TaskScheduler::PostToMainThread([&] { ranOn = Time::FrameCount(); }); });
  // Joining first ensures that the work is posted, so the -1 below shows that it didn't run on the
  // worker thread.
  worker.join();
  EXPECT_EQ(ranOn, -1);
  FrameLoop::Frame(0.1f);
  EXPECT_EQ(ranOn, 1);
}

TEST_F(TaskTest, FramesOfWaitingAndResumingTasksDoNotAllocate) {
  int resumed = 0;
  auto ticker = [&]() -> Task<> {
    for (;;) {
      co_await Wait::NextFrame();
      ++resumed;
      co_await Wait::EndOfFrame();
    }
  };
  // The test runs 12 frames of 20 ms, 240 ms in all, so these stay asleep throughout.
  auto sleeper = [&]() -> Task<> { co_await Wait::Milliseconds(100000); };
  std::vector<Task<>> tasks;
  for (int i = 0; i < 100; ++i) {
    tasks.push_back(ticker());
    tasks.push_back(sleeper());
  }
  FrameLoop::Frame(0.02f);  // warm up: the wait lists grow to their size
  FrameLoop::Frame(0.02f);
  Ostrel::Testing::AllocationCounter counter;
  for (int i = 0; i < 10; ++i) FrameLoop::Frame(0.02f);
  EXPECT_EQ(counter.Count(), 0);
  // 100 tickers, once in each of 12 frames, the two warm-up frames included.
  EXPECT_EQ(resumed, 1200);
}

}  // namespace
