#pragma once
// The common base of signals, so that the bus can keep signals of every payload kind in one table.

#include <algorithm>
#include <vector>

namespace Ostrel::Framework {

class BaseSignal {
 public:
  virtual ~BaseSignal() = default;

 protected:
  template <class TCallback>
  static bool IsExisting(const std::vector<TCallback>& listeners, const TCallback& callback) {
    return std::find(listeners.begin(), listeners.end(), callback) != listeners.end();
  }
};

}  // namespace Ostrel::Framework
