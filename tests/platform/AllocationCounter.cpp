/*
 * Replaces the global operator new and delete so that allocations can be counted per thread. The
 * forms of new defined here go through two helpers, which raise a running total while counting is
 * on, and a counter reports how far the total has moved since it was made.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool t_Counting = false;
thread_local long t_Allocations = 0;

void* Allocate(std::size_t size) {
  if (t_Counting) ++t_Allocations;
  // malloc may return null for size 0, which would look like a failure.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (t_Counting) ++t_Allocations;
  std::size_t a = static_cast<std::size_t>(align);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 20 bytes
  // aligned to 16 become 32.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // The helper throws, but this form has to report failure as null.
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace Ostrel::Testing {

AllocationCounter::AllocationCounter() : m_Start(t_Allocations), m_WasCounting(t_Counting) {
  t_Counting = true;
}
AllocationCounter::~AllocationCounter() {
  // Restores the earlier state instead of switching off, so an inner counter does not stop an
  // outer one.
  t_Counting = m_WasCounting;
}
long AllocationCounter::Count() const {
  return t_Allocations - m_Start;
}

}  // namespace Ostrel::Testing
