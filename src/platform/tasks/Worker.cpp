/*
 * Runs posted jobs one at a time, on a background thread or directly inside Post, and sends
 * results and failures to the main thread through TaskScheduler. In thread mode the queue, `drain`
 * and the change of `stopping` share one lock, so a job is either queued before Stop takes effect
 * or refused. Stop sets the flags, wakes the thread and joins it, and the destructor relies on
 * that join because the thread uses the Worker's own members.
 */
#include "platform/tasks/Worker.h"

#include <atomic>
#include <deque>

#include "platform/tasks/TaskFailures.h"
#include "platform/tasks/TaskScheduler.h"

#ifndef KORVANE_NO_THREADS
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace Ostrel::Framework {

struct Worker::Shared {
  std::atomic<bool> stopCalled{false};
  std::atomic<bool> stopping{false};  // set together with `drain`, under the lock
  std::atomic<bool> stopped{false};
#ifndef KORVANE_NO_THREADS
  mutable std::mutex lock;
  std::condition_variable wake;
  std::deque<std::function<void()>> queue;
  bool drain = true;  // at stop: run what is queued (true) or drop it
  std::thread thread;
#endif
};

Worker::Worker(std::string name, Mode mode)
    : m_Name(std::move(name)),
      m_Mode(THREADS_AVAILABLE ? mode : Mode::Inline),
      m_Shared(std::make_unique<Shared>()) {
#ifndef KORVANE_NO_THREADS
  if (m_Mode != Mode::Thread) return;
  // Capturing `this` works because a Worker can be neither copied nor moved.
  m_Shared->thread = std::thread([this] {
    Shared& s = *m_Shared;
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock guard(s.lock);
        s.wake.wait(guard, [&] { return !s.queue.empty() || s.stopping.load(); });
        // An empty queue here means stopping. With Finish and three jobs queued, the loop runs all
        // three and returns on the fourth pass.
        if (s.queue.empty() || (s.stopping.load() && !s.drain)) return;
        job = std::move(s.queue.front());
        s.queue.pop_front();
      }
      RunJob(job);
    }
  });
#endif
}

Worker::~Worker() {
  Stop(Pending::Drop);
}

void Worker::PostResult(std::function<void()> result) {
  TaskScheduler::PostToMainThread(std::move(result));
}

void Worker::ReportFailure(std::exception_ptr failure) {
  // The failure count and handler belong to the main thread.
  TaskScheduler::PostToMainThread([failure] { TaskFailures::Report(failure); });
}

void Worker::RunJob(std::function<void()>& job) {
  try {
    job();
  } catch (...) {
    ReportFailure(std::current_exception());
  }
  job = nullptr;  // what the job holds goes on this thread, before the next one begins
}

bool Worker::Post(std::function<void()> job) {
  if (!job || m_Shared->stopping.load()) return false;
  if (m_Mode == Mode::Inline) {
    RunJob(job);
    return true;
  }
#ifndef KORVANE_NO_THREADS
  {
    std::lock_guard guard(m_Shared->lock);
    // The first check was made without the lock, so Stop may have begun since; a job queued now
    // might never run.
    if (m_Shared->stopping.load()) return false;
    m_Shared->queue.push_back(std::move(job));
  }
  m_Shared->wake.notify_one();
#endif
  return true;
}

std::size_t Worker::Stop(Pending pending) {
  Shared& s = *m_Shared;
  // The exchange lets just one caller through, so the thread is joined once even when the
  // destructor follows an explicit Stop.
  if (s.stopCalled.exchange(true)) return 0;
  std::size_t dropped = 0;
#ifndef KORVANE_NO_THREADS
  if (m_Mode == Mode::Thread) {
    // Declared outside the locked block, so whatever the dropped jobs hold is destroyed after the
    // join, with the lock free.
    std::deque<std::function<void()>> droppedJobs;
    {
      std::lock_guard guard(s.lock);
      s.drain = pending == Pending::Finish;
      if (!s.drain) droppedJobs.swap(s.queue);
      s.stopping.store(true);
    }
    s.wake.notify_one();
    if (s.thread.joinable()) s.thread.join();
    dropped = droppedJobs.size();
  }
#endif
  // Inline mode skips the block above, so this is where its Post starts to refuse jobs.
  s.stopping.store(true);
  (void)pending;
  s.stopped.store(true);
  return dropped;
}

bool Worker::StopRequested() const {
  return m_Shared->stopping.load();
}

bool Worker::Stopped() const {
  return m_Shared->stopped.load();
}

std::size_t Worker::QueuedCount() const {
#ifndef KORVANE_NO_THREADS
  std::lock_guard guard(m_Shared->lock);
  return m_Shared->queue.size();
#else
  return 0;
#endif
}

}  // namespace Ostrel::Framework
