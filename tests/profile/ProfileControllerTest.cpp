#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/value/Json.h"
#include "profile/ProfileController.h"
#include "server/ProfileService.h"
#include "server/ServerError.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

// The username checks and change of the signed-in player "42" (whose name is "ann"), over the
// scripted transport; the host records the loading screen and the popups.
class ProfileControllerTest : public test::SessionFixture {
protected:
    ProfileControllerTest() {
        ProfileService::instance().processMeData(
            Json::parse(R"({"userId":"42","username":"ann","canEditUsername":true})").getRight());
        host.calls.clear();
    }

    // The outcome of a future settled at once: "success" or the failure's text; "pending" else.
    static std::string outcome(const FuturePtr& future) {
        if (!future->isComplete()) return "pending";
        return future->isSuccess() ? "success" : ServerError::textOf(future->result()->getLeft());
    }

    ProfileController profiles;
};

TEST_F(ProfileControllerTest, TheLocalCheckFollowsTheUsernameRuleAndRefusesTheTakenPrefix) {
    const std::string valid25 = "a" + std::string(24, 'b');
    struct Case {
        std::string name;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"ab", "success"},
        {"a", "usernameTooShort"},
        {"1abc", "usernameFirstCharacterError"},
        {"Abc", "usernameFirstCharacterError"},
        {"ab-c", "usernameDefaultFormatError"},
        {valid25, "success"},
        {valid25 + "b", "usernameTooLong"},
        {"tovak_x", "ALREADY_TAKEN"},
        {"", "noFeedback"},
        {"vono_7", "usernameVono_ReservedError"},
        {"vono_42", "success"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcome(profiles.validateUsername(c.name, false)), c.expected);
        // The taken prefix is refused with the server's check too, before any request.
        if (c.name.starts_with("tovak_")) {
            EXPECT_EQ(outcome(profiles.validateUsername(c.name, true)), "ALREADY_TAKEN");
        }
    }
    EXPECT_TRUE(http.sent.empty());
}

TEST_F(ProfileControllerTest, ANewNameIsCheckedThenStoredUnderTheLoadingScreen) {
    FuturePtr done = profiles.checkAndUpdateUsername("bob");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"loadingScreen"}));
    ASSERT_TRUE(respond("api/v3/account/username/check", Value::object({{"available", true}})));
    ASSERT_EQ(requestsTo("api/v3/me/update"), 1);
    EXPECT_EQ(test::FakeHttpTransport::field(http.last().request, "username"), std::optional<std::string>("bob"));
    EXPECT_EQ(outcome(done), "pending");
    ASSERT_TRUE(respond("api/v3/me/update", Value::object({{"success", true}})));
    EXPECT_EQ(outcome(done), "success");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"loadingScreen", "removeLoadingScreen"}));
}

TEST_F(ProfileControllerTest, TheCurrentNameSkipsTheAvailabilityCheck) {
    FuturePtr done = profiles.checkAndUpdateUsername("ann");
    EXPECT_EQ(requestsTo("api/v3/account/username/check"), 0);
    EXPECT_EQ(outcome(done), "success");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"loadingScreen", "removeLoadingScreen"}));
}

TEST_F(ProfileControllerTest, FormatFailuresShowTheirPopupAndOtherFailuresNothing) {
    struct Case {
        std::string name;
        std::string serverError;  // empty: refused locally
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"a", "", {"errorPopup:USERNAME_INVALID_POPUP_TITLE/USERNAME_INVALID_LENGTH_ERROR"}},
        {"1abc", "", {"errorPopup:USERNAME_INVALID_POPUP_TITLE/USERNAME_LEADING_LETTER_ERROR"}},
        {"ab-c", "", {"errorPopup:USERNAME_INVALID_POPUP_TITLE/USERNAME_INVALID_CHARACTERS_ERROR"}},
        {"tovak_x", "", {"removeLoadingScreen"}},
        {"bob", "ALREADY_TAKEN", {"loadingScreen", "removeLoadingScreen", "removeLoadingScreen"}},
        {"bob", "usernameAlreadyChangedError", {"loadingScreen", "removeLoadingScreen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.serverError);
        host.calls.clear();
        FuturePtr done = profiles.checkAndUpdateUsername(c.name);
        if (!c.serverError.empty()) {
            ASSERT_TRUE(respond("api/v3/account/username/check", Value::object({{"error", c.serverError}})));
        }
        EXPECT_EQ(outcome(done), c.serverError.empty() ? outcome(profiles.validateUsername(c.name, false)) : c.serverError);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(requestsTo("api/v3/me/update"), 0);
    }
}

}  // namespace
}  // namespace qx
