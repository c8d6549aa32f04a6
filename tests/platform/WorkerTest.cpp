#include "platform/tasks/Worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/TaskFailures.h"
#include "platform/tasks/TaskScheduler.h"

namespace Ostrel::Framework {
namespace {

class WorkerTest : public ::testing::TestWithParam<Worker::Mode> {
 protected:
  void SetUp() override {
    TaskScheduler::Reset();
    TaskFailures::ResetCount();
    m_Previous = TaskFailures::SetHandler(
        [this](std::exception_ptr e) { Failures.push_back(TaskFailures::Describe(e)); });
  }
  void TearDown() override {
    TaskFailures::SetHandler(std::move(m_Previous));
    TaskFailures::ResetCount();
    TaskScheduler::Reset();
  }
  std::vector<std::string> Failures;

 private:
  TaskFailures::Handler m_Previous;
};

// Results reach the main thread in the next task step, in the order the jobs were posted, and a job
// that throws is reported there without stopping the jobs after it.
TEST_P(WorkerTest, ResultsAndFailuresArriveOnTheMainThreadInOrder) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> results;
  std::atomic<bool> ranOnMain{false};
  {
    Worker worker("test", GetParam());
    for (int i = 0; i < 3; ++i)
      worker.Post<int>(
          [i] {
            if (i == 1) throw std::runtime_error("job 1 failed");
            return i * 10;
          },
          [&](int value) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            results.push_back(value);
          });
    worker.Post([&] { ranOnMain = std::this_thread::get_id() == mainThread; });
    EXPECT_EQ(worker.Stop(Worker::Pending::Finish), 0u);
  }
  EXPECT_EQ(ranOnMain.load(), GetParam() == Worker::Mode::Inline);
  EXPECT_TRUE(results.empty());  // nothing is handed back before the main thread's task step
  EXPECT_TRUE(Failures.empty());
  TaskScheduler::ResumeDue();
  EXPECT_EQ(results, (std::vector<int>{0, 20}));
  EXPECT_EQ(Failures, (std::vector<std::string>{"job 1 failed"}));
  EXPECT_EQ(TaskFailures::Count(), 1);
}

TEST_P(WorkerTest, NothingIsTakenAfterStop) {
  Worker worker("test", GetParam());
  worker.Stop(Worker::Pending::Finish);
  bool ran = false;
  EXPECT_FALSE(worker.Post([&] { ran = true; }));
  EXPECT_EQ(worker.Stop(Worker::Pending::Drop), 0u);  // a second stop does nothing
  EXPECT_TRUE(worker.Stopped());
  EXPECT_FALSE(ran);
}

INSTANTIATE_TEST_SUITE_P(Modes, WorkerTest, ::testing::Values(Worker::Mode::Thread, Worker::Mode::Inline),
                         [](const auto& info) {
                           return info.param == Worker::Mode::Thread ? "Thread" : "Inline";
                         });

// A stop that comes while jobs are still queued finishes or drops them as asked, and returns: the
// job running at that moment holds the queue back until it sees the stop.
TEST(WorkerStopTest, QueuedJobsAreFinishedOrDroppedAsAsked) {
  struct Case {
    Worker::Pending pending;
    int ran;
    std::size_t dropped;
  };
  for (const Case& c : {Case{Worker::Pending::Finish, 5, 0}, Case{Worker::Pending::Drop, 0, 5}}) {
    std::atomic<int> ran{0};
    std::atomic<bool> blocking{false};
    Worker worker("test", Worker::Mode::Thread);
    worker.Post([&] {
      blocking = true;
      while (!worker.StopRequested()) std::this_thread::yield();
    });
    for (int i = 0; i < 5; ++i) worker.Post([&] { ++ran; });
    while (!blocking) std::this_thread::yield();
    EXPECT_EQ(worker.QueuedCount(), 5u);
    EXPECT_EQ(worker.Stop(c.pending), c.dropped);
    EXPECT_TRUE(worker.Stopped());
    EXPECT_EQ(ran.load(), c.ran);
  }
}

// Destroying a worker with work queued drops it and returns.
TEST(WorkerStopTest, DestroyingABusyWorkerDoesNotWaitForItsQueue) {
  std::atomic<int> ran{0};
  {
    Worker worker("test", Worker::Mode::Thread);
    worker.Post([&] {
      while (!worker.StopRequested()) std::this_thread::yield();
    });
    for (int i = 0; i < 3; ++i) worker.Post([&] { ++ran; });
  }
  EXPECT_EQ(ran.load(), 0);
}

}  // namespace
}  // namespace Ostrel::Framework
