#pragma once
// Asynchronous steps as coroutines: `Task<T>` and `Task<>`.
//
//   Task<int> CountNodes() { co_await Wait::NextFrame(); co_return 3; }
//
// - A task starts eagerly: calling the coroutine runs its body at once, up to its first wait.
// - Waits (Wait.h) resume it from the frame loop, on the main thread; nothing else resumes a task
//   except the completion of what it awaits, which resumes it at once, in the same call.
// - `co_await task` gives the task's value or rethrows its exception. A task is awaited at most once.
// - A task nobody awaits keeps running when its Task object goes away. `Forget()` says so on purpose.
//   A failure nobody observed (never awaited, no Result() read) goes to TaskFailures, which logs it
//   and counts it, when the last reference goes.
// - TaskScheduler::Reset (tests, shutdown) destroys the waiting tasks; a task that was waiting on a
//   destroyed one is destroyed with it, and a Task object of either then reads Canceled.

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/tasks/Coroutine.h"
#include "platform/tasks/TaskFailures.h"

namespace Ostrel::Framework {

enum class TaskStatus { Running, Succeeded, Failed, Canceled };

// Thrown by awaiting a task that was destroyed before it finished.
class TaskCanceledError : public std::runtime_error {
 public:
  TaskCanceledError() : std::runtime_error("The awaited task was canceled") {}
};

namespace Detail {

// The shared state of one task: kept by the coroutine (or a TaskSource) and by the Task objects.
class TaskStateBase {
 public:
  TaskStatus Status() const { return m_Status; }
  void AddRef() { ++m_Refs; }
  void Release() {
    if (--m_Refs > 0) return;
    if (m_Status == TaskStatus::Failed && !m_Observed) TaskFailures::Report(m_Exception);
    delete this;
  }

  // Waiting side.
  bool IsFinished() const { return m_Status != TaskStatus::Running; }
  void SetContinuation(Coro::coroutine_handle<> h) {
    if (m_Continuation) throw std::logic_error("A task can be awaited only once");
    m_Continuation = h;
  }
  Coro::coroutine_handle<> TakeContinuation() { return std::exchange(m_Continuation, {}); }
  void RethrowIfFailed() {
    m_Observed = true;
    if (m_Status == TaskStatus::Failed) std::rethrow_exception(m_Exception);
    if (m_Status == TaskStatus::Canceled) throw TaskCanceledError();
  }

  // Producing side.
  void Fail(std::exception_ptr e) {
    m_Exception = std::move(e);
    m_Status = TaskStatus::Failed;
  }
  void Succeed() { m_Status = TaskStatus::Succeeded; }
  // The producer went away unfinished: whoever waits is destroyed too (it could never resume).
  void Cancel() {
    if (IsFinished()) return;
    m_Status = TaskStatus::Canceled;
    if (auto waiter = TakeContinuation()) waiter.destroy();
  }
  // The producer finished: resumes the waiter, if any, right now.
  void ResumeWaiter() {
    if (auto waiter = TakeContinuation()) waiter.resume();
  }

 protected:
  TaskStateBase() = default;
  virtual ~TaskStateBase() = default;

 private:
  int m_Refs = 1;
  TaskStatus m_Status = TaskStatus::Running;
  bool m_Observed = false;
  std::exception_ptr m_Exception;
  Coro::coroutine_handle<> m_Continuation;
};

template <class T>
class TaskState final : public TaskStateBase {
 public:
  std::optional<T> value;
};

template <>
class TaskState<void> final : public TaskStateBase {};

template <class T>
class TaskPromise;

}  // namespace Detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = Detail::TaskPromise<T>;
  using State = Detail::TaskState<T>;

  Task() = default;
  explicit Task(State* state) : m_State(state) {}  // adopts one reference
  Task(Task&& other) noexcept : m_State(std::exchange(other.m_State, nullptr)) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Drop();
      m_State = std::exchange(other.m_State, nullptr);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Drop(); }

  // A task that has already succeeded.
  static Task Completed() requires std::is_void_v<T> {
    auto* state = new State();
    state->Succeed();
    return Task(state);
  }
  template <class U>
  static Task FromResult(U&& value) requires(!std::is_void_v<T>) {
    auto* state = new State();
    state->value.emplace(std::forward<U>(value));
    state->Succeed();
    return Task(state);
  }

  bool IsValid() const { return m_State != nullptr; }
  TaskStatus Status() const { return m_State ? m_State->Status() : TaskStatus::Canceled; }
  bool IsCompleted() const { return Status() != TaskStatus::Running; }
  bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
  bool IsFailed() const { return Status() == TaskStatus::Failed; }

  // The value of a finished task; rethrows its failure (which counts as observed).
  decltype(auto) Result() const {
    if (!m_State || !m_State->IsFinished()) throw std::logic_error("The task has not finished");
    m_State->RethrowIfFailed();
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*m_State->value);
  }

  // Lets the task run on unobserved; a failure goes to TaskFailures.
  void Forget() { Drop(); }

  struct Awaiter {
    State* state;
    bool await_ready() const { return state->IsFinished(); }
    void await_suspend(Coro::coroutine_handle<> waiter) { state->SetContinuation(waiter); }
    T await_resume() {
      state->RethrowIfFailed();
      if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }
  };
  // A temporary task (`co_await Load()`) lives until the await ends, in the awaiting frame.
  Awaiter operator co_await() const { return Awaiter{Checked()}; }

 private:
  State* Checked() const {
    if (!m_State) throw std::logic_error("Awaiting an empty task");
    return m_State;
  }
  void Drop() {
    if (m_State) std::exchange(m_State, nullptr)->Release();
  }
  State* m_State = nullptr;
};

namespace Detail {

template <class T>
class TaskPromiseBase {
 public:
  TaskPromiseBase() : m_State(new TaskState<T>()) {}
  ~TaskPromiseBase() {
    // Destroyed before reaching its end: canceled.
    m_State->Cancel();
    m_State->Release();
  }
  TaskPromiseBase(const TaskPromiseBase&) = delete;
  TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

  Task<T> get_return_object() {
    m_State->AddRef();
    return Task<T>(m_State);
  }
  Coro::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    Coro::coroutine_handle<> await_suspend(Coro::coroutine_handle<P> self) noexcept {
      TaskStateBase* state = static_cast<TaskPromiseBase&>(self.promise()).m_State;
      Coro::coroutine_handle<> waiter = state->TakeContinuation();
      self.destroy();  // releases the coroutine's reference; the state lives on in Task objects
      if (waiter) return waiter;
      return Coro::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { m_State->Fail(std::current_exception()); }

 protected:
  TaskState<T>* m_State;
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
 public:
  template <class U>
  void return_value(U&& value) {
    this->m_State->value.emplace(std::forward<U>(value));
    this->m_State->Succeed();
  }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
 public:
  void return_void() { m_State->Succeed(); }
};

}  // namespace Detail

}  // namespace Ostrel::Framework
