// Coroutine: the one place that picks the standard coroutine header, so the rest of the
// code compiles both where <coroutine> exists and where only the experimental one does.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
