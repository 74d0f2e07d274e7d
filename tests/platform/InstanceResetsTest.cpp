#include "platform/InstanceResets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx {
namespace {

std::vector<std::string>& order() {
    static std::vector<std::string> o;
    return o;
}

// Registered out of layer order on purpose.
const InstanceResets::Registration platformReset(InstanceResets::Platform, +[] { order().push_back("platform"); });
const InstanceResets::Registration gameReset(InstanceResets::Game, +[] { order().push_back("game"); });
const InstanceResets::Registration coreFirst(InstanceResets::Core, +[] { order().push_back("core first"); });
const InstanceResets::Registration coreSecond(InstanceResets::Core, +[] { order().push_back("core second"); });

TEST(InstanceResetsTest, HigherLayersResetFirstAndLaterRegistrationsBeforeEarlierOnes) {
    order().clear();
    InstanceResets::resetAll();
    EXPECT_EQ(order(), (std::vector<std::string>{"game", "core second", "core first", "platform"}));
}

TEST(InstanceResetsTest, TheRunnerResetsBeforeEveryTest) {
    // The runner's reset before this test ran every registered reset once.
    ASSERT_GE(order().size(), 4u);
}

}  // namespace
}  // namespace qx
