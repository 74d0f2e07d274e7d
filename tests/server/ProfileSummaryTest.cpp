/*
 * Feeds JSON objects to ProfileSummary and MyProfileSummary through update() and checks the
 * getters and the stored form that result. An update is partial, so most tests apply several
 * objects in a row to one summary and assert what the later ones changed and what they left.
 * toObject() gives the stored form, and two tests pass it back through update() to a second
 * summary. The last two tests also put a User into the SessionProxy, because an own summary can
 * take its token from the signed-in player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileSummary.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/CoreFixture.h"
#include "support/FakeGameHost.h"

namespace qx {
namespace {

// Takes the right side of the parse result without looking at it, so the texts passed in must be
// valid JSON.
Value parseProfileSummary(const char* json) { return Json::parse(json).getRight(); }

using ProfileSummaryTest = test::CoreFixture;

// Three cases are told apart here: a key with a value sets the field, a key with null clears it,
// and a missing key leaves it alone. Code that treats null like a missing key would break the
// firstName and userId checks.
TEST_F(ProfileSummaryTest, PresentKeysReplaceEvenWithNullAndAbsentKeysLeaveTheField) {
    ProfileSummary summary;
    // The id arrives as the number 42 and is read back as the text "42".
    summary.update(parseProfileSummary(R"({"userId":42,"firstName":"Ann","lastName":"Lee","location":"Oslo","username":"ann"})"));
    EXPECT_EQ(summary.id(), "42");
    summary.update(parseProfileSummary(R"({"firstName":null,"description":"hi"})"));
    EXPECT_FALSE(summary.firstName());
    EXPECT_EQ(summary.lastName(), "Lee");
    EXPECT_EQ(summary.location(), "Oslo");
    EXPECT_EQ(summary.description(), "hi");
    summary.update(parseProfileSummary(R"({"userId":null})"));
    EXPECT_FALSE(summary.id());
}

TEST_F(ProfileSummaryTest, TheDisplayedBadgeIsReplacedOnlyByACompleteOne) {
    ProfileSummary summary;
    // The genre of "rap-rnb" is "rnb", the part after the hyphen, while an id without a hyphen,
    // such as "rock" below, is the genre as it stands. The data has no count of times earned, and
    // the badge then reports 1.
    summary.update(parseProfileSummary(R"({"displayBadge":{"badgeId":"rap-rnb","badgeLevel":2}})"));
    ASSERT_TRUE(summary.displayBadge());
    const PartyBadgePtr first = summary.displayBadge();
    EXPECT_EQ(first->genreId(), "rnb");
    EXPECT_EQ(first->badgeLevel(), 2);
    EXPECT_EQ(first->timesEarned(), 1);
    // A badge needs both an id and a level above zero. These four lack one or the other, or are
    // null, and unlike a null firstName a null badge clears nothing.
    for (const char* incomplete : {R"({"displayBadge":{"badgeId":"rock","badgeLevel":0}})",
                                   R"({"displayBadge":{"badgeLevel":3}})", R"({"displayBadge":{"badgeId":"","badgeLevel":3}})",
                                   R"({"displayBadge":null})"}) {
        SCOPED_TRACE(incomplete);
        summary.update(parseProfileSummary(incomplete));
        // Pointers are compared, so this asks for the very same badge object and not for an equal
        // one.
        EXPECT_EQ(summary.displayBadge(), first);
    }
    summary.update(parseProfileSummary(R"({"displayBadge":{"badgeId":"rock","badgeLevel":1}})"));
    EXPECT_EQ(summary.displayBadge()->genreId(), "rock");
}

TEST_F(ProfileSummaryTest, TheVipRecordIsMadeOnceAndUpdatedInPlace) {
    ProfileSummary summary;
    EXPECT_FALSE(summary.vipActive());
    summary.update(parseProfileSummary(R"({"vip":{"isActive":true,"endDate":1700000000}})"));
    // Keeps the pointer from the first update, so the checks at the end can tell a record changed
    // in place from a new one. Whoever holds this pointer sees later updates too.
    const VipDataPtr vip = summary.vip();
    ASSERT_TRUE(vip);
    EXPECT_TRUE(summary.vipActive());
    // The second object has no endDate, so the date from the first stays while isActive turns
    // false. The null after it neither drops the record nor resets it.
    summary.update(parseProfileSummary(R"({"vip":{"isActive":false}})"));
    summary.update(parseProfileSummary(R"({"vip":null})"));
    EXPECT_EQ(summary.vip(), vip);
    EXPECT_FALSE(summary.vipActive());
    // The end date comes back as the number that was sent, unlike the install date further down,
    // which is multiplied by 1000.
    EXPECT_EQ(vip->endTimestamp(), 1700000000.0);
}

TEST_F(ProfileSummaryTest, DerivedNames) {
    // The short name is the first of first name, last name and username that has text, and "?"
    // when none has. The display name joins first and last name, and the anonymous name cuts the
    // last one to its initial: "Ann" and "Lee" give "Ann", "Ann Lee" and "Ann L.". With just one
    // of the two names there is nothing to shorten, so "Lee" stays whole. "Ørsted" must give "Ø.":
    // that letter takes two bytes in UTF-8, so cutting after one byte would leave broken text.
    const struct {
        const char* data;
        const char* shortName;
        const char* displayName;
        const char* anonName;
    } cases[] = {
        {R"({"firstName":"Ann","lastName":"Lee","username":"ann"})", "Ann", "Ann Lee", "Ann L."},
        {R"({"firstName":"Ann","username":"ann"})", "Ann", "Ann", "Ann"},
        {R"({"firstName":"","lastName":"Lee"})", "Lee", "Lee", "Lee"},
        {R"({"firstName":"","username":"ann"})", "ann", "ann", "ann"},
        {R"({"username":""})", "?", "?", "?"},
        {R"({"firstName":"Zoé","lastName":"Ørsted"})", "Zoé", "Zoé Ørsted", "Zoé Ø."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // A new summary per case, since a key missing from one case would otherwise keep the value
        // of the case before.
        ProfileSummary summary;
        summary.update(parseProfileSummary(c.data));
        EXPECT_EQ(summary.shortName(), c.shortName);
        EXPECT_EQ(summary.displayName(), c.displayName);
        EXPECT_EQ(summary.anonName(), c.anonName);
    }
}

TEST_F(ProfileSummaryTest, EmptyTextsAreLeftOutOfTheStoredForm) {
    ProfileSummary summary;
    summary.update(parseProfileSummary(R"({"firstName":"","username":"ann","gender":null})"));
    EXPECT_EQ(Json::stringify(summary.toObject()), R"({"username":"ann"})");
}

TEST_F(ProfileSummaryTest, AnOwnSummaryWithEveryFieldSurvivesItsStoredForm) {
    MyProfileSummary original;
    // Sets the optional fields as well, because a field left unset could get lost on the way to
    // the stored form and back without any check noticing.
    original.update(parseProfileSummary(R"({"birthdate":"1990-01-02","description":"d","facebookId":"fb1","firstName":"Ann",
        "lastName":"Lee","gender":"f","location":"Oslo","locale":"nb","pictureUrl":"http://p/1.png",
        "vip":{"canUseTrial":true,"endDate":1700000000,"isActive":true,"subscription":{"nextBillDate":1700001000,"state":"active"}},
        "userId":"u1","username":"ann","displayBadge":{"badgeId":"rock","badgeLevel":3},
        "canEditUsername":true,"disabledNotifCategories":["chat","party"],"emails":["a@x.io","b@x.io"],
        "installDate":1600000000,"isNewAppUser":true,"privacySettings":{"showLocation":true},"authToken":"tok"})"));
    const std::string stored = Json::stringify(original.toObject());
    MyProfileSummary copy;
    copy.update(Json::parse(stored).getRight());
    // Comparing the texts also covers the order of the keys and the form of the numbers, not just
    // the values.
    EXPECT_EQ(Json::stringify(copy.toObject()), stored);
    EXPECT_TRUE(copy.canEditUsername());
    EXPECT_EQ(copy.username(), "ann");
    EXPECT_EQ(copy.birthdate(), "1990-01-02");
    EXPECT_EQ(copy.locale(), "nb");
    // 1600000000 in the data is held as 1600000000000. The stored form has to go back to the
    // smaller number, or reading it again would multiply by 1000 twice.
    EXPECT_EQ(copy.installDate(), 1600000000000.0);
    EXPECT_EQ(copy.emails(), (std::vector<std::string>{"a@x.io", "b@x.io"}));
    EXPECT_EQ(copy.displayBadge()->badgeLevel(), 3);
    EXPECT_EQ(copy.vip()->subscription()->state(), "active");
    EXPECT_TRUE(copy.privacySettings().get("showLocation").toBool());
    EXPECT_EQ(copy.authToken(), "tok");
}

TEST_F(ProfileSummaryTest, AnEmptyOwnSummaryStoresItsDefaultsAndTheEpoch) {
    MyProfileSummary empty;
    // Flags, lists, settings and install date are written even when nothing was ever set, whereas
    // unset texts such as the username are left out.
    EXPECT_EQ(Json::stringify(empty.toObject()),
              R"({"canEditUsername":false,"isNewAppUser":false,"emails":[],"disabledNotifCategories":[],)"
              R"("privacySettings":{},"installDate":0})");
    MyProfileSummary copy;
    copy.update(empty.toObject());
    EXPECT_EQ(copy.installDate(), 0.0);
    // A zero install date leaves the one held; null categories are none and stay out.
    copy.update(parseProfileSummary(R"({"installDate":5,"disabledNotifCategories":null,"privacySettings":null})"));
    copy.update(parseProfileSummary(R"({"installDate":0})"));
    // The 5 from the update before was held as 5 * 1000 = 5000.
    EXPECT_EQ(copy.installDate(), 5000.0);
    EXPECT_FALSE(copy.disabledNotifCategories());
    // Null settings turn into an empty object, so callers can look up a key without testing for
    // null first.
    EXPECT_EQ(Json::stringify(copy.privacySettings()), "{}");
    EXPECT_FALSE(copy.toObject().has("disabledNotifCategories"));
}

TEST_F(ProfileSummaryTest, EmailsThatAreNoListBecomeEmptyAndNeedValidationWithoutASocialId) {
    // A bare string is not wrapped into a list of one: it empties the list just as null does, and
    // the old address is gone in both cases.
    for (const char* emails : {R"({"emails":"a@x.io"})", R"({"emails":null})"}) {
        SCOPED_TRACE(emails);
        MyProfileSummary summary;
        summary.update(parseProfileSummary(R"({"emails":["old@x.io"]})"));
        summary.update(parseProfileSummary(emails));
        EXPECT_TRUE(summary.emails().empty());
        EXPECT_TRUE(summary.needsEmailValidation());
        // Giving a facebookId ends the need for validation although the list of addresses is still
        // empty.
        summary.update(parseProfileSummary(R"({"facebookId":""})"));
        EXPECT_FALSE(summary.needsEmailValidation());
    }
    MyProfileSummary withEmail;
    withEmail.update(parseProfileSummary(R"({"emails":["a@x.io"]})"));
    EXPECT_FALSE(withEmail.needsEmailValidation());
}

TEST_F(ProfileSummaryTest, AddEmailPutsTheAddressFirstAndOnce) {
    MyProfileSummary summary;
    summary.update(parseProfileSummary(R"({"emails":["a@x.io","b@x.io"]})"));
    summary.addEmail("b@x.io");
    EXPECT_EQ(summary.emails(), (std::vector<std::string>{"b@x.io", "a@x.io"}));
    summary.addEmail("c@x.io");
    EXPECT_EQ(summary.emails(), (std::vector<std::string>{"c@x.io", "b@x.io", "a@x.io"}));
}

TEST_F(ProfileSummaryTest, WithoutATokenTheSummaryTakesThePlayersUntilTheDataBringsOne) {
    // The fake host stands in for the game object, without which the player's token is not used,
    // as the next test shows.
    test::FakeGameHost host;
    auto user = std::make_shared<User>();
    user->updateWithObject(parseProfileSummary(R"({"id":"u1","token":"user-token"})"));
    SessionProxy::create()->setUser(user);

    MyProfileSummary summary;
    summary.update(parseProfileSummary(R"({"userId":"u1"})"));
    EXPECT_EQ(summary.authToken(), "user-token");
    summary.update(parseProfileSummary(R"({"authToken":"server-token"})"));
    EXPECT_EQ(summary.authToken(), "server-token");
    // Data without a token must not bring the player's token back once the server has sent one.
    summary.update(parseProfileSummary(R"({"username":"ann"})"));
    EXPECT_EQ(summary.authToken(), "server-token");
}

// The player and the data are the same as in the test above, and just the game host is left out,
// so the difference in the token comes from the host alone.
TEST_F(ProfileSummaryTest, WithoutAGameObjectThereIsNoTokenFallback) {
    auto user = std::make_shared<User>();
    user->updateWithObject(parseProfileSummary(R"({"id":"u1","token":"user-token"})"));
    SessionProxy::create()->setUser(user);
    MyProfileSummary summary;
    summary.update(parseProfileSummary(R"({"userId":"u1"})"));
    EXPECT_FALSE(summary.authToken());
}

}  // namespace
}  // namespace qx
