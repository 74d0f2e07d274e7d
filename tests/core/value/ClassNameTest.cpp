#include "core/value/ClassName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/ClassNameStandIns.h"

namespace qx {
class PvpStateInit : public Object {};
// Must stay without a registration: the tests need a type the registry doesn't know, both for the
// fallback names and for a refused factory.
class UnregisteredThing : public Object {};
// Built with a title and a count, or without arguments.
class TitledNotice : public Object {
public:
    TitledNotice() = default;
    TitledNotice(std::string t, std::int64_t n) : title(std::move(t)), count(n) {}
    std::string title;
    std::int64_t count = 0;
};
}  // namespace qx

QX_REGISTER_CLASS(PvpStateInit, "pvp.states");
QX_REGISTER_CLASS_WITH_ARGUMENTS(TitledNotice, "profile", [](const std::vector<qx::Value>& a) -> qx::ObjectPtr {
    // Guards the two index reads below; the null pointer becomes the result of create(), as for an
    // empty argument list.
    if (a.size() != 2) return nullptr;
    return std::make_shared<qx::TitledNotice>(a[0].text(), a[1].toInt());
});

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

TEST(ClassNameTest, FactoriesTakingArguments) {
    auto notice = std::dynamic_pointer_cast<TitledNotice>(ClassName::create("profile.TitledNotice", {Value("Gold"), Value(3)}));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->title, "Gold");
    EXPECT_EQ(notice->count, 3);
    // The arguments factory decides, also without arguments; the plain factory stays for create(name).
    EXPECT_EQ(ClassName::create("TitledNotice", {}), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TitledNotice>(ClassName::create("TitledNotice")), nullptr);
    // A class without an arguments factory is made only without arguments.
    EXPECT_NE(ClassName::create("PvpStateInit", {}), nullptr);
    EXPECT_EQ(ClassName::create("PvpStateInit", {Value(1)}), nullptr);
    EXPECT_EQ(ClassName::create("Nope", {Value(1)}), nullptr);
    // An arguments factory can only be added to a class that is already registered, so the call
    // reports false here.
    EXPECT_FALSE(ClassName::registerArgumentsFactory(typeid(UnregisteredThing), [](const std::vector<Value>&) {
        return std::make_shared<UnregisteredThing>();
    }));
}

TEST(ClassNameTest, UnregisteredClassesGetReadableNames) {
    UnregisteredThing t;
    // Through a base reference the name must come from the object's dynamic type. With no package
    // to put in front, the full name is the C++ one with its :: scope, not a dotted one.
    const Object& asBase = t;
    EXPECT_EQ(ClassName::shortName(asBase), "UnregisteredThing");
    EXPECT_EQ(ClassName::fullName(asBase), "qx::UnregisteredThing");
}

// A stand-in that takes a registered class's name for a while.
class NoticeStandIn : public Object {};
struct NoticeMarker {
    virtual ~NoticeMarker() = default;
};

TEST(ClassNameTest, UnregisteringGivesATakenNameBack) {
    // The real class already holds this short name under package profile; the later registration
    // wins the short name until it is unregistered.
    ClassName::registerClass(typeid(NoticeStandIn), "TitledNotice", "test",
                             [] { return std::static_pointer_cast<Object>(std::make_shared<NoticeStandIn>()); });
    ClassName::registerClass(typeid(NoticeMarker), "NoticeMarker", "test");
    ClassName::registerInterface(typeid(NoticeStandIn), typeid(NoticeMarker));
    EXPECT_NE(std::dynamic_pointer_cast<NoticeStandIn>(ClassName::create("TitledNotice")), nullptr);
    EXPECT_TRUE(ClassName::implements(typeid(NoticeStandIn), "NoticeMarker"));

    ClassName::unregisterClass(typeid(NoticeStandIn));
    ClassName::unregisterClass(typeid(NoticeMarker));
    EXPECT_NE(std::dynamic_pointer_cast<TitledNotice>(ClassName::create("TitledNotice")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TitledNotice>(ClassName::create("profile.TitledNotice", {Value("t"), Value(1)})),
              nullptr);
    EXPECT_EQ(ClassName::create("test.TitledNotice"), nullptr);
    EXPECT_FALSE(ClassName::isRegistered("NoticeMarker"));
    EXPECT_FALSE(ClassName::implements(typeid(NoticeStandIn), typeid(NoticeMarker)));
    EXPECT_EQ(ClassName::shortName(typeid(NoticeStandIn)), "NoticeStandIn");
}

class OtherNoticeStandIn : public Object {};

TEST(ClassNameTest, AStandInScopeTakesARealClassOutForItsLifetime) {
    ClassName::registerInterface(typeid(TitledNotice), typeid(NoticeMarker));
    {
        // The scopes must end in reverse order of their start: inner undoes its changes to what
        // outer had set up, and then outer brings the real class back.
        test::ClassNameStandIns outer;
        outer.add<NoticeStandIn>("TitledNotice", "test");
        EXPECT_NE(std::dynamic_pointer_cast<NoticeStandIn>(ClassName::create("TitledNotice")), nullptr);
        EXPECT_FALSE(ClassName::isRegistered("profile.TitledNotice")) << "both names of the real class are out";
        {
            test::ClassNameStandIns inner;
            inner.add<OtherNoticeStandIn>("TitledNotice");
            inner.remove("PvpStateInit");
            // The real class under a name of its own for a while.
            inner.add(typeid(TitledNotice), "RenamedNotice", "test");
            EXPECT_NE(std::dynamic_pointer_cast<OtherNoticeStandIn>(ClassName::create("TitledNotice")), nullptr);
            EXPECT_EQ(ClassName::create("PvpStateInit"), nullptr);
            EXPECT_EQ(ClassName::shortName(typeid(TitledNotice)), "RenamedNotice");
        }
        EXPECT_NE(std::dynamic_pointer_cast<NoticeStandIn>(ClassName::create("TitledNotice")), nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<PvpStateInit>(ClassName::create("pvp.states.PvpStateInit")), nullptr);
        EXPECT_FALSE(ClassName::isRegistered("RenamedNotice"));
    }
    // Two arguments are passed so that the arguments factory has to be back as well; the plain one
    // could not set the title.
    auto made = std::dynamic_pointer_cast<TitledNotice>(ClassName::create("TitledNotice", {Value("t"), Value(1)}));
    ASSERT_NE(made, nullptr) << "the real class and its factory are back";
    EXPECT_EQ(made->title, "t");
    EXPECT_EQ(ClassName::fullName(typeid(TitledNotice)), "profile.TitledNotice");
    EXPECT_TRUE(ClassName::implements(typeid(TitledNotice), typeid(NoticeMarker))) << "its interface records are back";
    EXPECT_FALSE(ClassName::isRegistered("test.TitledNotice"));
    EXPECT_EQ(ClassName::shortName(typeid(NoticeStandIn)), "NoticeStandIn");
}

}  // namespace
}  // namespace qx
