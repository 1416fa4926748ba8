#include "character/MoverThread.h"

namespace vm {

void MoverThread::Start(Steps steps)
{
    Join();
    idle_.Reset();
    starting_ = true;
    thread_ = std::thread([this, steps = std::move(steps)] { Run(steps); });
}

void MoverThread::Join()
{
    if (thread_.joinable())
        thread_.join();
}

void MoverThread::Run(const Steps& steps)
{
    try {
        const bool began = steps.begin();
        starting_ = false;
        if (began) {
            try {
                while (steps.step() && !steps.cancelled())
                    idle_.WaitFor(10); // never set here: a 10 ms pause
            } catch (...) {
            }
            steps.end();
        }
    } catch (...) {
        // A movement that fails leaves the stage where it got to.
    }
    starting_ = false;
    idle_.Set();
}

} // namespace vm
