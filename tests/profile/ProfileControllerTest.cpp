#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/value/Json.h"
#include "profile/ProfileController.h"
#include "server/ProfileDetails.h"
#include "server/ProfileId.h"
#include "server/ProfileProxy.h"
#include "server/ProfileService.h"
#include "server/ServerError.h"
#include "shop/UserPlaylistInfo.h"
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

TEST_F(ProfileControllerTest, AnOpponentsPlaylistRecordsComeOnePerPlaylist) {
    FuturePtr records = profiles.getOpponentPlaylistInfos("opp9");
    EXPECT_EQ(fieldOf("api/v3/profile/playlists", "profileId").value_or(""), "opp9");
    ASSERT_TRUE(respond("api/v3/profile/playlists",
                        Json::parse(R"({"genres":{"101":{"level":2000,"activated":true},"205":{"level":6}}})").getRight()));
    ASSERT_TRUE(records->isSuccess());
    const Value list = records->result()->getRight();
    ASSERT_EQ(list.size(), 2u);
    auto first = list.at(0).as<UserPlaylistInfo>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id(), "101");
    EXPECT_EQ(first->xp(), 2000);
    EXPECT_EQ(list.at(1).as<UserPlaylistInfo>()->xp(), 6);

    FuturePtr refused = profiles.getOpponentPlaylistInfos("opp9");
    ASSERT_TRUE(respond("api/v3/profile/playlists", Json::parse(R"({"error":"UnknownUser"})").getRight()));
    EXPECT_EQ(outcome(refused), "UnknownUser");
}

TEST_F(ProfileControllerTest, FetchedProfileDetailsAreCachedAndHandedOnAndAnUnreadableReplyFails) {
    FuturePtr fetched = profiles.fetchProfileDetails(ProfileId::createFromId("42"));
    EXPECT_EQ(fieldOf("api/v3/profile/details", "profileId").value_or(""), "42");
    ASSERT_TRUE(respond("api/v3/profile/details",
                        Json::parse(R"({"data":{"id":"42","name":"ann","playlists":[{"genreId":"101","level":30,"activated":true}]}})").getRight()));
    ASSERT_TRUE(fetched->isSuccess());
    auto details = fetched->result()->getRight().as<ProfileDetails>();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->getName(), "ann");
    EXPECT_EQ(details->getOwnedPlaylistsCount(), 1u);
    EXPECT_EQ(ProfileProxy::instance().getProfileDetails("42"), details);

    FuturePtr unreadable = profiles.fetchProfileDetails(ProfileId::createFromId("8"));
    ASSERT_TRUE(respond("api/v3/profile/details", Json::parse(R"({"other":1})").getRight()));
    EXPECT_TRUE(unreadable->isFailure());
    FuturePtr refused = profiles.fetchProfileDetails(ProfileId::createFromId("9"));
    ASSERT_TRUE(respond("api/v3/profile/details", Json::parse(R"({"error":"UnknownUser"})").getRight()));
    EXPECT_EQ(outcome(refused), "UnknownUser");
}

}  // namespace
}  // namespace qx
