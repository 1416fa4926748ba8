#pragma once
// Root passes every permission check, so a test about unreadable files or
// read-only folders holds an OrdinaryUser while it touches them: the file-system
// rights of this thread become those of an unprivileged user (setfsuid changes the
// calling thread only), and come back when it goes. Run as anyone else, nothing changes.
#include <sys/fsuid.h>
#include <unistd.h>

namespace vm::test {

class OrdinaryUser {
public:
    OrdinaryUser()
    {
        if (::geteuid() != 0)
            return;
        previousGroup_ = ::setfsgid(kNobody);
        previousUser_ = ::setfsuid(kNobody);
        active_ = true;
    }
    ~OrdinaryUser()
    {
        if (!active_)
            return;
        ::setfsuid(previousUser_);
        ::setfsgid(previousGroup_);
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    static constexpr unsigned kNobody = 65534;
    bool active_ = false;
    int previousUser_ = 0;
    int previousGroup_ = 0;
};

} // namespace vm::test
