#include "core/value/ClassName.h"

#include <gtest/gtest.h>

namespace qx {
class PvpStateInit : public Object {};
class UnregisteredThing : public Object {};
}  // namespace qx

QX_REGISTER_CLASS(PvpStateInit, "pvp.states");

namespace qx {
namespace {

TEST(ClassNameTest, RegisteredNamesAndCreation) {
    PvpStateInit s;
    EXPECT_EQ(ClassName::shortName(s), "PvpStateInit");
    EXPECT_EQ(ClassName::fullName(s), "pvp.states.PvpStateInit");
    EXPECT_NE(std::dynamic_pointer_cast<PvpStateInit>(ClassName::create("PvpStateInit")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PvpStateInit>(ClassName::create("pvp.states.PvpStateInit")), nullptr);
    EXPECT_EQ(ClassName::create("Nope"), nullptr);
}

TEST(ClassNameTest, UnregisteredClassesGetReadableNames) {
    UnregisteredThing t;
    const Object& asBase = t;
    EXPECT_EQ(ClassName::shortName(asBase), "UnregisteredThing");
    EXPECT_EQ(ClassName::fullName(asBase), "qx::UnregisteredThing");
}

}  // namespace
}  // namespace qx
