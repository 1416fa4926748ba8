#pragma once
// Running a desktop's own command-line tool and waiting for it: no shell, the
// arguments go to the program as they are. Blocks the caller (the tools we
// run answer within a second); a tool that hangs is killed after the limit.
#include <string>
#include <vector>

namespace vm {

struct CommandResult {
    bool started = false; // false: the program was not found or could not start
    int exitCode = -1;    // -1 when it did not end normally (signal, time limit)
    std::string output;   // what it wrote, standard output and error together
    bool Succeeded() const { return started && exitCode == 0; }
};

CommandResult RunCommand(const std::vector<std::string>& argv, int timeLimitMs = 15000);

// The command as a person would type it, for messages.
std::string CommandLineText(const std::vector<std::string>& argv);

} // namespace vm
