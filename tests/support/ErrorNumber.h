#pragma once
// Runs an action and tells which run-time error it raised.
#include "base/RuntimeError.h"

#include <utility>

namespace km391::test {

// The number of the RuntimeError f raises, 0 when it raises none.
template <class F>
int errorNumberOf(F&& f)
{
    try {
        std::forward<F>(f)();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace km391::test
