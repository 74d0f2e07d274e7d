#include "platform/ProcessMemory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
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

std::uint64_t ProcessMemory::resident() {
    // Linux: the second figure of statm, in pages; the file stays open and is read again from
    // its start each time.
    static const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    static const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (fd < 0 || pageSize <= 0) return 0;
    char buffer[128];
    const ssize_t n = ::pread(fd, buffer, sizeof(buffer) - 1, 0);
    if (n <= 0) return 0;
    buffer[n] = '\0';
    char* end = nullptr;
    std::strtoull(buffer, &end, 10);
    const unsigned long long pages = std::strtoull(end, nullptr, 10);
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

void ProcessMemory::resetPeak() {
    // Linux: writing 5 to clear_refs resets the peak resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace qx
