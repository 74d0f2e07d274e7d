/*
 * Follows an e-mail address through an account: linked, waiting, confirmed by the code in its
 * link, made primary, removed. Calls go through the signed-up player's session, except the
 * confirming ones, since a mail's link may be opened anywhere. The codes are read from the
 * server's state, and the refusals are checked against the saved state file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

// The player's addresses: linked ones wait for validation until the link of their mail is
// followed, then count as verified; the primary one can change and any one can go.
class EmailEndpointsTest : public SignedUpServerTest {
protected:
    // The profile lists verified addresses only, the primary one first, so this shows both
    // confirmation and order.
    Json emails() { return post("api/v3/profile/" + userId + "/get", {})["emails"]; }
    // Waiting addresses are stored under their lower-case form, so the address has to be given
    // that way.
    std::string codeOf(const std::string& address) const {
        return server->state()["accounts"][userId]["pendingEmails"][address].value("code", "");
    }
    // Links the address and follows its mail's link.
    void verify(const std::string& address) {
        // A failed ASSERT leaves only this helper, which must return void for it; the calling test
        // carries on.
        ASSERT_FALSE(post("api/v3/account/pairing/add", {{"email", address}}).contains("error")) << last.body;
        const Json mail = post("api/v3/account/email/verify", {{"email", address}, {"mailType", "verify"}});
        ASSERT_TRUE(mail.contains("link")) << last.body;
        // The code is read after the mail was asked for, so it is the one current at that moment.
        ASSERT_FALSE(post("api/v3/account/email/confirm", {{"code", codeOf(address)}}, false).contains("error")) << last.body;
    }
};

TEST_F(EmailEndpointsTest, ALinkedAddressWaitsUntilItsLinkIsFollowed) {
    // The clock takes milliseconds, so this is second 1000, and the seven-day deadline below is
    // 1000 + 604800 = 605800.
    clock.set(1000 * 1000.0);
    // The capitals are deliberate: the reminder's key and content must come back in lower case.
    const Json linked = post("api/v3/account/pairing/add", {{"email", "Second@Example.com"}});
    ASSERT_FALSE(linked.contains("error")) << last.body;
    const Json reminder = linked["pendingReminders"]["email-second@example.com"];
    EXPECT_EQ(reminder["content"], "second@example.com");
    EXPECT_EQ(reminder["type"], "email");
    EXPECT_EQ(reminder["deadline"], 1000 + 7 * 86400);
    EXPECT_EQ(emails(), Json::array({"ann@example.com"})) << "not verified yet";
    // The waiting address comes with every player data and with the pending list.
    EXPECT_EQ(post("api/v3/me/refresh", {})["pendingReminders"].size(), 1u);
    EXPECT_TRUE(post("api/v3/account/email/pending", {}).contains("email-second@example.com")) << last.body;

    const Json mail = post("api/v3/account/email/verify", {{"email", "second@example.com"}, {"mailType", "verify"}});
    EXPECT_EQ(mail["link"], server->rootUrl() + "api/v3/account/email/confirm?code=" + codeOf("second@example.com"));
    EXPECT_TRUE(post("api/v3/account/email/confirm", {{"code", "wrong"}}, false).contains("error"));
    const Json confirmed = post("api/v3/account/email/confirm", {{"code", codeOf("second@example.com")}}, false);
    EXPECT_EQ(confirmed["email"], "second@example.com") << last.body;
    EXPECT_EQ(emails(), Json::array({"ann@example.com", "second@example.com"}));
    EXPECT_TRUE(post("api/v3/me/refresh", {})["pendingReminders"].empty());
    EXPECT_TRUE(post("api/v3/account/email/confirm", {{"code", "x"}}, false).contains("error")) << "a link works once";
}

TEST_F(EmailEndpointsTest, TheSecondAddressBecomesPrimaryAndTheOldOneCanGo) {
    verify("second@example.com");
    // Changing the primary address reorders the list and drops nothing: the old one moves to
    // second place.
    ASSERT_EQ(post("api/v3/account/update", {{"primaryEmail", "second@example.com"}})["success"], true) << last.body;
    EXPECT_EQ(emails(), Json::array({"second@example.com", "ann@example.com"}));
    const Json gone = post("api/v3/account/pairing/delete", {{"email", "ann@example.com"}});
    EXPECT_EQ(gone["user"]["emails"], Json::array({"second@example.com"})) << last.body;
    EXPECT_TRUE(gone["pendingReminders"].empty());
    // The sign-in follows the primary address.
    EXPECT_FALSE(post("api/v3/account/token", {{"email", "second@example.com"}, {"passwordHash", HASH}}, false).contains("error"))
        << last.body;
    EXPECT_EQ(player()["email"], "second@example.com");
}

TEST_F(EmailEndpointsTest, RefusedAddressChangesChangeNothing) {
    // Bob's account exists only to own an address that Ann then may neither link nor make primary.
    post("api/v3/account/create", {{"email", "bob@example.com"}}, false);
    verify("second@example.com");
    // Ann now has two verified addresses and one waiting. The waiting one counts towards the
    // limit, which is why a fourth is refused below.
    post("api/v3/account/pairing/add", {{"email", "third@example.com"}});
    // Taken after the setup and compared after every case, so a refusal that writes anything fails
    // at its own case.
    const std::string before = stateFile();
    struct Case {
        std::string path;
        Fields fields;
        std::string error;
    };
    // As a primary address, one still waiting is INVALID_EMAIL while another account's is
    // EMAIL_TAKEN; linking that same address gives LINKED_TO_ANOTHER_ACCOUNT instead.
    const std::vector<Case> cases = {
        {"api/v3/account/pairing/add", {{"email", "ann@example.com"}}, "ALREADY_LINKED"},
        {"api/v3/account/pairing/add", {{"email", "bob@example.com"}}, "LINKED_TO_ANOTHER_ACCOUNT"},
        {"api/v3/account/pairing/add", {{"email", "fourth@example.com"}}, "TOO_MANY_EMAILS"},
        {"api/v3/account/pairing/add", {{"email", "not an address"}}, "INVALID_EMAIL"},
        {"api/v3/account/update", {{"primaryEmail", "third@example.com"}}, "INVALID_EMAIL"},
        {"api/v3/account/update", {{"primaryEmail", "bob@example.com"}}, "EMAIL_TAKEN"},
        {"api/v3/account/email/verify", {{"email", "nobody@example.com"}}, "INVALID_EMAIL"},
    };
    for (const auto& c : cases) {
        // Each case's first field is its address, which the trace uses to name it, so no case may
        // have an empty field list.
        SCOPED_TRACE(c.path + " " + c.fields[0].second);
        EXPECT_EQ(post(c.path, c.fields)["error"], c.error) << last.body;
        EXPECT_EQ(stateFile(), before);
    }
    // Linking the waiting address again gives it a new deadline and code.
    const std::string code = codeOf("third@example.com");
    // This passes although the account is full, because the address already has its place. The old
    // code is read beforehand, as this call replaces it.
    EXPECT_FALSE(post("api/v3/account/pairing/add", {{"email", "third@example.com"}}).contains("error")) << last.body;
    EXPECT_NE(codeOf("third@example.com"), code);
}

}  // namespace
}  // namespace qx::localserver::test
