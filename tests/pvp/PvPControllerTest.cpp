/*
 * Drives the challenge controller through fakes and checks what it asks of the server, the screens
 * and the other controllers. A typical test sets the state it needs, such as texts, the held list,
 * VIP status or power-ups, calls one controller method, answers the open request by hand and
 * compares what the fakes recorded with an exact list. The records live in the fixture and grow
 * until cleared, so a test that compares them case by case clears them first. An opponent lookup
 * needs two steps, the request and its reply, while the limit check and the profile challenge show
 * their result at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pvp/PvPController.h"
#include "pvp/TooManyChallengesVipPopUp.h"
#include "pvp/PvPControllerFixture.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// Reduces the fakes' records to short strings, so that one comparison covers path, field and value
// together and a failure prints the whole difference.
class PvPControllerTest : public test::PvPControllerFixture {
protected:
    // The single open request as "path login|email", or "none".
    std::string lookup() const {
        // Gets one entry per login or email field on an open request. A request carrying both
        // fields would add two entries and read as "several"; one that is no longer open is left
        // out.
        std::vector<std::string> open;
        for (const auto& c : http.sent)
            if (c->isOpen()) {
                // Cutting at "api/" drops the server part of the URL, so the expected strings
                // don't depend on the host in use.
                const std::string path = c->request.url.substr(c->request.url.find("api/"));
                if (auto login = test::FakeHttpTransport::field(c->request, "login")) open.push_back(path + " " + *login);
                if (auto email = test::FakeHttpTransport::field(c->request, "email")) open.push_back(path + " " + *email);
            }
        // Neither "none" nor "several" matches an expected path, so a missing or doubled request
        // fails the comparison and shows which of the two happened.
        return open.size() == 1 ? open.front() : open.empty() ? "none" : "several";
    }
    // The "createPvpAttempt" events as "status/source/trackingId".
    Strings attempts() {
        Strings out;
        for (const Value& e : events("createPvpAttempt"))
            out.push_back(e["pvpCreationStatus"].toText() + "/" + e["pvpSource"].toText() + "/" + e["pvpTrackingId"].toText());
        return out;
    }
    // A list of count challenges with opponents "o0", "o1", ...
    void holdChallenges(std::size_t count) {
        std::vector<PvPStatusPtr> list;
        // A count of 2 gives "p0" against "o0" and "p1" against "o1"; distinct ids keep the
        // entries apart.
        for (std::size_t i = 0; i < count; ++i) list.push_back(challengeWith("p" + std::to_string(i), "o" + std::to_string(i)));
        setList(list);
    }
};

TEST_F(PvPControllerTest, ATextWithAnAtSignAndAFullStopIsAnAddressAnyOtherAUsername) {
    struct Case {
        std::string text;
        std::string lookup;
    };
    // Both signs must be present, but their order is free: in the second case the full stop stands
    // before the at sign and the text still counts as an address. That case also shows that the
    // text is sent with its spaces, untrimmed.
    const std::vector<Case> cases = {
        {"ann@x.io", "api/v3/pvp/match/email/check ann@x.io"},
        {" a.b@c ", "api/v3/pvp/match/email/check  a.b@c "},
        {"a@b", "api/v3/pvp/match/login/check a@b"},
        {"ann.b", "api/v3/pvp/match/login/check ann.b"},
        {"", "api/v3/pvp/match/login/check "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        // No case answers its request, so the one from the case before could still be open and
        // turn the result of lookup() into "several".
        http.sent.clear();
        host.calls.clear();
        controller.validateOpponentEmailOrUsername(c.text);
        EXPECT_EQ(lookup(), c.lookup);
        EXPECT_EQ(host.calls, (Strings{"loadingScreen"}));
    }
}

TEST_F(PvPControllerTest, AFoundPlayerIsChallengedAndAnUnknownOneReported) {
    controller.validateOpponentEmailOrUsername("bob");
    // False for newLogin or newEmail means that the name is already in use: the player exists, and
    // the challenge starts with the same text that was looked up.
    ASSERT_TRUE(respond("api/v3/pvp/match/login/check", Value::object({{"newLogin", false}})));
    controller.validateOpponentEmailOrUsername("bob@x.io");
    ASSERT_TRUE(respond("api/v3/pvp/match/email/check", Value::object({{"newEmail", false}})));
    EXPECT_EQ(logged("QuizController.playChallengeWith"),
              (Strings{"QuizController.playChallengeWithUserName:bob", "QuizController.playChallengeWithEmail:bob@x.io"}));

    // The text holds a backslash and an "n" as two characters, which the popup must show as a real
    // line break. The placeholder stands there twice because only its first occurrence is
    // replaced.
    texts.table["USERNAME_NOT_FOUND_POPUP_BODY"] = "No {username} here.\\nTry {username} again.";
    host.calls.clear();
    controller.validateOpponentEmailOrUsername("zed");
    ASSERT_TRUE(respond("api/v3/pvp/match/login/check", Value::object({{"newLogin", true}})));
    // The loading screen must go before the popup comes. The return to the previous screen waits
    // until the player closes the popup, so it is missing from this list.
    EXPECT_EQ(host.calls, (Strings{"loadingScreen", "removeLoadingScreen",
                                   "oneButtonPopup:PLAYER_NOT_FOUND_POPUP_TITLE/No zed here.\nTry {username} again./OK_BTN"}));
    host.closePopup();
    EXPECT_EQ(host.calls.back(), "previousScreen");

    host.calls.clear();
    controller.validateOpponentEmailOrUsername("err");
    // A reply with an error key is not taken for an unknown player: the general error popup
    // appears, and closing it leads back in the same way.
    ASSERT_TRUE(respond("api/v3/pvp/match/login/check", Value::object({{"error", "BAD"}})));
    EXPECT_EQ(host.calls.back(), "errorPopup:SERVER_ERROR_POPUP_TITLE/TRY_AGAIN_LATER_ERROR_POPUP_BODY");
    host.closePopup();
    EXPECT_EQ(host.calls.back(), "previousScreen");
}

TEST_F(PvPControllerTest, ARefusedUsernameIsTrackedAndAnAddressCheckIsNot) {
    // Four replies lead to three events. An unknown name gives fail_notFound, an error code
    // becomes part of the status as in fail_BANNED, and the last two replies together add a single
    // fail_serverError.
    for (const std::string reply : {R"({"newLogin":true})", R"({"error":"BANNED"})", "<html>", R"({"other":1})"}) {
        controller.validateOpponentLogin("zed");
        ASSERT_FALSE(http.sent.empty());
        http.sent.back()->respond(reply);
    }
    // The events are read after both loops, so an event from an address check would show up as an
    // extra entry in the list.
    for (const std::string reply : {R"({"newEmail":true})", R"({"error":"BAD"})", "<html>"}) {
        controller.validateOpponentEmail("zed@x.io");
        http.sent.back()->respond(reply);
    }
    EXPECT_EQ(attempts(), (Strings{"fail_notFound/login/zed", "fail_BANNED/login/zed", "fail_serverError/login/zed"}));
}

TEST_F(PvPControllerTest, YesOnTheAddressPopupMailsTheInvitation) {
    texts.table["EMAIL_NOT_FOUND_POPUP_BODY"] = "Nobody uses {email}.\\nInvite?";
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        host.calls.clear();
        // The pass with "yes" comes first and logs an invitation; without this the pass with "no"
        // would still find it and fail.
        log.clear();
        controller.validateOpponentEmail("ann@x.io");
        ASSERT_TRUE(respond("api/v3/pvp/match/email/check", Value::object({{"newEmail", true}})));
        EXPECT_EQ(host.calls.back(), "twoButtonPopup:PLAYER_NOT_FOUND_POPUP_TITLE/Nobody uses ann@x.io.\nInvite?///email");
        if (yes)
            host.confirmPopup();
        else
            host.closePopup();
        EXPECT_EQ(logged("ShareController"), yes ? Strings{"ShareController.sendShareInfoEmail:ann@x.io"} : Strings{});
        EXPECT_EQ(host.calls.back(), "previousScreen");
    }
}

TEST_F(PvPControllerTest, TheKoreanParticleAfterAnUnknownAddressTakesTheFormTheAddressCallsFor) {
    // The text offers both forms of the particle, and the controller must keep one. Korean puts 을
    // after a final consonant and 를 after a vowel, so an address ending in "io" takes 를 and one
    // ending in "com" takes 을.
    texts.table["EMAIL_NOT_FOUND_POPUP_BODY"] = "{email}을(를) 사용하는 플레이어가 없습니다.";
    const struct {
        const char* address;
        const char* body;
    } cases[] = {
        {"ann@x.io", "ann@x.io를 사용하는 플레이어가 없습니다."},
        {"nobody@example.com", "nobody@example.com을 사용하는 플레이어가 없습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        host.calls.clear();
        controller.validateOpponentEmail(c.address);
        ASSERT_TRUE(respond("api/v3/pvp/match/email/check", Value::object({{"newEmail", true}})));
        EXPECT_EQ(host.calls.back(), std::string("twoButtonPopup:PLAYER_NOT_FOUND_POPUP_TITLE/") + c.body + "///email");
        host.closePopup();
    }
}

TEST_F(PvPControllerTest, ACutConnectionOnTheAddressCheckLeavesNoLoadingOverlay) {
    struct Case {
        const char* name;
        bool online;
        std::string popup;
    };
    const std::vector<Case> cases = {
        {"offline", false, "noInternetPopup"},
        {"online", true, "errorPopup:SERVER_ERROR_POPUP_TITLE/SERVER_ERROR_POPUP_BODY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The connection state alone decides which popup follows the same cut request.
        fakes.networkInfo->connected = c.online;
        host.calls.clear();
        controller.validateOpponentEmail("ann@x.io");
        http.sent.back()->ioError();
        loop().advance(600);
        // If the controller tried again while the clock moved, the new request is now the last one
        // and still open, so it is cut too. The test thus holds with or without a second try.
        if (http.sent.back()->isOpen()) http.sent.back()->ioError();
        loop().advance(600);
        // The exact list demands that the overlay is removed once and that a single popup follows,
        // even after two cuts.
        EXPECT_EQ(host.calls, (Strings{"loadingScreen", "removeLoadingScreen", c.popup}));
    }
}

TEST_F(PvPControllerTest, LookupsTakeTheFirstMatchOfTheList) {
    auto previous = challengeWith("old", "7");
    auto current = challengeWith("p7", "7", {{"opponentFuid", "fb7"}});
    auto invited = challengeWith("p8", "", {{"opponentFbName", "Ann Lee"}, {"opponentFuid", "fb8"}});
    // Shares the Facebook id "fb7" with the challenge against "7" but stands later in the list, so
    // a lookup by that id must stop at the earlier one.
    auto second = challengeWith("p9", "9", {{"opponentFuid", "fb7"}});
    setList({current, invited, second});
    EXPECT_EQ(controller.getPvpStatus("7"), current);
    controller.addPreviousBlockedPvp(previous);
    EXPECT_EQ(controller.getPvpStatus("7"), previous) << "previous opponents first";
    // The deleterId marks this game as ended. Without that rule it would hide the running
    // challenge against "9", as previous opponents are searched first.
    auto ended = challengeWith("gone", "9", {{"deleterId", "me"}});
    controller.addPreviousBlockedPvp(ended);
    EXPECT_EQ(controller.getPvpStatus("9"), second) << "an ended game gives way to the listed one";
    EXPECT_EQ(controller.getPvPStatusFromFacebookId("fb7"), current);
    EXPECT_EQ(controller.getPvPStatusFromFacebookId(""), nullptr);
    EXPECT_EQ(controller.getPvpStatusFromPvPId("p8"), invited);

    auto friendOf = [](std::string facebookId, std::string opponentId, bool playing) {
        auto f = std::make_shared<FacebookFriend>(std::move(facebookId));
        f->setOpponentId(std::move(opponentId));
        // Each friend gets the same name, the one the invited challenge carries as opponentFbName,
        // so the playing flag decides whether the name may match. For "fbX" it matches while the
        // friend is not playing and fails once the friend is.
        f->setNames("Ann", "Lee");
        f->setIsPlaying(playing);
        return f;
    };
    EXPECT_EQ(controller.getPvpStatusFromFacebookFriend(friendOf("fb7", "", true)), current);
    EXPECT_EQ(controller.getPvpStatusFromFacebookFriend(friendOf("", "9", true)), second);
    EXPECT_EQ(controller.getPvpStatusFromFacebookFriend(friendOf("fbX", "", false)), invited) << "by the full name";
    EXPECT_EQ(controller.getPvpStatusFromFacebookFriend(friendOf("fbX", "", true)), nullptr);
    EXPECT_EQ(controller.getPvpStatusFromFacebookFriend(friendOf("", "", false)), nullptr);
}

TEST_F(PvPControllerTest, TheLimitStopsAtThirtyOrThreeHundred) {
    struct Case {
        const char* name;
        std::size_t held;
        bool vip;
        bool isFB;
        bool fromProfile;
        bool can;
        Strings shown;  // "interstitial" or "vipPopup"
    };
    // The limit is 30 without VIP, raised to 300 when the challenge starts from a profile, and 300
    // with VIP. A VIP starting from the friends passes even at 300. Which popup appears depends on
    // VIP status alone: at 300 from a profile a player without VIP still gets the interstitial.
    const std::vector<Case> cases = {
        {"29 without VIP", 29, false, false, false, true, {}},
        {"30 without VIP", 30, false, false, false, false, {"interstitial"}},
        {"30 from the friends without VIP", 30, false, true, false, false, {"interstitial"}},
        {"299 from a profile without VIP", 299, false, false, true, true, {}},
        {"299 as a VIP", 299, true, false, false, true, {}},
        {"300 as a VIP", 300, true, false, false, false, {"vipPopup"}},
        {"300 from the friends as a VIP", 300, true, true, false, true, {}},
        {"300 from a profile as a VIP", 300, true, false, true, false, {"vipPopup"}},
        {"300 from a profile without VIP", 300, false, false, true, false, {"interstitial"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holdChallenges(c.held);
        host.currentUserVip = c.vip;
        log.clear();
        // A VIP popup left over from the case before would otherwise be counted again below.
        manager->removePopup();
        EXPECT_EQ(controller.checkCanStartNewChallenge(c.isFB, c.fromProfile), c.can);
        Strings shown;
        if (!logged("InterstitialController.showVipVsDeleteGamesInterstitial").empty()) shown.push_back("interstitial");
        // The cast gives null both for no popup and for a popup of another type, so neither is
        // reported.
        if (std::dynamic_pointer_cast<TooManyChallengesVipPopUp>(manager->getCurrentPopUp())) shown.push_back("vipPopup");
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(PvPControllerTest, TheInterstitialsChoiceLeadsBackOrHome) {
    holdChallenges(30);
    for (bool deleteGames : {false, true}) {
        host.calls.clear();
        EXPECT_FALSE(controller.checkCanStartNewChallenge());
        ASSERT_TRUE(interstitialController.vipVsDeleteGames);
        // The interstitial reports through one object with two outcomes: completing it returns to
        // the previous screen, while failing it with "delete" goes to the main screen, where the
        // refused challenge is dropped for the moment.
        if (deleteGames)
            interstitialController.vipVsDeleteGames->fail(Value("delete"));
        else
            interstitialController.vipVsDeleteGames->complete();
        EXPECT_EQ(host.calls, (Strings{deleteGames ? "mainScreen" : "previousScreen"}));
    }
}

TEST_F(PvPControllerTest, AProfileChallengeCostsAPowerUpUnlessVipOrFriend) {
    auto user = proxy().getUser();
    const Value best = Value::list({"g1"});
    user->setPowerups(2);
    controller.challengeFromProfile("7", best, "fb7");
    // The count drops locally from 2 to 1 without waiting for a reply, and the request tells the
    // server whose power-up was used.
    EXPECT_EQ(user->powerups(), 1);
    EXPECT_EQ(fieldOf("api/v3/me/powerup/use", "userId"), std::optional<std::string>(ME));
    EXPECT_EQ(logged("QuizController.playChallengeFromProfile"),
              (Strings{"QuizController.playChallengeFromProfile:7/[\"g1\"]"}));

    auto fb7 = std::make_shared<FacebookFriend>("fb7");
    proxy().setFriendsArray(Value::list({Value(fb7)}));
    EXPECT_TRUE(controller.isProfileAFacebookFriend("fb7"));
    EXPECT_FALSE(controller.isProfileAFacebookFriend(""));
    // This call is free because "fb7" is now a friend, the next one because the player is a VIP
    // though "fb8" is no friend. The count therefore stays at 1 with one request in all, while the
    // log reaches three challenges.
    controller.challengeFromProfile("7", best, "fb7");
    host.currentUserVip = true;
    controller.challengeFromProfile("8", best, "fb8");
    EXPECT_EQ(user->powerups(), 1);
    EXPECT_EQ(requestsTo("api/v3/me/powerup/use"), 1);
    EXPECT_EQ(logged("QuizController.playChallengeFromProfile").size(), 3u);

    // No power-up left: the power-up shop and no challenge.
    host.currentUserVip = false;
    user->setPowerups(0);
    // The three challenges above are still logged and would fail the check that none was started.
    log.clear();
    controller.challengeFromProfile("9", best, "fb9");
    EXPECT_TRUE(logged("QuizController.playChallengeFromProfile").empty());
    ASSERT_TRUE(test::RecordingShopPopupController::last);
    EXPECT_EQ(test::RecordingShopPopupController::last->powerupPopups, 1);
    // Still the single request of the first challenge: with no power-up left, none is sent.
    EXPECT_EQ(requestsTo("api/v3/me/powerup/use"), 1);
}

}  // namespace
}  // namespace qx
