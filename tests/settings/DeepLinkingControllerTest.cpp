/*
 * Hands links and push payloads to a DeepLinkingController and checks where each one ends up.
 * setPath sorts them: an autoLogin link is local, runs when nobody is signed in and otherwise
 * waits in the controller, while other links wait as the remote link until
 * consumePendingRemoteLink takes them. A push payload is first turned into a path and then waits
 * the same way. Logins are seen through the LOG_IN_DISPATCHED signal, and screen changes through
 * the calls recorded by the fake host.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Json.h"
#include "settings/DeepLinkingController.h"
#include "support/FakeGameHost.h"
#include "support/FakeQuizController.h"
#include "support/FakeSpecialEventScreenController.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using Calls = std::vector<std::string>;

class DeepLinkingControllerTest : public test::ServerFixture {
protected:
    DeepLinkingControllerTest() {
        DeepLinkingController::LOG_IN_DISPATCHED().add(
            [this](const std::string& token, const std::optional<std::string>& userId) {
                logins.push_back(token + "|" + userId.value_or("<none>"));
            });
    }

    // Built first and destroyed last among these members, so the controller exists before the fake
    // host and the fake event controller do.
    std::unique_ptr<DeepLinkingController> links = DeepLinkingController::create();
    Calls logins;
    test::FakeGameHost host;
    test::FakeSpecialEventScreenController events;
};

TEST_F(DeepLinkingControllerTest, TheAppsPrefixesAreStripped) {
    const struct {
        const char* link;
        const char* path;
    } cases[] = {
        {"qx2://autoLogin/tok", "/autoLogin/tok"},
        {"quavix://open/challenge/7", "/challenge/7"},
        {"quavix-premium://chat/3", "/chat/3"},
        {"https://www.quavix.invalid/open/challenge/7", "/challenge/7"},
        {"http://any.host/facebook/canvas/open/chat/2", "/chat/2"},
        {"https://www.quavix2.invalid/open/challenge/9", "/challenge/9"},
        {"http://app.quavix.invalid/open/chat/3", "/chat/3"},
        {"https://www.quavix2.invalid/challenge/9", "https://www.quavix2.invalid/challenge/9"},
        {"/challenge/7", "/challenge/7"},
        {"https://elsewhere.invalid/challenge/7", "https://elsewhere.invalid/challenge/7"},
    };
    for (const auto& c : cases) EXPECT_EQ(DeepLinkingController::stripPrefix(c.link), c.path) << c.link;
}

TEST_F(DeepLinkingControllerTest, AnAutoLoginLinkRunsWhileSignedOutAndItsTokenIsNeverLogged) {
    links->setPath("qx2://autoLogin/secret-tok");
    EXPECT_EQ(logins, Calls{"secret-tok|<none>"});
    EXPECT_EQ(links->pendingLocalLinkPath(), std::nullopt);
    EXPECT_EQ(links->consumePendingRemoteLink(), std::nullopt);
    // The token is a credential, so no console line may contain it, not even as part of the logged
    // link.
    for (const std::string& line : console) EXPECT_EQ(line.find("secret-tok"), std::string::npos) << line;
}

TEST_F(DeepLinkingControllerTest, WhileSignedInTheAutoLoginLinkWaitsAndNeverBecomesRemote) {
    signIn("42", "token-42");
    links->setPath("qx2://autoLogin/tok");
    EXPECT_TRUE(logins.empty());
    // The waiting link is kept as it was given, with its prefix, and not in stripped form.
    EXPECT_EQ(links->pendingLocalLinkPath(), "qx2://autoLogin/tok");
    // Sending the same link again must not push it over to the remote side either.
    links->setPath("qx2://autoLogin/tok");
    EXPECT_EQ(links->consumePendingRemoteLink(), std::nullopt);

    ProfileService::instance().onLogOut();
    // Once nobody is signed in, the waiting link may run; it is cleared afterwards, so it can't
    // log in a second time.
    links->tryConsumePendingLocalLink();
    EXPECT_EQ(logins, Calls{"tok|<none>"});
    EXPECT_EQ(links->pendingLocalLinkPath(), std::nullopt);
}

TEST_F(DeepLinkingControllerTest, OtherLinksWaitAsTheRemoteLinkWhichIsTakenOnce) {
    links->setPath("https://www.quavix.invalid/open/challenge/7");
    // There is one slot and no queue: the same link given twice is handed out once.
    links->setPath("https://www.quavix.invalid/open/challenge/7");
    EXPECT_EQ(links->consumePendingRemoteLink(), "https://www.quavix.invalid/open/challenge/7");
    EXPECT_EQ(links->consumePendingRemoteLink(), std::nullopt);
    // No path at all still leaves something to take, an empty text. That differs from nullopt,
    // which means that nothing is waiting.
    links->setPath(std::nullopt);
    EXPECT_EQ(links->consumePendingRemoteLink(), "");
}

TEST_F(DeepLinkingControllerTest, ALocalLinkThatMayRunWaitsForItsGate) {
    auto gate = std::make_shared<TriggerFuture>();
    // The gate returns a future that the link has to wait for; until it completes, the link counts
    // as pending.
    links->setRunGate([gate](const DeepLink&) { return gate; });
    links->setPath("/autoLogin/tok");
    EXPECT_TRUE(logins.empty());
    EXPECT_EQ(links->pendingLocalLinkPath(), "/autoLogin/tok");
    // The gate only delays. Even a failed future lets the link run, so a failing preparation step
    // can't swallow a login.
    gate->fail();
    EXPECT_EQ(logins, Calls{"tok|<none>"});
    EXPECT_EQ(links->pendingLocalLinkPath(), std::nullopt);
}

// An explicit path wins over a type. Otherwise quavixId is used before fromUserId, so 7 beats 8,
// and an empty one falls through to "p-8". Type "chat" leads to /chat and other types with an id
// to /challenge. An unusable id such as 4.5 is dropped while the type still counts, but an
// unusable type drops the whole payload.
TEST_F(DeepLinkingControllerTest, ANotificationPayloadBecomesALinkAndAnAppOpenPath) {
    const struct {
        const char* payload;
        const char* remote;  // "" for none
        const char* appOpen;  // "" for none
    } cases[] = {
        {R"({"type":"app.challenge","fromUserId":42})", "/challenge/42",
         "/?source_type=notif&source_ref=app.challenge&source_userId=42"},
        {R"({"type":"chat","quavixId":7,"fromUserId":8})", "/chat/7", "/?source_type=notif&source_ref=chat&source_userId=7"},
        {R"({"type":"app.nudge","quavixId":"","fromUserId":"p-8"})", "/challenge/p-8",
         "/?source_type=notif&source_ref=app.nudge&source_userId=p-8"},
        {R"({"type":"chatGroup","quavixId":"7"})", "/challenge/7", "/?source_type=notif&source_ref=chatGroup&source_userId=7"},
        {R"({"type":"party"})", "/?source_type=notif&source_ref=party", "/?source_type=notif&source_ref=party"},
        {R"({"path":"/challenge/3","type":"chat"})", "/challenge/3", "/challenge/3"},
        // Outside input that does not fit counts as absent.
        {R"({"type":"x&y=1","fromUserId":42})", "", ""},
        {R"({"type":"chat","quavixId":"1/2"})", "/?source_type=notif&source_ref=chat", "/?source_type=notif&source_ref=chat"},
        {R"({"type":"chat","quavixId":4.5})", "/?source_type=notif&source_ref=chat", "/?source_type=notif&source_ref=chat"},
        {R"({"path":7})", "", ""},
        {R"({"type":["chat"]})", "", ""},
        {R"(["chat"])", "", ""},
        {R"({"fromUserId":42})", "", ""},
    };
    for (const auto& c : cases) {
        auto parsed = Json::parse(c.payload);
        ASSERT_TRUE(parsed.isRight()) << c.payload;
        const std::optional<std::string> appOpen = links->ingestPushNotifArgument(parsed.getRight());
        // Absent and empty read the same here, which lets the table write "" for none.
        EXPECT_EQ(appOpen.value_or(""), c.appOpen) << c.payload;
        // Taking the link also empties the slot, so one row can't leave its link for the next.
        EXPECT_EQ(links->consumePendingRemoteLink().value_or(""), c.remote) << c.payload;
    }
}

TEST_F(DeepLinkingControllerTest, OverlongLinksAndControlCharactersAreRefused) {
    // "/challenge/" has 11 characters, so filling up with the limit minus 11 gives a link of
    // exactly 2048. With minus 10 below it is 2049, the first length refused.
    links->setPath("/challenge/" + std::string(DeepLinkingController::MAX_LINK_LENGTH - 11, '1'));
    EXPECT_TRUE(links->consumePendingRemoteLink()) << "2048 characters are taken";
    for (const std::string& link : {"/challenge/" + std::string(DeepLinkingController::MAX_LINK_LENGTH - 10, '1'),
                                    std::string("/challenge/1\n2"), std::string("qx2://autoLogin/t\x01k")}) {
        const std::string& given = link;
        links->setPath(given);
        // Prints the length on failure, since the link itself is very long or holds control
        // characters.
        EXPECT_EQ(links->consumePendingRemoteLink(), std::nullopt) << given.size();
        EXPECT_EQ(links->pendingLocalLinkPath(), std::nullopt);
    }
    // The link with the control character would otherwise have been an autoLogin link that runs at
    // once, so the logins have to be checked too.
    EXPECT_TRUE(logins.empty());
}

TEST_F(DeepLinkingControllerTest, ARunningGameIsCancelledHomeWithoutAPopupBeforeTheLinkRuns) {
    test::FakeQuizController quiz;
    // Must be set before the link arrives, because the controller looks for a running game while
    // it handles the path.
    quiz.active = true;
    links->setPath("qx2://autoLogin/tok");
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.front(), "cancelQuizAndGoBackHome:-") << "before the link's own screen";
    EXPECT_EQ(logins, Calls{"tok|<none>"});
}

TEST_F(DeepLinkingControllerTest, TheControllerIsInstalledForServerCodeWhileItLives) {
    EXPECT_EQ(IDeepLinkingController::installed(), links.get());
    // Destroying the controller has to withdraw the installed pointer, or server code would go on
    // using a dead object.
    links.reset();
    EXPECT_EQ(IDeepLinkingController::installed(), nullptr);
}

}  // namespace
}  // namespace qx
