/*
 * Drives FacebookMobile from both ends: a test calls the service, plays the SDK's part through a
 * scripted bridge, then compares what the bridge recorded and what came back to the caller. Login
 * outcomes gather as text in one ordered list, so a comparison shows which callback ran and in
 * what order. The bridge keeps logins, graph reads and dialogs in call order and the tests pick
 * them by index, so moving a call in a test shifts the indices below it.
 */
#include "opponents/FacebookMobile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConstants.h"
#include "core/value/Json.h"
#include "support/CoreFixture.h"
#include "support/FakeFacebookBridge.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;
using Bridge = test::FakeFacebookBridge;

// The service over a scripted SDK; each login's three callbacks write "ok", "cancelled" or
// "error:<text>" under the caller's name.
class FacebookMobileTest : public test::CoreFixture {
protected:
    // The lambdas hold their own copy of the name because the answer can come long after this call
    // has returned, even after another login has begun.
    void login(const std::string& who) {
        facebook.loginWithFacebook([this, who] { answers.push_back(who + " ok"); },
                                   [this, who] { answers.push_back(who + " cancelled"); },
                                   [this, who](const std::string& e) { answers.push_back(who + " error:" + e); });
    }
    // Puts a session into the bridge without a login; the service takes login state, token and
    // permissions from there, so the change shows at once.
    void grantToken(std::vector<std::string> permissions) { bridge->token = Bridge::AccessToken{"tok", std::move(permissions)}; }

    std::shared_ptr<Bridge> bridge = std::make_shared<Bridge>();
    // Built from the bridge, so it must stay declared after it: members are initialised in order
    // of declaration.
    FacebookMobile facebook{bridge, "https://graph.example/"};
    Strings answers;
};

TEST_F(FacebookMobileTest, EachLoginAnswerReachesItsCallbackAndEndsTheFlow) {
    struct Case {
        const char* name;
        bool success;
        bool cancelled;
        const char* error;
        const char* expected;
    };
    // The last row sets neither flag and gives no text; the caller must still get an answer, so
    // the error callback runs with GENERIC_ERROR.
    const Case cases[] = {
        {"success", true, false, "", "p ok"},
        {"cancel", false, true, "", "p cancelled"},
        {"error", false, false, "APPLICATION_TURNED_OFF", "p error:APPLICATION_TURNED_OFF"},
        {"an answer without anything", false, false, "", "p error:GENERIC_ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        bridge->logins.clear();
        // Moves the clock so that this round's start time differs from the round before, and a
        // stale start would fail the comparison.
        loop().advance(250);
        const double before = static_cast<double>(loop().now());
        login("p");
        EXPECT_EQ(facebook.openOrReauthorizeSessionFlowInProgress(), before);
        ASSERT_EQ(bridge->logins.size(), 1u);
        EXPECT_EQ(bridge->logins[0].permissions, (Strings{"email", "user_birthday", "user_friends"}));
        bridge->answerLogin(0, c.success, c.cancelled, c.error);
        EXPECT_EQ(answers, Strings{c.expected});
        EXPECT_EQ(facebook.openOrReauthorizeSessionFlowInProgress(), -1);
    }
}

TEST_F(FacebookMobileTest, ASecondLoginBeforeTheAnswerCancelsTheFirstCallerAndTakesTheAnswer) {
    login("first");
    // Forty milliseconds part the two starts, so the check below proves that the second login
    // restarted the flow's time rather than keeping the first one.
    loop().advance(40);
    login("second");
    EXPECT_EQ(answers, Strings{"first cancelled"}) << "the earlier caller is not left waiting";
    EXPECT_EQ(facebook.openOrReauthorizeSessionFlowInProgress(), static_cast<double>(loop().now()));
    // The SDK's late answer to the first request changes nothing.
    bridge->answerLogin(0, true, false);
    EXPECT_EQ(answers, Strings{"first cancelled"});
    EXPECT_NE(facebook.openOrReauthorizeSessionFlowInProgress(), -1) << "the second flow still waits";
    bridge->answerLogin(1, false, false, "boom");
    EXPECT_EQ(answers, (Strings{"first cancelled", "second error:boom"}));
    EXPECT_EQ(facebook.openOrReauthorizeSessionFlowInProgress(), -1);
}

TEST_F(FacebookMobileTest, AnAbandonedFlowForgetsItsStartButALateAnswerStillReachesItsCaller) {
    login("p");
    // Clearing sets the start back to -1 but leaves the callbacks tied to the request already
    // sent, which is why the answer below still arrives.
    facebook.clearOpenOrReauthorizeSessionCallbacks();
    EXPECT_EQ(facebook.openOrReauthorizeSessionFlowInProgress(), -1);
    bridge->answerLogin(0, true, false);
    EXPECT_EQ(answers, Strings{"p ok"});
    EXPECT_TRUE(facebook.isLogIn());
}

TEST_F(FacebookMobileTest, TheConfiguredReadPermissionsApplyToTheNextLoginOnly) {
    // The setting holds its list as JSON text inside a string, and the login parses it into two
    // permissions that replace the default three.
    GameConstants::update(Value::object({{"facebookReadPermissions", "[\"email\",\"public_profile\"]"}}));
    login("p");
    // An explicit request goes out as a login of its own with just the permissions given, so the
    // configured list does not leak into it.
    facebook.askReadPermissions(GameConstants::facebookReadFriendsPermissions, {}, {}, {});
    ASSERT_EQ(bridge->logins.size(), 2u);
    EXPECT_EQ(bridge->logins[0].permissions, (Strings{"email", "public_profile"}));
    EXPECT_EQ(bridge->logins[1].permissions, Strings{"user_friends"});
}

TEST_F(FacebookMobileTest, PermissionsAndTheTokenFollowTheSdkSession) {
    EXPECT_FALSE(facebook.isLogIn());
    EXPECT_TRUE(facebook.isLogOut());
    // With no session even an empty list is refused; once a token exists the same empty list
    // passes, since nothing in it is missing.
    EXPECT_FALSE(facebook.hasPermissions({}));
    EXPECT_FALSE(facebook.getAccessToken());
    grantToken({"email", "user_friends"});
    EXPECT_TRUE(facebook.isLogIn());
    EXPECT_EQ(facebook.getAccessToken(), "tok");
    EXPECT_TRUE(facebook.hasPermissions({}));
    EXPECT_TRUE(facebook.hasPermissions({"user_friends", "email"}));
    EXPECT_FALSE(facebook.hasPermissions({"user_friends", "user_birthday"}));
    facebook.logout();
    EXPECT_EQ(bridge->logOuts, 1);
    EXPECT_FALSE(facebook.isLogIn());
}

TEST_F(FacebookMobileTest, UserInfoSendsTheFieldsJoinedByCommasOrNoParametersAtAll) {
    bridge->graphReplies["me"] = Value::object({{"id", "fb-1"}});
    Value reply;
    facebook.getMyUserInfo([&](const Value& v) { reply = v; });
    facebook.getMyUserInfo(nullptr, Strings{"first_name", "email"});
    facebook.getUserInfo("fb-7", nullptr, Strings{"picture"});
    ASSERT_EQ(bridge->graphs.size(), 3u);
    EXPECT_EQ(reply, Value::object({{"id", "fb-1"}}));
    EXPECT_EQ(bridge->graphs[0].path, "me");
    // Without fields the parameters are null, not an object with an empty field list.
    EXPECT_TRUE(bridge->graphs[0].parameters.isNull());
    EXPECT_EQ(bridge->graphs[0].method, "GET");
    EXPECT_EQ(bridge->graphs[1].parameters, Value::object({{"fields", "first_name,email"}}));
    EXPECT_EQ(bridge->graphs[2].path, "fb-7");
    EXPECT_EQ(bridge->graphs[2].parameters, Value::object({{"fields", "picture"}}));
}

TEST_F(FacebookMobileTest, TheStartCompletesOnceTheSdkHasStartedOrAtOnceWithoutIt) {
    // Holds back the SDK's completion so the state between starting and started can be observed;
    // initCompletion releases it.
    bridge->holdInit = true;
    facebook.initFacebook("123");
    EXPECT_EQ(bridge->initializedWith, Strings{"123"});
    EXPECT_FALSE(facebook.initialized()->isComplete());
    bridge->initCompletion();
    EXPECT_TRUE(facebook.initialized()->isSuccess());

    auto none = std::make_shared<Bridge>();
    none->available = false;
    FacebookMobile unavailable(none);
    unavailable.initFacebook("123");
    EXPECT_TRUE(unavailable.initialized()->isSuccess());
    EXPECT_TRUE(none->initializedWith.empty()) << "an unavailable SDK is not started";
}

TEST_F(FacebookMobileTest, GameRequestsCarryTheirActionTypeObjectAndRecipientsAndNeedRecipients) {
    int answered = 0;
    auto count = [&](const Value&) { ++answered; };
    facebook.sendFrictionlessRequest("nudge", "askfor", "obj-9", {"fb-2"}, count);
    facebook.sendFrictionlessRequest("plain", std::nullopt, std::nullopt, {"fb-3"});
    facebook.sendFrictionlessRequest("other", "poke", std::nullopt, {"fb-3"});
    // An empty recipient list stops this request and the next one, so seven calls leave five
    // dialogs and the later ones move up: the invitation to fb-4 and fb-5 is index 3.
    facebook.sendFrictionlessRequest("nobody", "send", "obj-1", {}, count);
    facebook.inviteFriends("nobody", {}, count);
    facebook.inviteFriends("join", {"fb-4", "fb-5"}, count, std::string("data-1"));
    // The exception to the need for recipients: this dialog opens with none and has the
    // appNonUsersOnly flag set instead.
    facebook.inviteFacebookFriends();

    ASSERT_EQ(bridge->gameRequests.size(), 5u) << "no dialog without recipients";
    const auto& askFor = bridge->gameRequests[0];
    EXPECT_EQ(askFor.content.actionType, IFacebookBridge::ActionType::AskFor);
    EXPECT_EQ(askFor.content.objectId, "obj-9");
    EXPECT_EQ(askFor.content.recipients, Strings{"fb-2"});
    EXPECT_TRUE(askFor.frictionless);
    EXPECT_EQ(bridge->gameRequests[1].content.actionType, IFacebookBridge::ActionType::None);
    // An unknown action word such as poke falls back to None, the same as giving no action.
    EXPECT_EQ(bridge->gameRequests[2].content.actionType, IFacebookBridge::ActionType::None);
    EXPECT_EQ(bridge->gameRequests[3].content.recipients, (Strings{"fb-4", "fb-5"}));
    EXPECT_EQ(bridge->gameRequests[3].content.data, "data-1");
    const auto& invite = bridge->gameRequests[4];
    EXPECT_EQ(invite.content.message, "FACEBOOK_INVITE_MESSAGE") << "its translation";
    EXPECT_TRUE(invite.content.recipients.empty());
    EXPECT_TRUE(invite.content.appNonUsersOnly);
    EXPECT_FALSE(invite.callback);
    // The dialog's result reaches the caller as it comes; the empty requests never answer.
    bridge->gameRequests[0].callback(Value::object({{"request", "r1"}}));
    EXPECT_EQ(answered, 1);
}

TEST_F(FacebookMobileTest, APostSharesTheLinkTaggingTheOneFriendAndTheFixedAnswersStayFalse) {
    facebook.post("Title", "https://img/x.png", "https://app/page", " ", "Description", std::string("fb-8"));
    ASSERT_EQ(bridge->shareLinks.size(), 1u);
    const auto& content = bridge->shareLinks[0].content;
    EXPECT_EQ(content.title, "Title");
    EXPECT_EQ(content.imageUrl, "https://img/x.png");
    EXPECT_EQ(content.link, "https://app/page");
    EXPECT_EQ(content.description, "Description");
    EXPECT_EQ(content.peopleIds, Strings{"fb-8"});
    for (const char* id : {"", "fb-1", "page-1"}) {
        EXPECT_FALSE(facebook.isLikingPageOnFacebook(id));
        EXPECT_FALSE(facebook.isFrictionlessRecipient(id));
    }
}

TEST_F(FacebookMobileTest, AppEventsGoToTheSdk) {
    facebook.logCompletedRegistrationEvent("login_email");
    facebook.logSpentCreditsEvent(120, "playlist", "p1");
    facebook.logPushNotificationOpenEvent();
    facebook.logAppEvent("kv_play", Value::object({{"kv_game_type", "pvp"}}));
    // The bridge writes an event as its name followed by its values, parameters as JSON text, in
    // the order of the calls.
    EXPECT_EQ(bridge->appEvents, (Strings{"completedRegistration login_email", "spentCredits 120 playlist p1",
                                          "pushNotificationOpen", "appEvent kv_play {\"kv_game_type\":\"pvp\"}"}));
}

}  // namespace
}  // namespace qx
