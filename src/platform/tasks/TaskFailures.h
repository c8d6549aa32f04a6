#pragma once
// Where failures of tasks nobody awaited end up: one handler (the default logs the failure as an
// error) and a count that tests read.

#include <exception>
#include <functional>
#include <string>

namespace Ostrel::Framework {

class TaskFailures {
 public:
  using Handler = std::function<void(std::exception_ptr)>;

  // Counts the failure, then passes it to the handler.
  static void Report(std::exception_ptr failure);
  // Replaces the handler; an empty one restores the default (log). Returns the previous one.
  static Handler SetHandler(Handler handler);
  static int Count() { return s_Count; }
  static void ResetCount() { s_Count = 0; }
  // "what()" of the failure, or a fixed text for exceptions of other types.
  static std::string Describe(const std::exception_ptr& failure);

 private:
  static inline int s_Count = 0;
};

}  // namespace Ostrel::Framework
