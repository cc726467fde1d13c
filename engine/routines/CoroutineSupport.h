#pragma once

// The coroutine names the routines use, wherever the standard library keeps them. Older libraries
// keep them under <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coroutines {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
} // namespace Engine::Coroutines
#else
#include <experimental/coroutine>
namespace Engine::Coroutines {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
} // namespace Engine::Coroutines
#endif

namespace Engine::Coroutines {

// What an await_suspend hands over to: the coroutine to run next. Handing it back lets the compiler
// jump there without growing the stack; a target without tail calls (WebAssembly before its tail-call
// feature) cannot, so there the next coroutine is resumed from inside await_suspend, one frame
// deeper, which is fine for the few levels routines nest.
#if defined(__wasm__) && !defined(__wasm_tail_call__)
using Continuation = void;
inline void ContinueWith(coroutine_handle<> next) noexcept {
    next.resume();
}
#else
using Continuation = coroutine_handle<>;
inline Continuation ContinueWith(coroutine_handle<> next) noexcept {
    return next;
}
#endif

} // namespace Engine::Coroutines
