#pragma once
// SIGTERM, SIGINT and SIGHUP turned into something an event loop can read: the
// handler only writes the signal's number into a pipe (all a handler may
// safely do); the GUI thread watches ReadFd() and ends the program in order,
// so every display setting is put back. One per process.
#include <initializer_list>

namespace vm {

class TerminationSignals {
public:
    // Installs the handlers; the previous ones come back when the object ends.
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Readable once a signal has arrived; never blocks.
    int ReadFd() const;
    // The next signal that arrived, or 0 when none is waiting.
    int Take();

    static constexpr std::initializer_list<int> kSignals = {15 /*SIGTERM*/, 2 /*SIGINT*/, 1 /*SIGHUP*/};
};

} // namespace vm
