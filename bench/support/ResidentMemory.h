#pragma once

#include <fstream>
#include <string>

namespace tessary::bench {

// A process's resident set now and at its peak, in bytes, from /proc/<pid>/status.
struct ResidentMemory {
    double now = 0;
    double peak = 0;
};

// "self" reads this process.
inline ResidentMemory residentMemory(const std::string& process = "self") {
    std::ifstream status("/proc/" + process + "/status");
    std::string line;
    ResidentMemory memory;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) memory.now = std::stod(line.substr(6)) * 1024;
        if (line.rfind("VmHWM:", 0) == 0) memory.peak = std::stod(line.substr(6)) * 1024;
    }
    return memory;
}

}  // namespace tessary::bench
