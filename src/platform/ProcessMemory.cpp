#include "platform/ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace qx {

ProcessMemory::Figures ProcessMemory::read() {
    Figures figures;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream in(line);
        std::string name;
        std::uint64_t kib = 0;
        if (!(in >> name >> kib)) continue;
        if (name == "VmRSS:") figures.resident = kib * 1024;
        else if (name == "RssAnon:") figures.privateResident = kib * 1024;
        else if (name == "VmHWM:") figures.peakResident = kib * 1024;
        else if (name == "VmSize:") figures.virtualSize = kib * 1024;
    }
    return figures;
}

void ProcessMemory::resetPeak() {
    // Linux: writing 5 to clear_refs resets the peak resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace qx
