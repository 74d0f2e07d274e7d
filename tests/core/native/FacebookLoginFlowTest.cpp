#include "core/native/FacebookLoginFlow.h"

#include <gtest/gtest.h>

#include "support/CoreFixture.h"
#include "support/FakeFacebook.h"

namespace qx {
namespace {

// Records which callbacks of a login ran.
struct Calls {
    std::vector<std::string> list;
    IFacebook::Callback success() { return [this] { list.push_back("success"); }; }
    IFacebook::Callback cancelled() { return [this] { list.push_back("cancelled"); }; }
    IFacebook::ErrorCallback error() { return [this](const std::string& e) { list.push_back("error " + e); }; }
};

class FacebookLoginFlowTest : public test::CoreFixture {};

TEST_F(FacebookLoginFlowTest, TheAnswerRunsExactlyOneCallbackOnce) {
    const struct {
        bool success, cancelled;
        const char* errorText;
        const char* expected;
    } cases[] = {
        {true, false, "", "success"},
        {true, true, "boom", "success"},
        {false, true, "boom", "cancelled"},
        {false, false, "APPLICATION_TURNED_OFF", "error APPLICATION_TURNED_OFF"},
        {false, false, "boom", "error boom"},
        {false, false, "", "error GENERIC_ERROR"},  // a failure without a text still ends the flow
    };
    for (const auto& c : cases) {
        Calls calls;
        FacebookLoginFlow flow(calls.success(), calls.cancelled(), calls.error());
        EXPECT_FALSE(flow.isAnswered());
        flow.answer(c.success, c.cancelled, c.errorText);
        flow.answer(true, false, "");  // a late second answer
        EXPECT_TRUE(flow.isAnswered());
        EXPECT_EQ(calls.list, std::vector<std::string>{c.expected}) << c.expected;
    }
    FacebookLoginFlow silent(nullptr, nullptr, nullptr);
    silent.answer(false, false, "");
}

TEST_F(FacebookLoginFlowTest, ACallbackMayStartTheNextLogin) {
    test::FakeFacebook facebook;
    facebook.loginOutcome = test::FakeFacebook::Outcome::Pending;
    Calls calls;
    facebook.loginWithFacebook(calls.success(), [&] {
        calls.list.push_back("cancelled");
        facebook.loginWithFacebook(calls.success(), calls.cancelled(), calls.error());
    }, calls.error());
    facebook.answerLogin(test::FakeFacebook::Outcome::Cancelled);
    facebook.answerLogin(test::FakeFacebook::Outcome::Success);
    EXPECT_EQ(calls.list, (std::vector<std::string>{"cancelled", "success"}));
    EXPECT_TRUE(facebook.isLogIn());
}

TEST_F(FacebookLoginFlowTest, EveryLoginOfTheTestServiceEndsInOneCallback) {
    using O = test::FakeFacebook::Outcome;
    const struct {
        O outcome;
        const char* expected;
        bool loggedIn;
    } outcomes[] = {
        {O::Success, "success", true},
        {O::Cancelled, "cancelled", false},
        {O::TurnedOff, "error APPLICATION_TURNED_OFF", false},
        {O::Error, "error fake error", false},
        {O::ErrorWithoutText, "error GENERIC_ERROR", false},
    };
    const struct {
        const char* name;
        std::function<void(IFacebook&, Calls&)> start;
    } flows[] = {
        {"login", [](IFacebook& f, Calls& c) { f.loginWithFacebook(c.success(), c.cancelled(), c.error()); }},
        {"pair", [](IFacebook& f, Calls& c) { f.pairWithFacebook(c.success(), c.cancelled(), c.error()); }},
        {"permissions",
         [](IFacebook& f, Calls& c) { f.askReadPermissions({"user_friends"}, c.success(), c.cancelled(), c.error()); }},
    };
    for (const auto& flow : flows) {
        for (const auto& o : outcomes) {
            for (bool pending : {false, true}) {
                test::FakeFacebook facebook;
                facebook.loginOutcome = pending ? O::Pending : o.outcome;
                Calls calls;
                flow.start(facebook, calls);
                if (pending) {
                    EXPECT_TRUE(calls.list.empty()) << flow.name;
                    EXPECT_TRUE(facebook.answerLogin(o.outcome));
                }
                EXPECT_EQ(calls.list, std::vector<std::string>{o.expected}) << flow.name << " " << o.expected;
                EXPECT_EQ(facebook.isLogIn(), o.loggedIn) << flow.name;
                EXPECT_EQ(facebook.hasPermissions({}), o.loggedIn) << flow.name;
            }
        }
    }
}

TEST_F(FacebookLoginFlowTest, ACancelledLoginLeavesTheNextOneItsOwnCallbacks) {
    test::FakeFacebook facebook;
    facebook.loginOutcome = test::FakeFacebook::Outcome::Pending;
    Calls first, second;
    facebook.loginWithFacebook(first.success(), first.cancelled(), first.error());
    facebook.loginWithFacebook(second.success(), second.cancelled(), second.error());
    facebook.answerLogin(test::FakeFacebook::Outcome::Cancelled);
    facebook.answerLogin(test::FakeFacebook::Outcome::Success);
    EXPECT_EQ(first.list, std::vector<std::string>{"cancelled"});
    EXPECT_EQ(second.list, std::vector<std::string>{"success"});
    EXPECT_FALSE(facebook.answerLogin(test::FakeFacebook::Outcome::Success));
}

}  // namespace
}  // namespace qx
