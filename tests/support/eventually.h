// Waiting for a state that comes about in its own time (an X server, a
// window manager, another process): poll for it, with a time limit, never
// sleep and hope.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace wdornik_test {

// How long any awaited state may take: a loaded machine running the
// sanitizers can take seconds, and the wait costs nothing when all goes
// well.
inline constexpr std::chrono::milliseconds kPatience{30000};

// Tests `done` until it holds, running `between` between two tests (by
// default a pause of 10 ms; a pump of messages, say, where the state comes
// through them); false once `timeout` has passed.
inline bool eventually(const std::function<bool()>& done,
                       std::chrono::milliseconds timeout = kPatience,
                       const std::function<void()>& between = {})
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (between)
            between();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace wdornik_test
