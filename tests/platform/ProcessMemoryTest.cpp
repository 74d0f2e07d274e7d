#include "platform/ProcessMemory.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

// The cheap per-frame reading tells the same resident size as the full figures.
TEST(ProcessMemoryTest, TheResidentReadingMatchesTheFullFigures) {
    const std::uint64_t before = ProcessMemory::read().resident;
    const std::uint64_t resident = ProcessMemory::resident();
    const std::uint64_t after = ProcessMemory::read().resident;
    ASSERT_GT(before, 0u);
    // Read twice, so that the kept file is read again from its start.
    EXPECT_GT(ProcessMemory::resident(), 0u);
    EXPECT_GE(resident, std::min(before, after) * 9 / 10);
    EXPECT_LE(resident, std::max(before, after) * 11 / 10);
}

}  // namespace
}  // namespace qx
