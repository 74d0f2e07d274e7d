/*
 * Checks the profile controller's operations against a scripted transport, with no real server. A
 * test calls the controller, looks at the requests that went out, answers them by path and then
 * reads the returned future, the caches and the calls the host recorded. Requests are counted from
 * the start of a test, so later checks compare with earlier counts. The second fixture builds on
 * the first and adds transport failures and the count of open duration logs. Replies must be given
 * in the order the controller asks, since a follow-up request goes out only after the one before
 * it is answered.
 */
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
#include "chat/ImageDisplayAttachment.h"
#include "pvp/PvPStatus.h"
#include "server/BlockListProxy.h"
#include "server/OpponentDetails.h"
#include "tracking/DurationTracker.h"
#include <algorithm>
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
        // Signing in may leave calls in the host's record; emptying it lets the tests compare the
        // whole list with just their own calls.
        host.calls.clear();
    }

    // The outcome of a future settled at once: "success" or the failure's text; "pending" else.
    static std::string outcome(const FuturePtr& future) {
        // The result can be read only once the future is complete, so the pending case comes
        // first. A failure is held on the left side of the result, a value on the right.
        if (!future->isComplete()) return "pending";
        return future->isSuccess() ? "success" : ServerError::textOf(future->result()->getLeft());
    }

    ProfileController profiles;
};

TEST_F(ProfileControllerTest, TheLocalCheckFollowsTheUsernameRuleAndRefusesTheTakenPrefix) {
    // One letter and 24 more make 25 characters, the longest name accepted; the table adds one
    // more to reach 26, which is too long.
    const std::string valid25 = "a" + std::string(24, 'b');
    struct Case {
        std::string name;
        std::string expected;
    };
    // The cases sit on both sides of each limit: two characters pass and one is too short, 25 pass
    // and 26 are too long. The first character must be a lower-case letter. Of the two names
    // starting with "vono_", the one ending in 42, the signed-in player's own id, passes and the
    // one ending in 7 is reserved.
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
    // Covers both forms of the check: the local ones must not send anything, and neither must the
    // refused prefix when the server's check was asked for.
    EXPECT_TRUE(http.sent.empty());
}

// Follows the change through its two requests: the availability check first, then the update, with
// the loading screen standing over both.
TEST_F(ProfileControllerTest, ANewNameIsCheckedThenStoredUnderTheLoadingScreen) {
    FuturePtr done = profiles.checkAndUpdateUsername("bob");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"loadingScreen"}));
    ASSERT_TRUE(respond("api/v3/account/username/check", Value::object({{"available", true}})));
    // The update must go out as soon as the name is reported available, without another call from
    // the test.
    ASSERT_EQ(requestsTo("api/v3/me/update"), 1);
    EXPECT_EQ(test::FakeHttpTransport::field(http.last().request, "username"), std::optional<std::string>("bob"));
    // An available name is not yet a stored one, so the future stays open until the update is
    // answered.
    EXPECT_EQ(outcome(done), "pending");
    ASSERT_TRUE(respond("api/v3/me/update", Value::object({{"success", true}})));
    EXPECT_EQ(outcome(done), "success");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"loadingScreen", "removeLoadingScreen"}));
}

TEST_F(ProfileControllerTest, TheCurrentNameSkipsTheAvailabilityCheck) {
    FuturePtr done = profiles.checkAndUpdateUsername("ann");
    EXPECT_EQ(requestsTo("api/v3/account/username/check"), 0);
    // No reply was scripted, so this success shows that giving one's own present name waits for
    // nothing from the server.
    EXPECT_EQ(outcome(done), "success");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"loadingScreen", "removeLoadingScreen"}));
}

TEST_F(ProfileControllerTest, FormatFailuresShowTheirPopupAndOtherFailuresNothing) {
    struct Case {
        std::string name;
        std::string serverError;  // empty: refused locally
        std::vector<std::string> calls;
    };
    // Three outcomes are told apart. A format failure shows its popup without a loading screen
    // having come up; the taken prefix is refused locally with no popup; a refusal by the server
    // comes after the loading screen was shown. The lists are compared whole, so an extra or a
    // dropped removeLoadingScreen call fails the case as well.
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
        // The host is shared by the cases, so what the last one recorded has to go first.
        host.calls.clear();
        FuturePtr done = profiles.checkAndUpdateUsername(c.name);
        if (!c.serverError.empty()) {
            ASSERT_TRUE(respond("api/v3/account/username/check", Value::object({{"error", c.serverError}})));
        }
        // A local refusal must carry the same text as the local check alone: for "a" both sides
        // are usernameTooShort. A refusal by the server must carry the server's own text.
        EXPECT_EQ(outcome(done), c.serverError.empty() ? outcome(profiles.validateUsername(c.name, false)) : c.serverError);
        EXPECT_EQ(host.calls, c.calls);
        // The count runs over the cases so far, and zero is right for each, since no refused name
        // may reach the update.
        EXPECT_EQ(requestsTo("api/v3/me/update"), 0);
    }
}

TEST_F(ProfileControllerTest, AnOpponentsPlaylistRecordsComeOnePerPlaylist) {
    FuturePtr records = profiles.getOpponentPlaylistInfos("opp9");
    // A missing field becomes an empty text here, so it fails the comparison instead of reading an
    // empty optional.
    EXPECT_EQ(fieldOf("api/v3/profile/playlists", "profileId").value_or(""), "opp9");
    ASSERT_TRUE(respond("api/v3/profile/playlists",
                        Json::parse(R"({"genres":{"101":{"level":2000,"activated":true},"205":{"level":6}}})").getRight()));
    ASSERT_TRUE(records->isSuccess());
    const Value list = records->result()->getRight();
    // Stops the test unless there are two records, since both positions are read below.
    ASSERT_EQ(list.size(), 2u);
    auto first = list.at(0).as<UserPlaylistInfo>();
    ASSERT_TRUE(first);
    // The key in the reply's genres object becomes the record's id and its level becomes the xp:
    // "101" with level 2000 gives id "101" and xp 2000.
    EXPECT_EQ(first->id(), "101");
    EXPECT_EQ(first->xp(), 2000);
    EXPECT_EQ(list.at(1).as<UserPlaylistInfo>()->xp(), 6);

    // Asking again for the same opponent must send a new request, or there would be nothing for
    // the refusal to answer.
    FuturePtr refused = profiles.getOpponentPlaylistInfos("opp9");
    ASSERT_TRUE(respond("api/v3/profile/playlists", Json::parse(R"({"error":"UnknownUser"})").getRight()));
    EXPECT_EQ(outcome(refused), "UnknownUser");
}

// The own id is fetched from the server here because no details are cached for it yet; once they
// are, the request is left out.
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
    // Compares the pointers: the cache must hold the very object handed to the caller, so both see
    // later changes to it.
    EXPECT_EQ(ProfileProxy::instance().getProfileDetails("42"), details);

    FuturePtr unreadable = profiles.fetchProfileDetails(ProfileId::createFromId("8"));
    // The reply arrives without an error entry but also without data, and that has to fail the
    // future rather than succeed with nothing in it.
    ASSERT_TRUE(respond("api/v3/profile/details", Json::parse(R"({"other":1})").getRight()));
    EXPECT_TRUE(unreadable->isFailure());
    FuturePtr refused = profiles.fetchProfileDetails(ProfileId::createFromId("9"));
    ASSERT_TRUE(respond("api/v3/profile/details", Json::parse(R"({"error":"UnknownUser"})").getRight()));
    EXPECT_EQ(outcome(refused), "UnknownUser");
}

// The profile's data operations against the scripted transport.
class ProfileDataTest : public ProfileControllerTest {
protected:
    static ProfileDetailsPtr details(const std::string& json) {
        return std::make_shared<ProfileDetails>(Json::parse(json).getRight());
    }
    // Fails every attempt at path until the registry gives up.
    void failTransport(const std::string& path) {
        // Each pass fails one open connection at the path and then moves the loop on by 10000, so
        // that a retry can go out before the next pass looks for it. Four passes are enough for
        // the request to fail for good; with too few the future would stay pending.
        for (int attempt = 0; attempt < 4; ++attempt) {
            for (auto& connection : http.sent)
                if (connection->isOpen() && endsWith(connection->request.url, path)) {
                    connection->ioError();
                    // One connection is failed per pass, and http.sent is not walked any further
                    // once the error has been handled.
                    break;
                }
            loop().advance(10000);
        }
    }
    // The tracker is shared by the whole process, so the tests compare this number with one taken
    // earlier and do not expect it to be zero.
    std::size_t openLogs() const { return DurationTracker::instance().numPending(); }
};

// Both players are cached before the calls, so the only difference left is whose profile it is: 42
// is answered from the cache, 9 goes to the server.
TEST_F(ProfileDataTest, OwnCachedDetailsComeAtOnceOtherPlayersAreFetchedEachTime) {
    ProfileProxy::instance().setProfileDetails(details(R"({"id":"42","name":"ann"})"));
    ProfileProxy::instance().setProfileDetails(details(R"({"id":"9","name":"bob"})"));
    const std::size_t logsBefore = openLogs();
    FuturePtr own = profiles.fetchProfileDetails(ProfileId::createFromId("42"));
    EXPECT_TRUE(own->isSuccess());
    EXPECT_EQ(requestsTo("api/v3/profile/details"), 0);
    EXPECT_EQ(openLogs(), logsBefore) << "no duration log for a cached own profile";

    // The request count grows with the loop, 1 and then 2, which shows that the first reply is not
    // reused. The log is open only between request and reply.
    for (int i = 1; i <= 2; ++i) {
        FuturePtr other = profiles.fetchProfileDetails(ProfileId::createFromId("9"));
        EXPECT_EQ(requestsTo("api/v3/profile/details"), i);
        EXPECT_EQ(openLogs(), logsBefore + 1);
        ASSERT_TRUE(respond("api/v3/profile/details", Json::parse(R"({"data":{"id":"9","name":"bob"}})").getRight()));
        EXPECT_TRUE(other->isSuccess());
        EXPECT_EQ(openLogs(), logsBefore);
    }

    // The third way a log can end: no reply comes at all, and the failure has to close it just as
    // a reply does.
    FuturePtr lost = profiles.fetchProfileDetails(ProfileId::createFromId("9"));
    failTransport("api/v3/profile/details");
    EXPECT_TRUE(lost->isFailure());
    EXPECT_EQ(openLogs(), logsBefore) << "a transport failure completes its log";
}

TEST_F(ProfileDataTest, DetailsAnsweredAfterSigningOutFail) {
    FuturePtr fetched = profiles.fetchProfileDetails(ProfileId::createFromId("9"));
    // Signing out does not take the request back. The reply is still delivered, and it must
    // neither complete the future with success nor put the player into the cache.
    ProfileService::instance().onLogOut();
    ASSERT_TRUE(respond("api/v3/profile/details", Json::parse(R"({"data":{"id":"9","name":"bob"}})").getRight()));
    EXPECT_TRUE(fetched->isFailure());
    EXPECT_FALSE(ProfileProxy::instance().getProfileDetails("9"));
}

TEST_F(ProfileDataTest, OpponentsComeFromTheCacheOnlyWhenAllAreFresh) {
    // The profile names the opponents a and b but the opponents' cache gets only a. One missing
    // entry is enough to ask the server.
    ProfileProxy::instance().setProfileDetails(
        details(R"({"id":"9","opponents":[{"id":"a"},{"id":"b"}]})"));
    ProfileProxy::instance().setOpponentProfileDetailsList(
        Json::parse(R"({"opponents":[{"id":"a","online":true}]})").getRight());
    FuturePtr stale = profiles.fetchOpponentDetailsProfile(ProfileId::createFromId("9"));
    ASSERT_EQ(requestsTo("api/v3/profile/opponent/details"), 1) << "b is missing";
    ASSERT_TRUE(respond("api/v3/profile/opponent/details",
                        Json::parse(R"({"data":{"opponents":[{"id":"a","online":true},{"id":"b","online":false}]}})").getRight()));
    ASSERT_TRUE(stale->isSuccess());

    FuturePtr fresh = profiles.fetchOpponentDetailsProfile(ProfileId::createFromId("9"));
    // The reply brought both opponents, so the second call finds the set complete and the count
    // stays at 1.
    EXPECT_EQ(requestsTo("api/v3/profile/opponent/details"), 1);
    ASSERT_TRUE(fresh->isSuccess());
    // The result is keyed by opponent id, not a list in the order of the profile.
    EXPECT_TRUE(fresh->result()->getRight().get("a").get("online").toBool());

    const std::size_t logsBefore = openLogs();
    // Nothing is cached for this id, so its opponents are not known and the call has to go to the
    // server.
    FuturePtr lost = profiles.fetchOpponentDetailsProfile(ProfileId::createFromId("unknown"));
    EXPECT_EQ(openLogs(), logsBefore + 1);
    failTransport("api/v3/profile/opponent/details");
    EXPECT_TRUE(lost->isFailure());
    EXPECT_EQ(openLogs(), logsBefore);
    EXPECT_TRUE(host.calls.empty()) << "no popup for a transport failure";
}

TEST_F(ProfileDataTest, LikedSongsArePagedToTheEndOneRequestAtATime) {
    // The likes hold three ids but no song data yet, and nextPage tells where the paging starts,
    // at page 2.
    ProfileDetailsPtr profile = details(R"({"id":"9","likes":{"data":[],"total":["l1","l2","l3"],"nextPage":2}})");
    profiles.fetchAdditionalSongDetails(profile, "AllLikesFetch");
    profiles.fetchAdditionalSongDetails(profile, "AllLikesFetch");
    ASSERT_EQ(requestsTo("api/v3/profile/songs/liked"), 1) << "a second call in flight is refused";
    EXPECT_EQ(fieldOf("api/v3/profile/songs/liked", "page"), std::optional<std::string>("2"));
    // The mark on the profile stands while pages are being fetched; the refused second call above
    // falls in that time.
    EXPECT_TRUE(profile->getIsBeingUpdated());

    // A reply with a nextPage makes the controller send the next request itself, so page 3 is
    // asked for without a new call.
    ASSERT_TRUE(respond("api/v3/profile/songs/liked", Json::parse(R"({"data":[],"nextPage":3})").getRight()));
    ASSERT_EQ(requestsTo("api/v3/profile/songs/liked"), 2) << "the next page follows at once";
    EXPECT_EQ(fieldOf("api/v3/profile/songs/liked", "page"), std::optional<std::string>("3"));

    failTransport("api/v3/profile/songs/liked");
    EXPECT_FALSE(profile->getIsBeingUpdated()) << "a transport failure clears the mark";
    // Taken after the failure, so that attempts made while failing do not disturb the two
    // comparisons below.
    const int before = requestsTo("api/v3/profile/songs/liked");
    profiles.fetchAdditionalSongDetails(profile, "AllLikesFetch");
    ASSERT_EQ(requestsTo("api/v3/profile/songs/liked"), before + 1);
    // A reply without a nextPage is the end of the list. The call after it must send nothing, even
    // though the mark is clear again.
    ASSERT_TRUE(respond("api/v3/profile/songs/liked", Json::parse(R"({"data":[]})").getRight()));
    EXPECT_EQ(requestsTo("api/v3/profile/songs/liked"), before + 1) << "the last page ends the paging";
    profiles.fetchAdditionalSongDetails(profile, "AllLikesFetch");
    EXPECT_EQ(requestsTo("api/v3/profile/songs/liked"), before + 1);
    EXPECT_FALSE(profile->getIsBeingUpdated());
}

TEST_F(ProfileDataTest, AProfileUpdateSendsChangedCapitalisedFieldsAndTheDescription) {
    // The signed-in player is processed again to give it a first and a last name, which the update
    // compares with.
    ProfileService::instance().processMeData(
        Json::parse(R"({"userId":"42","username":"ann","firstName":"Ann","lastName":"Lee","canEditUsername":true})").getRight());
    ProfileDetailsPtr profile = details(R"({"id":"42","description":"old"})");
    // Names are capitalised before they are compared. "ann" becomes "Ann", which is the present
    // name, so it is not sent; "van der berg" becomes "Van Der Berg", which differs from "Lee", so
    // it is. No location was given, and the field stays out.
    FuturePtr saved = profiles.updateProfile(profile, "new words", std::string("ann"), std::string("van der berg"));
    ASSERT_EQ(requestsTo("api/v3/me/update"), 1);
    EXPECT_EQ(fieldOf("api/v3/me/update", "description"), std::optional<std::string>("new words"));
    EXPECT_EQ(fieldOf("api/v3/me/update", "firstName"), std::nullopt) << "unchanged once capitalised";
    EXPECT_EQ(fieldOf("api/v3/me/update", "lastName"), std::optional<std::string>("Van Der Berg"));
    EXPECT_EQ(fieldOf("api/v3/me/update", "location"), std::nullopt);
    ASSERT_TRUE(respond("api/v3/me/update", Json::parse(R"({"profileData":{"userId":"42","username":"ann","lastName":"Van Der Berg"}})").getRight()));
    EXPECT_TRUE(saved->isSuccess());
    EXPECT_EQ(profile->getDescription(), "new words");
    // The object passed in is changed in place and is the one in the cache, though the test did
    // not put it there.
    EXPECT_EQ(ProfileProxy::instance().getProfileDetails("42"), profile);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"loadingScreen", "removeLoadingScreen"}));
}

TEST_F(ProfileDataTest, AFailingPictureLeavesTheSavedTextAppliedAndFailsTheResult) {
    ProfileDetailsPtr profile = details(R"({"id":"42","description":"old"})");
    auto picture = std::make_shared<ImageDisplayAttachment>("/tmp/p.jpg", 100, 100, "gallery", nullptr);
    FuturePtr saved = profiles.updateProfile(profile, "new words", {}, {}, {}, picture);
    // Text and picture go in two requests, one after the other. The upload may start only after
    // the text update has been answered.
    EXPECT_EQ(requestsTo("api/v3/profile/upload"), 0) << "the picture goes after the update";
    ASSERT_TRUE(respond("api/v3/me/update", Json::parse(R"({"profileData":{"userId":"42","username":"ann","firstName":"Zed"}})").getRight()));
    ASSERT_TRUE(respond("api/v3/profile/upload", Json::parse(R"({"error":"FILE_TOO_BIG"})").getRight()));
    ASSERT_TRUE(saved->isComplete());
    EXPECT_EQ(outcome(saved), "FILE_TOO_BIG");
    // The first step stays in force although the whole result failed: the description is on the
    // profile, and the name "Zed" from the update's reply is on the signed-in player.
    EXPECT_EQ(profile->getDescription(), "new words");
    EXPECT_EQ(ProfileService::me()->firstName().value_or(""), "Zed");
    // The loading screen must go on the failing path too, or the player would stay behind it.
    EXPECT_EQ(host.calls.back(), "removeLoadingScreen");
}

TEST_F(ProfileDataTest, EraseAndReportAcknowledgeOnlyTheServersSuccess) {
    auto game = std::make_shared<PvPStatus>();
    game->initWithObject(challenge("p7", "7", NOW - 10));
    profiles.eraseChatWithProfile(game);
    ASSERT_TRUE(respond("api/v3/chat/history/hide", Json::parse(R"({"error":"SERVER_ERROR"})").getRight()));
    // The server refused to hide the history, so no recorded call may mention that the chat was
    // erased.
    EXPECT_TRUE(std::none_of(host.calls.begin(), host.calls.end(),
                             [](const std::string& c) { return c.find("ChatErased") != std::string::npos; }));
    EXPECT_FALSE(host.calls.empty()) << "the server-error handling shows its popup";

    // There is no game and no cached profile for this player, so the id argument alone has to form
    // the path of the request.
    profiles.reportProfile(nullptr, "unknown-player", "spam");
    EXPECT_EQ(requestsTo("api/v3/profile/unknown-player/report"), 1) << "an uncached player is reported by id";
    EXPECT_EQ(fieldOf("api/v3/profile/unknown-player/report", "reason"), std::optional<std::string>("spam"));
}

TEST_F(ProfileDataTest, AnUnblockThatFailsHalfWayChangesNothingLocally) {
    auto blocked = std::make_shared<OpponentDetails>(Value::object({{"id", "9"}}));
    BlockListProxy::instance().appendBlockedList({blocked}, 1);
    // Unblocking takes two requests: the unblock itself, then the previous game with that player.
    // Only when both succeed may the local list change.
    FuturePtr unblocked = profiles.unblockProfile("9");
    ASSERT_TRUE(respond("api/v3/me/block/unblock", Value::object({{"success", true}})));
    ASSERT_TRUE(respond("api/v3/pvp/opponents/previous/pvp", Value::object({{"error", "NOPE"}})));
    EXPECT_EQ(outcome(unblocked), "NOPE");
    // The first step was accepted by the server, yet the player stays in the local list because
    // the second one failed.
    ASSERT_EQ(BlockListProxy::instance().getBlockList().size(), 1u);
}

}  // namespace
}  // namespace qx
