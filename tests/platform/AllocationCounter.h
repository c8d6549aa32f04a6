#pragma once
// Counts the heap allocations this thread makes while a counter lives, to show that a loop that
// must not allocate does not. The test binary replaces the global operator new for it.

namespace Ostrel::Testing {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  long Count() const;

 private:
  long m_Start;
  bool m_WasCounting;
};

}  // namespace Ostrel::Testing
