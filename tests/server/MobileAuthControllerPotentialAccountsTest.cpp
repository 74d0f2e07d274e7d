/*
 * Checks how the accounts known on a device are put together from the credentials in shared
 * storage and the server's reply to the device init request. getPotentialAccounts() reads the
 * stored text, posts what it could read along with the device's ids, and completes with the
 * accounts when the reply arrives. Both sources feed the same models in the SDK's store, keyed by
 * user id, so an account seen twice is updated and not doubled. The tests also watch the logs,
 * since a stored token must not show up there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sdk/Store.h"
#include "core/value/Json.h"
#include "server/MobileAuthController.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

using Ids = std::vector<std::string>;

// The accounts known on the device, read signed out.
class MobileAuthControllerPotentialAccountsTest : public test::SessionFixture {
protected:
    MobileAuthControllerPotentialAccountsTest() { ProfileService::instance().onLogOut(); }

    static MobileAuthController& auth() { return MobileAuthController::instance(); }

    // Searches from the newest request back, as a test may post several. The pointer leads into
    // http.sent, so it is good only until that list is cleared.
    const HttpRequest* deviceInit() const {
        for (auto it = http.sent.rbegin(); it != http.sent.rend(); ++it)
            if (endsWith((*it)->request.url, "api/v3/device/init")) return &(*it)->request;
        return nullptr;
    }
    // Gives nullopt both for a missing field and for a missing request, so a test that expects a
    // field to be absent first has to make sure that the request exists.
    std::optional<std::string> sent(const std::string& name) const {
        const HttpRequest* request = deviceInit();
        return request ? test::FakeHttpTransport::field(*request, name) : std::nullopt;
    }
    static Ids idsOf(const Value& list) {
        Ids ids;
        for (std::size_t i = 0; i < list.size(); ++i) ids.push_back(list[i].as<VonoPotentialAccount>()->id());
        return ids;
    }
    std::string everythingLogged() const {
        std::string all;
        for (const std::string& line : console) all += line + "\n";
        for (const auto& entry : clientLogs.entries) all += entry.message + "\n";
        return all;
    }
};

TEST_F(MobileAuthControllerPotentialAccountsTest, TheSharedCredentialsAndTheDeviceInitReplyBecomeSortedAccounts) {
    const struct {
        const char* text;
    } cases[] = {
        {R"({"userId":"9","authToken":"tok-9","facebookId":"fb9","lastConnectionTime":100})"
         "v3"},
        // Without the suffix the text is parsed whole.
        {R"({"userId":"9","authToken":"tok-9","facebookId":"fb9","lastConnectionTime":100})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Empties the store between the rows. Otherwise the second row would find account "9" left
        // by the first, already with a username.
        Vono::store().purgeStore(vono_sdk);
        fakes.sharedData->stored = c.text;
        FuturePtr accounts = auth().getPotentialAccounts();
        EXPECT_EQ(sent("authToken"), "tok-9");
        EXPECT_EQ(sent("userId"), "9");
        ASSERT_TRUE(sent("deviceIds"));
        // The account from the credentials is in the store before the server has answered.
        VonoPotentialAccountPtr fromCredentials = Vono::store().getModel<VonoPotentialAccount>("9");
        ASSERT_TRUE(fromCredentials);
        // The Facebook id in the credentials is not taken over, while the token is enough for an
        // SSO login.
        EXPECT_EQ(fromCredentials->facebookId(), "");
        EXPECT_TRUE(fromCredentials->canLoginWithSSO());

        ASSERT_TRUE(respond("api/v3/device/init",
                            Value::object({{"location", Value::list({"FR", "IDF", "Paris"})},
                                           {"accounts", Value::list({Value::object({{"userId", "3"}, {"lastConnectionTime", 50}}),
                                                                     Value::object({{"userId", "9"}, {"username", "nine"}}),
                                                                     Value::object({{"username", "no id"}}),
                                                                     Value::object({{"userId", "4"}, {"lastConnectionTime", 200}})})}})));
        ASSERT_TRUE(accounts->isSuccess());
        // The latest connection comes first: 200 for "4", 100 for "9" and 50 for "3". The reply
        // gives no time for "9", so its 100 comes from the credentials. The entry without a user
        // id is left out.
        EXPECT_EQ(idsOf(accounts->result()->getRight()), (Ids{"4", "9", "3"}));
        // The reply updated the very model that the credentials had created, so a pointer taken
        // earlier sees the new name.
        EXPECT_EQ(fromCredentials->username(), "nine");
        EXPECT_EQ(consent.locationData.back().get("location")[0].toText(), "FR");
        EXPECT_TRUE(MobileAuthController::deviceInitComplete()->isSuccess());
    }
    EXPECT_EQ(everythingLogged().find("tok-9"), std::string::npos);
}

TEST_F(MobileAuthControllerPotentialAccountsTest, AnUnboundTokenIsSentWithoutItsUserId) {
    fakes.sharedData->stored = R"({"userId":"9","authToken":"abc|Quavix|def"}v3)";
    auth().getPotentialAccounts();
    EXPECT_EQ(sent("authToken"), "abc|Quavix|def");
    // This holds when the field is absent too, since nullopt is unequal to any text.
    EXPECT_NE(sent("userId"), "9");
}

TEST_F(MobileAuthControllerPotentialAccountsTest, UnreadableOrMissingCredentialsStillPostTheDeviceInit) {
    // The first text lacks its closing brace and the second is an array, not an object; both are
    // logged. The two short texts count as no credentials and are passed over silently. The last
    // is well formed, but the storage is reported as unsupported, so it is not used.
    const struct {
        const char* text;
        bool supported;
        bool logged;
    } cases[] = {
        {R"({"userId":"9","authToken":"secret-tok" v3)", true, true},
        {R"(["secret-tok"]v3)", true, true},
        {"x", true, false},
        {"", true, false},
        {R"({"userId":"9","authToken":"secret-tok"}v3)", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        console.clear();
        clientLogs.entries.clear();
        // Without this, deviceInit() could find the request of an earlier row.
        http.sent.clear();
        fakes.sharedData->stored = c.text;
        fakes.sharedData->supported = c.supported;
        auth().getPotentialAccounts();
        ASSERT_TRUE(deviceInit());
        EXPECT_EQ(sent("authToken"), std::nullopt);
        EXPECT_EQ(everythingLogged().find("credentials") != std::string::npos, c.logged);
        // The log may say that the credentials were unreadable, but it must not quote them.
        EXPECT_EQ(everythingLogged().find("secret-tok"), std::string::npos);
        EXPECT_TRUE(auth().getCachedPotentialAccounts().empty());
    }
}

TEST_F(MobileAuthControllerPotentialAccountsTest, TheDeviceInitFutureCompletesOnceAtTheFirstSuccess) {
    int completions = 0;
    // Registered before any request, so that each completion would be counted.
    MobileAuthController::deviceInitComplete()->onSuccess([&] { ++completions; });
    FuturePtr failed = auth().getPotentialAccounts();
    ASSERT_TRUE(respond("api/v3/device/init", Value::object({{"error", "SERVER_ERROR"}})));
    EXPECT_TRUE(failed->isFailure());
    // A failed request leaves the shared future open, so a later attempt can still complete it.
    EXPECT_FALSE(MobileAuthController::deviceInitComplete()->isComplete());

    // Two successes in a row: the second finds the future complete and must not run the handler
    // again.
    for (int i = 0; i < 2; ++i) {
        auth().getPotentialAccounts();
        ASSERT_TRUE(respond("api/v3/device/init", Value::object({{"accounts", Value::list()}})));
    }
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(MobileAuthController::deviceInitComplete()->isSuccess());
}

TEST_F(MobileAuthControllerPotentialAccountsTest, ProcessingAnAccountUpdatesItsModelAndMergesItsLoginMethods) {
    // Without a user id there is nothing to file the account under, so no model is made.
    EXPECT_EQ(auth().processPotentialAccountData(vono_sdk, Value::object({{"username", "x"}})), nullptr);
    VonoPotentialAccountPtr first = auth().processPotentialAccountData(
        vono_sdk, Value::object({{"userId", 5}, {"email", "e@b.fr"}, {"loginMethods", Value::list({"Facebook", "SSO"})}}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id(), "5");
    // The id was the number 5 before and is the text "5" now. Both lead to the same model.
    VonoPotentialAccountPtr again = auth().processPotentialAccountData(
        vono_sdk, Value::object({{"userId", "5"}, {"loginMethods", Value::list({"SSO", "Password"})}}));
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->email(), "e@b.fr");
    // The later list decides: "Facebook" is missing from it and is gone, and "SSO" is not doubled.
    // The address, which the second call does not mention, is kept.
    EXPECT_EQ(first->loginMethods(), (std::vector<std::string>{"SSO", "Password"}));
    EXPECT_EQ(auth().getCachedPotentialAccounts().size(), 1u);
}

}  // namespace
}  // namespace qx
