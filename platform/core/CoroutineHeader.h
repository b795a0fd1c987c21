#pragma once
// <coroutine> for every toolchain: the web build's clang 14 library still ships it as
// <experimental/coroutine>, whose names are brought into std here.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
