#pragma once
// The guard that lets one copy of the program run at a time per user, in every
// run mode: an exclusive lock on a file named like the guard in the user's
// private runtime folder (Paths::RuntimeDir). The kernel releases it if the
// process dies, so a crash or a SIGKILL never blocks later starts, and other
// users never see it.
#include <string>

namespace vm {

class SingleInstance {
public:
    enum class Outcome {
        Acquired, // this process holds the guard
        Busy,     // another copy of this user holds it
        Failed,   // no lock could be made: Error() says why
    };

    explicit SingleInstance(const std::string& name = "RedarIre");
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome Result() const { return outcome_; }
    bool Acquired() const { return outcome_ == Outcome::Acquired; }
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Failed;
    std::string error_;
};

} // namespace vm
