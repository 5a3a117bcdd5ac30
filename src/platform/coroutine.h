#pragma once

// The few coroutine library types the engine uses, under one name. The C++ library of the web toolchain
// is older and carries them only in <experimental/coroutine>; the compiler's coroutines are the same.
#if __has_include(<coroutine>)
#include <coroutine>
namespace zipai::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace zipai::coro
#else
#include <experimental/coroutine>
namespace zipai::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace zipai::coro
#endif
