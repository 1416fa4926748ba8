#pragma once
// Runs work that hangs when the fault it tests is back, on its own thread, and
// ends the test binary when it does not finish in time: a hung worker cannot be
// cancelled, and a fail is better than a suite that never ends.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

namespace vm::test {

template <typename Work>
auto FinishesWithin(std::chrono::seconds limit, const char* what, Work work)
{
    auto running = std::async(std::launch::async, std::move(work));
    if (running.wait_for(limit) != std::future_status::ready) {
        std::fprintf(stderr, "FAILED: %s did not finish within %lld s\n", what, static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    return running.get();
}

} // namespace vm::test
