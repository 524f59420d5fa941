#pragma once

#include <fstream>
#include <functional>
#include <string>

// Memory figures of the running process, read from /proc/self/status.
namespace quilvane::bench {

// A /proc/self/status figure in kB ("VmRSS:", "VmHWM:", "VmPeak:"); -1 when it cannot be read.
inline long StatusKilobytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::stol(line.substr(std::string(key).size()));
        }
    }
    return -1;
}

// Peak resident memory above the resident memory at the start, in MB; resets the peak first.
inline double PeakExtraMegabytes(const std::function<void()>& work) {
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
    }
    const long before = StatusKilobytes("VmRSS:");
    work();
    const long peak = StatusKilobytes("VmHWM:");
    return before < 0 || peak < 0 ? -1.0 : static_cast<double>(peak - before) / 1024.0;
}

} // namespace quilvane::bench
