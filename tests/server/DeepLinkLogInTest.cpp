/*
 * Drives auto-login deep links through match, load and execute, and compares what comes out with
 * exact lists: log-ins dispatched on a signal, screens asked of a fake host and calls on a fake
 * special-event controller. Because whole lists are compared, an extra effect fails a test just as
 * a missing one does. A plain base link and a small subclass with capture groups show by contrast
 * how matching, the signed-in condition and argument parsing differ between link kinds.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "server/DeepLink.h"
#include "server/DeepLinkLogIn.h"
#include "support/FakeGameHost.h"
#include "support/FakeSpecialEventScreenController.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using Calls = std::vector<std::string>;

class DeepLinkLogInTest : public test::ServerFixture {
protected:
    DeepLinkLogInTest() {
        DeepLinkLogIn::LOG_IN_DISPATCHED().add([this](const std::string& token, const std::optional<std::string>& userId) {
            logins.push_back(token + "|" + userId.value_or("<none>"));
        });
    }

    // Loads and runs an auto-login link.
    void run(const std::string& path) {
        DeepLinkLogIn link;
        // A failed ASSERT_TRUE leaves only this helper; the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(link.match(path)) << path;
        link.load(path, "qx2:/" + path);
        link.execute();
    }

    Calls logins;
    test::FakeGameHost host;
    test::FakeSpecialEventScreenController events;
};

TEST_F(DeepLinkLogInTest, MatchingIgnoresCaseAndTheBaseTakesNoPath) {
    DeepLinkLogIn login;
    EXPECT_TRUE(login.match("/AUTOLOGIN/tok"));
    EXPECT_TRUE(login.match("/autoLogin/"));
    EXPECT_FALSE(login.match("/challenge/autoLogin/tok"));
    EXPECT_FALSE(login.match("/autoLoginx"));

    DeepLink base;
    for (const char* path : {"", "a", "/autoLogin/tok", "$a", "/challenge/7"}) EXPECT_FALSE(base.match(path)) << path;
}

TEST_F(DeepLinkLogInTest, EachFormOfTheLinkLogsInOrOnlyClearsTheNoticeMark) {
    // A null login marks a path that matches but dispatches nothing, such as 42_a_b/ with its
    // second underscore. Escapes are decoded before the id is split off, so 42%5Ftok/ gives id 42
    // and token tok. A literal plus stays a plus, and malformed escapes such as %zz or a lone %
    // are kept as text.
    const struct {
        const char* path;
        const char* login;
    } cases[] = {
        {"/autoLogin/tok", "tok|<none>"},
        {"/autoLogin/42_tok/", "tok|42"},
        {"/autoLogin/42_tok/more", "tok|42"},
        {"/autoLogin/42_a_b/", nullptr},
        {"/autoLogin/42tok/", nullptr},
        {"/autoLogin/42_tok/a/b", nullptr},
        {"/autoLogin/a%2Bb+c", "a+b+c"
                               "|<none>"},
        {"/autoLogin/%u00e9t%41%zz%", "\xC3\xA9tA%zz%|<none>"},
        {"/autoLogin/42%5Ftok/", "tok|42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        logins.clear();
        events.calls.clear();
        run(c.path);
        EXPECT_EQ(logins, c.login ? Calls{c.login} : Calls{});
        EXPECT_EQ(events.calls, Calls{"SpecialEventScreenController.setQx2OfferShown:false"});
    }
}

TEST_F(DeepLinkLogInTest, TheTokenOnlyFormShowsTheLoadingScreenKeepingThePreviousOne) {
    run("/autoLogin/tok");
    EXPECT_EQ(host.calls, Calls{"showScreen:ExistingUserLoadingScreen/keepHistory"});
    host.calls.clear();
    run("/autoLogin/42_tok/");
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(DeepLinkLogInTest, TheAutoLoginRunsOnlyWhileSignedOutAndOtherLinksOnlyWhileSignedIn) {
    DeepLinkLogIn login;
    DeepLink base;
    EXPECT_TRUE(login.canExecuteNow());
    EXPECT_FALSE(base.canExecuteNow());
    signIn("42", "token-42");
    EXPECT_FALSE(login.canExecuteNow());
    EXPECT_TRUE(base.canExecuteNow());
}

// A link kind with capture groups.
class ChallengeLink : public DeepLink {
public:
    ChallengeLink() : DeepLink("^/challenge/(\\w+)/(\\w+)") {}
};

TEST_F(DeepLinkLogInTest, LoadingKeepsTheCaptureGroupsAndTheFullLinksQuery) {
    ChallengeLink link;
    // The groups come from the first argument and the query from the second: the fragment is cut
    // off, %41b becomes Ab, and flag without an equals sign maps to an empty value.
    link.load("/challenge/7/abc", "https://host/open/challenge/7/abc?src=mail&x=%41b&flag#frag");
    EXPECT_EQ(link.arguments(), (Calls{"7", "abc"}));
    const std::map<std::string, std::string> query{{"src", "mail"}, {"x", "Ab"}, {"flag", ""}};
    EXPECT_EQ(link.queryMap(), query);

    DeepLinkLogIn login;
    login.load("/autoLogin/tok", "qx2://autoLogin/tok?a=1");
    // Here the arguments are the path split at its slashes, so the leading slash yields an empty
    // first element.
    EXPECT_EQ(login.arguments(), (Calls{"", "autoLogin", "tok"}));
    EXPECT_TRUE(login.queryMap().empty());
}

}  // namespace
}  // namespace qx
