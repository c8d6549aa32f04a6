#pragma once
// The one place that includes the coroutine library. g++ and recent libc++ ship <coroutine>; the
// WebAssembly toolchain's libc++ only has <experimental/coroutine>. Code uses the names in Coro.

#if __has_include(<coroutine>)
#include <coroutine>
namespace Ostrel::Framework::Coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace Ostrel::Framework::Coro
#else
#include <experimental/coroutine>
namespace Ostrel::Framework::Coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Ostrel::Framework::Coro
#endif
