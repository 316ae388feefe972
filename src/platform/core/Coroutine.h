#pragma once

// The coroutine support routines are built on. Older standard libraries (the web build's) still keep it
// under <experimental/coroutine>; the engine names it `vel::coro` either way.
#if __has_include(<coroutine>)
#include <coroutine>
namespace vel::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace vel::coro
#else
#include <experimental/coroutine>
namespace vel::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace vel::coro
#endif
