#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "settings/DeepLinkingController.h"
#include "support/FakeGameHost.h"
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
    for (const std::string& line : console) EXPECT_EQ(line.find("secret-tok"), std::string::npos) << line;
}

TEST_F(DeepLinkingControllerTest, WhileSignedInTheAutoLoginLinkWaitsAndNeverBecomesRemote) {
    signIn("42", "token-42");
    links->setPath("qx2://autoLogin/tok");
    EXPECT_TRUE(logins.empty());
    EXPECT_EQ(links->pendingLocalLinkPath(), "qx2://autoLogin/tok");
    links->setPath("qx2://autoLogin/tok");
    EXPECT_EQ(links->consumePendingRemoteLink(), std::nullopt);

    ProfileService::instance().onLogOut();
    links->tryConsumePendingLocalLink();
    EXPECT_EQ(logins, Calls{"tok|<none>"});
    EXPECT_EQ(links->pendingLocalLinkPath(), std::nullopt);
}

TEST_F(DeepLinkingControllerTest, OtherLinksWaitAsTheRemoteLinkWhichIsTakenOnce) {
    links->setPath("https://www.quavix.invalid/open/challenge/7");
    links->setPath("https://www.quavix.invalid/open/challenge/7");
    EXPECT_EQ(links->consumePendingRemoteLink(), "https://www.quavix.invalid/open/challenge/7");
    EXPECT_EQ(links->consumePendingRemoteLink(), std::nullopt);
    links->setPath(std::nullopt);
    EXPECT_EQ(links->consumePendingRemoteLink(), "");
}

TEST_F(DeepLinkingControllerTest, ALocalLinkThatMayRunWaitsForItsGate) {
    auto gate = std::make_shared<TriggerFuture>();
    links->setRunGate([gate](const DeepLink&) { return gate; });
    links->setPath("/autoLogin/tok");
    EXPECT_TRUE(logins.empty());
    EXPECT_EQ(links->pendingLocalLinkPath(), "/autoLogin/tok");
    gate->fail();
    EXPECT_EQ(logins, Calls{"tok|<none>"});
    EXPECT_EQ(links->pendingLocalLinkPath(), std::nullopt);
}

TEST_F(DeepLinkingControllerTest, TheControllerIsInstalledForServerCodeWhileItLives) {
    EXPECT_EQ(IDeepLinkingController::installed(), links.get());
    links.reset();
    EXPECT_EQ(IDeepLinkingController::installed(), nullptr);
}

}  // namespace
}  // namespace qx
