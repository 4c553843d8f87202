// The coroutine library types sequences are built on. The browser build's C++ library still has
// them only under std::experimental; the language feature is the same.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
namespace ra::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace ra::co
#else
#include <experimental/coroutine>
namespace ra::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace ra::co
#endif
