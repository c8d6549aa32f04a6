#pragma once
// Hints that memory will be read or written soon, so a loop can ask for what is far out of cache a
// few steps before it needs it. They never read the memory: any address may be given.
//
// The empty volatile statement keeps each hint: the compiler judges a function that only asks for
// memory free of effects and drops calls to it.

namespace Ostrel::Framework {

inline void Prefetch(const void* address) {
  __builtin_prefetch(address);
  asm volatile("" : : "r"(address));
}

inline void PrefetchForWrite(const void* address) {
  __builtin_prefetch(address, 1);
  asm volatile("" : : "r"(address));
}

}  // namespace Ostrel::Framework
