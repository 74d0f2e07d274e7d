/*
 * Checks that a type's slot is null at first, gives back the pointer set into it, and is null
 * again after InstanceResets::resetAll().
 */
#include "platform/InstalledSlot.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

struct Service {
    virtual ~Service() = default;
};

TEST(InstalledSlotTest, HoldsTheInstalledOneUntilTheResets) {
    Service service;
    EXPECT_EQ(InstalledSlot<Service>::get(), nullptr);
    InstalledSlot<Service>::set(&service);
    EXPECT_EQ(InstalledSlot<Service>::get(), &service);
    InstanceResets::resetAll();
    EXPECT_EQ(InstalledSlot<Service>::get(), nullptr);
}

}  // namespace
}  // namespace qx
