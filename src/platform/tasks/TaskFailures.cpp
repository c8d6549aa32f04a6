/*
 * Counts the task failures that nobody observed and hands each one to a single replaceable
 * handler, which writes an error log line until another is set.
 */
#include "platform/tasks/TaskFailures.h"

#include <string>

#include "platform/text/Log.h"

namespace Ostrel::Framework {

namespace {
void LogFailure(std::exception_ptr failure) {
  Log::Error("Unobserved task failure: " + TaskFailures::Describe(failure));
}
TaskFailures::Handler g_Handler = LogFailure;
}  // namespace

void TaskFailures::Report(std::exception_ptr failure) {
  ++s_Count;
  g_Handler(failure);
}

TaskFailures::Handler TaskFailures::SetHandler(Handler handler) {
  Handler previous = std::move(g_Handler);
  // An empty handler becomes LogFailure here, so Report can call g_Handler without checking it.
  g_Handler = handler ? std::move(handler) : Handler(LogFailure);
  return previous;
}

std::string TaskFailures::Describe(const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown exception";
}

}  // namespace Ostrel::Framework
