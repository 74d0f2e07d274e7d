#pragma once

#include <cstdint>

namespace qx {

// The memory this process uses, as the system reports it.
class ProcessMemory {
public:
    // Bytes held in memory, of which private (not shared), the most held at once, and the
    // virtual size.
    struct Figures {
        std::uint64_t resident = 0;
        std::uint64_t privateResident = 0;
        std::uint64_t peakResident = 0;
        std::uint64_t virtualSize = 0;
    };

    ProcessMemory() = delete;

    // The figures now; zeros where the system tells nothing.
    static Figures read();
    // The bytes held in memory now (resident), read cheaply enough for every frame; 0 where the
    // system tells nothing.
    static std::uint64_t resident();
    // Starts the peak over from what is held now (where the system allows it; benchmarks).
    static void resetPeak();
};

}  // namespace qx
