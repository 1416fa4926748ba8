/*
 * Reads /proc/meminfo line by line, taking each line as a name and a number of kibibytes, and
 * picks out MemTotal and MemAvailable. A file that is missing or can't be read gives 0 from both
 * functions.
 */
#include "platform/SystemStatus.h"

#include <fstream>
#include <sstream>
#include <string>

namespace vm {

double FreeMemoryPercent()
{
    std::ifstream in("/proc/meminfo");
    std::string line;
    double total = 0, available = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        double kib = 0;
        fields >> name >> kib;
        if (name == "MemTotal:")
            total = kib;
        else if (name == "MemAvailable:")
            available = kib;
    }
    // For example, 4,000,000 available of 16,000,000 total gives 25.
    return total > 0 ? available * 100.0 / total : 0.0;
}

} // namespace vm

namespace vm {

unsigned long long AvailableMemoryBytes()
{
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        unsigned long long kib = 0;
        fields >> name >> kib;
        if (name == "MemAvailable:")
            return kib * 1024;
    }
    return 0;
}

} // namespace vm
