// C++20 coroutines wherever the standard library has them: the web
// compiler's library still ships them only as <experimental/coroutine>, whose
// names are brought into std here so that routines are written once.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
