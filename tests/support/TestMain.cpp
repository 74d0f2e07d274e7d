#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/InstanceResets.h"

namespace {

// Every test starts and ends with the process-wide state of program start.
class ResetInstances : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { qx::InstanceResets::resetAll(); }
    void OnTestEnd(const ::testing::TestInfo&) override { qx::InstanceResets::resetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetInstances);
    return RUN_ALL_TESTS();
}
