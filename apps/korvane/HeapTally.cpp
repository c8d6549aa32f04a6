#include "HeapTally.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANE_SANITIZED 1
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(KORVANE_SANITIZED) && defined(__GLIBC__)
#define KORVANE_HEAP_TALLY 1
#endif

#ifdef KORVANE_HEAP_TALLY

#include <link.h>
#include <malloc.h>
#include <unwind.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace {

struct Range {
  std::uintptr_t lo = 0, hi = 0;
  bool Holds(std::uintptr_t a) const { return a >= lo && a < hi; }
};

std::atomic<bool> s_On{false};
Range s_OwnText, s_StdText;  // written before s_On is set, read only once it is

// The counted blocks: an open-addressed set of pointers (its storage from malloc, so that counting
// never calls back into operator new), and the sum of their usable sizes.
std::mutex s_Lock;
void** s_Slots = nullptr;
std::size_t s_Capacity = 0, s_Filled = 0;  // filled: live entries and tombstones
std::size_t s_Live = 0;
void* const kTombstone = reinterpret_cast<void*>(std::uintptr_t(1));

// Set while this thread counts: whatever the counting itself allocates (the unwinder, the first time
// it meets a module; an allocator hook's own blocks) is not looked at, so it never waits on itself.
thread_local bool t_Busy = false;

std::size_t SlotOf(void* p, std::size_t capacity) {
  return std::size_t((std::uintptr_t(p) >> 4) * 0x9E3779B97F4A7C15ull) & (capacity - 1);
}

void Grow() {
  std::size_t capacity = s_Capacity ? s_Capacity * 2 : 1 << 14;
  auto** slots = static_cast<void**>(std::calloc(capacity, sizeof(void*)));
  if (!slots) return;
  for (std::size_t i = 0; i < s_Capacity; ++i) {
    void* p = s_Slots[i];
    if (!p || p == kTombstone) continue;
    std::size_t at = SlotOf(p, capacity);
    while (slots[at]) at = (at + 1) & (capacity - 1);
    slots[at] = p;
  }
  std::free(s_Slots);
  s_Slots = slots;
  s_Capacity = capacity;
  s_Filled = 0;
  for (std::size_t i = 0; i < capacity; ++i) s_Filled += slots[i] != nullptr;
}

void Insert(void* p) {
  std::lock_guard<std::mutex> hold(s_Lock);
  if ((s_Filled + 1) * 2 > s_Capacity) Grow();
  if ((s_Filled + 1) * 2 > s_Capacity) return;  // no room to grow: the block goes uncounted
  std::size_t at = SlotOf(p, s_Capacity);
  while (s_Slots[at] && s_Slots[at] != kTombstone) at = (at + 1) & (s_Capacity - 1);
  s_Filled += s_Slots[at] == nullptr;
  s_Slots[at] = p;
  s_Live += malloc_usable_size(p);
}

void Erase(void* p) {
  std::lock_guard<std::mutex> hold(s_Lock);
  if (!s_Capacity) return;
  for (std::size_t at = SlotOf(p, s_Capacity); s_Slots[at]; at = (at + 1) & (s_Capacity - 1))
    if (s_Slots[at] == p) {
      s_Slots[at] = kTombstone;
      s_Live -= malloc_usable_size(p);
      return;
    }
}

struct Walk {
  int frame = 0;
  bool inStd = false, own = false, done = false;
};

_Unwind_Reason_Code Step(_Unwind_Context* context, void* arg) {
  auto& walk = *static_cast<Walk*>(arg);
  std::uintptr_t ip = _Unwind_GetIP(context);
  // This file's frames first, then the standard library's; the first frame past those says whose.
  if (!walk.inStd) {
    walk.inStd = s_StdText.Holds(ip);
  } else if (!s_StdText.Holds(ip)) {
    walk.own = s_OwnText.Holds(ip);
    walk.done = true;
  }
  return walk.done || ++walk.frame > 24 ? _URC_END_OF_STACK : _URC_NO_REASON;
}

bool OwnCaller(void* returnAddress) {
  std::uintptr_t at = std::uintptr_t(returnAddress);
  if (s_OwnText.Holds(at)) return true;
  // The standard library allocating for its caller (a string's or a stream's out-of-line growth):
  // the frame that called into it decides.
  if (!s_StdText.Holds(at)) return false;
  Walk walk;
  _Unwind_Backtrace(Step, &walk);
  return walk.own;
}

__attribute__((noinline)) void Count(void* p, void* returnAddress) {
  if (t_Busy) return;
  t_Busy = true;
  if (OwnCaller(returnAddress)) Insert(p);
  t_Busy = false;
}

void Uncount(void* p) {
  if (t_Busy) return;
  t_Busy = true;
  Erase(p);
  t_Busy = false;
}

inline void* Allocate(std::size_t size, std::size_t align, void* returnAddress) {
  if (size == 0) size = 1;
  void* p = nullptr;
  for (;;) {
    if (align <= alignof(std::max_align_t))
      p = std::malloc(size);
    else if (posix_memalign(&p, align, size) != 0)
      p = nullptr;
    if (p) break;
    std::new_handler handler = std::get_new_handler();
    if (!handler) return nullptr;
    handler();
  }
  if (s_On.load(std::memory_order_acquire)) Count(p, returnAddress);
  return p;
}

inline void Release(void* p) {
  if (!p) return;
  if (s_On.load(std::memory_order_acquire)) Uncount(p);
  std::free(p);
}

int FindRanges(dl_phdr_info* info, std::size_t, void*) {
  const char* name = info->dlpi_name;
  bool own = !name || !*name;  // the first entry, with no name, is this executable
  bool std = name && std::strstr(name, "libstdc++");
  if (!own && !std) return 0;
  Range& range = own ? s_OwnText : s_StdText;
  if (range.hi) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
    std::uintptr_t lo = info->dlpi_addr + segment.p_vaddr;
    if (!range.hi || lo < range.lo) range.lo = lo;
    if (lo + segment.p_memsz > range.hi) range.hi = lo + segment.p_memsz;
  }
  return 0;
}

}  // namespace

namespace Ostrel::Game::HeapTally {

bool Available() {
  return true;
}

void Start() {
  if (s_On) return;
  dl_iterate_phdr(FindRanges, nullptr);
  s_On.store(true, std::memory_order_release);  // the ranges above are seen by whoever sees it on
}

std::size_t OwnBytes() {
  std::lock_guard<std::mutex> hold(s_Lock);
  return s_Live;
}

}  // namespace Ostrel::Game::HeapTally

#define CALLER __builtin_return_address(0)

void* operator new(std::size_t size) {
  void* p = Allocate(size, 0, CALLER);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t size) {
  void* p = Allocate(size, 0, CALLER);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, 0, CALLER);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, 0, CALLER);
}
void* operator new(std::size_t size, std::align_val_t align) {
  void* p = Allocate(size, std::size_t(align), CALLER);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t size, std::align_val_t align) {
  void* p = Allocate(size, std::size_t(align), CALLER);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return Allocate(size, std::size_t(align), CALLER);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return Allocate(size, std::size_t(align), CALLER);
}

void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  Release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  Release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  Release(p);
}

#else

namespace Ostrel::Game::HeapTally {

bool Available() {
  return false;
}
void Start() {}
std::size_t OwnBytes() {
  return 0;
}

}  // namespace Ostrel::Game::HeapTally

#endif
