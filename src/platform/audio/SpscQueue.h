#pragma once
// A fixed-capacity queue between exactly one producer thread and one consumer thread: no lock and no
// allocation after construction. Push fails (returns false) when the queue is full.

#include <array>
#include <atomic>
#include <cstddef>

namespace Ostrel::Framework {

template <class T, std::size_t Capacity>
class SpscQueue {
  static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

 public:
  bool Push(const T& item) {
    std::size_t head = m_Head.load(std::memory_order_relaxed);
    if (head - m_Tail.load(std::memory_order_acquire) == Capacity) return false;
    m_Items[head & (Capacity - 1)] = item;
    m_Head.store(head + 1, std::memory_order_release);
    return true;
  }
  bool Pop(T& item) {
    std::size_t tail = m_Tail.load(std::memory_order_relaxed);
    if (tail == m_Head.load(std::memory_order_acquire)) return false;
    item = m_Items[tail & (Capacity - 1)];
    m_Tail.store(tail + 1, std::memory_order_release);
    return true;
  }
  std::size_t Size() const {
    return m_Head.load(std::memory_order_acquire) - m_Tail.load(std::memory_order_acquire);
  }

 private:
  std::array<T, Capacity> m_Items{};
  alignas(64) std::atomic<std::size_t> m_Head{0};
  alignas(64) std::atomic<std::size_t> m_Tail{0};
};

}  // namespace Ostrel::Framework
