#pragma once
// One background thread with a queue: jobs run there one at a time, in the order they were posted,
// and what they produce comes back to the main thread through TaskScheduler::PostToMainThread (the
// next task step runs it). A job that throws is reported to TaskFailures on the main thread; nothing
// is retried.
//
// Stop ends the thread: the jobs still queued are run first or dropped, as the caller asks; a job
// already running is always finished (it cannot be interrupted). The destructor stops with Drop.
//
// A build without threads (KORVANE_NO_THREADS, the browser) has only the inline mode: a job runs at
// once inside Post, on the caller's thread, and its result still arrives through the main thread's
// next task step, so callers see the same order of events either way. Tests use the inline mode in
// threaded builds too.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ostrel::Framework {

class Worker {
 public:
  enum class Mode { Thread, Inline };
  enum class Pending { Finish, Drop };

#ifdef KORVANE_NO_THREADS
  static constexpr bool THREADS_AVAILABLE = false;
#else
  static constexpr bool THREADS_AVAILABLE = true;
#endif
  static constexpr Mode DEFAULT_MODE = THREADS_AVAILABLE ? Mode::Thread : Mode::Inline;

  // Mode::Thread where threads are unavailable falls back to Mode::Inline.
  explicit Worker(std::string name, Mode mode = DEFAULT_MODE);
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Queues `job`. False (and the job is let go unrun) once Stop has begun.
  bool Post(std::function<void()> job);
  // Queues `job`; its result is handed to `done` on the main thread. When the job throws, `done`
  // is not called and the failure is reported instead.
  template <class T>
  bool Post(std::function<T()> job, std::function<void(T)> done) {
    return Post([job = std::move(job), done = std::move(done)]() mutable {
      auto result = std::make_shared<T>(job());
      if (done) PostResult([done = std::move(done), result] { done(std::move(*result)); });
    });
  }

  // Ends the thread as described above and waits for it; later calls do nothing. Returns how many
  // queued jobs were dropped.
  std::size_t Stop(Pending pending);

  Mode GetMode() const {
    return m_Mode;
  }
  const std::string& Name() const {
    return m_Name;
  }
  // Stop has begun: a long job may check this to end early.
  bool StopRequested() const;
  // Stop has ended: the thread is gone.
  bool Stopped() const;
  // Jobs queued and not yet begun.
  std::size_t QueuedCount() const;

 private:
  static void PostResult(std::function<void()> result);
  static void ReportFailure(std::exception_ptr failure);
  void RunJob(std::function<void()>& job);

  struct Shared;
  std::string m_Name;
  Mode m_Mode;
  std::unique_ptr<Shared> m_Shared;
};

}  // namespace Ostrel::Framework
