#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pvp/PvPController.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

// The opponent search over the scripted transport; the host records the loading screen and the
// popups, the quiz controller the challenges started.
class PvPControllerTest : public test::SessionFixture {
protected:
    PvPControllerTest() { host.calls.clear(); }

    // The single open request as "path login|email", or "none".
    std::string lookup() const {
        std::vector<std::string> open;
        for (const auto& c : http.sent)
            if (c->isOpen()) {
                const std::string path = c->request.url.substr(c->request.url.find("api/"));
                if (auto login = test::FakeHttpTransport::field(c->request, "login")) open.push_back(path + " " + *login);
                if (auto email = test::FakeHttpTransport::field(c->request, "email")) open.push_back(path + " " + *email);
            }
        return open.size() == 1 ? open.front() : open.empty() ? "none" : "several";
    }

    PvPController pvpController;
};

TEST_F(PvPControllerTest, ATextWithAnAtSignAndAFullStopIsAnAddressAnyOtherAUsername) {
    struct Case {
        std::string text;
        std::string lookup;
    };
    const std::vector<Case> cases = {
        {"ann@x.io", "api/v3/pvp/match/email/check ann@x.io"},
        {" a.b@c ", "api/v3/pvp/match/email/check  a.b@c "},
        {"a@b", "api/v3/pvp/match/login/check a@b"},
        {"ann.b", "api/v3/pvp/match/login/check ann.b"},
        {"", "api/v3/pvp/match/login/check "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        http.sent.clear();
        host.calls.clear();
        pvpController.validateOpponentEmailOrUsername(c.text);
        EXPECT_EQ(lookup(), c.lookup);
        EXPECT_EQ(host.calls, (std::vector<std::string>{"loadingScreen"}));
    }
}

TEST_F(PvPControllerTest, AFoundPlayerIsChallengedAndAnUnknownOneReported) {
    pvpController.validateOpponentEmailOrUsername("bob");
    ASSERT_TRUE(respond("api/v3/pvp/match/login/check", Value::object({{"newLogin", false}})));
    pvpController.validateOpponentEmailOrUsername("bob@x.io");
    ASSERT_TRUE(respond("api/v3/pvp/match/email/check", Value::object({{"newEmail", false}})));
    EXPECT_EQ(logged("QuizController.playChallengeWith"),
              (std::vector<std::string>{"QuizController.playChallengeWithUserName:bob",
                                        "QuizController.playChallengeWithEmail:bob@x.io"}));

    host.calls.clear();
    pvpController.validateOpponentEmailOrUsername("zed");
    ASSERT_TRUE(respond("api/v3/pvp/match/login/check", Value::object({{"newLogin", true}})));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"loadingScreen", "removeLoadingScreen",
                                                    "oneButtonPopup:PLAYER_NOT_FOUND_POPUP_TITLE/"
                                                    "USERNAME_NOT_FOUND_POPUP_BODY/OK_BTN"}));
    host.closePopup();
    EXPECT_EQ(host.calls.back(), "previousScreen");

    host.calls.clear();
    pvpController.validateOpponentEmailOrUsername("zed@x.io");
    ASSERT_TRUE(respond("api/v3/pvp/match/email/check", Value::object({{"newEmail", true}})));
    EXPECT_EQ(host.calls.back(), "twoButtonPopup:PLAYER_NOT_FOUND_POPUP_TITLE/EMAIL_NOT_FOUND_POPUP_BODY///email");
    host.confirmPopup();
    EXPECT_EQ(host.calls.back(), "previousScreen");

    host.calls.clear();
    pvpController.validateOpponentEmailOrUsername("err");
    ASSERT_TRUE(respond("api/v3/pvp/match/login/check", Value::object({{"error", "BAD"}})));
    EXPECT_EQ(host.calls.back(), "errorPopup:SERVER_ERROR_POPUP_TITLE/TRY_AGAIN_LATER_ERROR_POPUP_BODY");
}

}  // namespace
}  // namespace qx
