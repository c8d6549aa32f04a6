#pragma once
// WhenAll: a task that finishes when every given task has finished. When some failed, it fails with
// the failure of the first of them in list order, after all have finished (the others count as
// observed).

#include <exception>
#include <type_traits>
#include <vector>

#include "platform/tasks/Task.h"

namespace Ostrel::Framework {

inline Task<> WhenAll(std::vector<Task<>> tasks) {
  std::exception_ptr first;
  for (auto& task : tasks) {
    try {
      co_await task;
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  std::vector<T> results;
  results.reserve(tasks.size());
  std::exception_ptr first;
  for (auto& task : tasks) {
    try {
      results.push_back(co_await task);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
  co_return results;
}

// WhenAll(LoadA(), LoadB()) for a few tasks without values.
template <class... R>
requires(sizeof...(R) > 1 && (std::is_same_v<R, Task<>> && ...)) Task<> WhenAll(R... tasks) {
  std::vector<Task<>> all;
  all.reserve(sizeof...(R));
  (all.push_back(std::move(tasks)), ...);
  co_await WhenAll(std::move(all));
}

}  // namespace Ostrel::Framework
