/*
 * Checks how a device's country decides which privacy consents are still owed, and how the manager
 * behaves while that country is unknown. The country arrives either as a reply to the location
 * request or by a direct call to the manager, and the tests then read the EU and USA answers or
 * the consent state. Requests and their results travel through the session's loop, so it has to be
 * flushed before a count or a future is read. Accepted consents live in device storage, which lets
 * them outlast one manager instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/util/TimeUtil.h"
#include "server/IDeviceConsentManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "settings/DeviceConsentManager.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

constexpr const char* LOCATION = "api/v3/device/location";

// The manager over the session's fakes; nobody's player record exists unless a test makes one.
class DeviceConsentManagerTest : public test::SessionFixture {
protected:
    DeviceConsentManager& manager() { return DeviceConsentManager::instance(); }
    // The first flush lets a queued request go out, since respond needs one to answer; the second
    // runs what the reply sets off. A failed ASSERT leaves only this helper, so the calling test
    // carries on.
    void answerLocation(const Value& reply) {
        loop().flush();
        ASSERT_TRUE(respond(LOCATION, reply));
        loop().flush();
    }
    // The failure is an ordinary reply holding an error field and no country, not a broken
    // connection.
    void failLocation() {
        loop().flush();
        ASSERT_TRUE(respond(LOCATION, Value::object({{"error", "SERVER_ERROR"}})));
        loop().flush();
    }
    // Puts only an id and a country in the record, which is the fallback source when the device's
    // own country is not known.
    void makePlayer(const std::string& countryCode) {
        proxy().updateUser(Value::object({{"id", ME}, {"country", countryCode}}));
    }
    // The state a consent query ends in: its value, or "failed:" and its error.
    std::string stateOf(const FuturePtr& future) {
        loop().flush();
        // An unfinished future has no result to dereference, so it has to be told apart first.
        if (!future->isComplete()) return "pending";
        const Either& result = *future->result();
        return result.isRight() ? result.getRight().toText() : "failed:" + result.getLeft().toText();
    }
    int nullCountryLogs() const {
        int n = 0;
        // The comparison adds 1 for a matching entry and 0 for the others.
        for (const auto& entry : clientLogs.entries) n += entry.errorId == 30600;
        return n;
    }
};

TEST_F(DeviceConsentManagerTest, CreatingItRequestsTheLocationAndInstallsIt) {
    manager();
    EXPECT_EQ(IDeviceConsentManager::installed(), &manager());
    loop().flush();
    EXPECT_EQ(requestsTo(LOCATION), 1);
    answerLocation(Value::object({{"country", "fr"}, {"region", "IDF"}, {"city", "Paris"}}));
    EXPECT_EQ(manager().deviceLocation(), "fr") << "kept as sent";
    EXPECT_TRUE(manager().gotInitLocationData()->isSuccess());
}

TEST_F(DeviceConsentManagerTest, TheEuListDecidesByTheUpperCaseCountry) {
    // "fr" and "us" match although they are in lower case, so the comparison does not depend on
    // how the country was sent. "CH" is in neither group: the two answers are separate checks, not
    // opposites.
    const struct {
        const char* country;
        bool eu;
        bool usa;
    } cases[] = {{"fr", true, false}, {"GB", true, false}, {"UK", true, false}, {"ZZ", true, false},
                 {"EL", true, false}, {"GR", false, false}, {"us", false, true}, {"CH", false, false}};
    for (const auto& c : cases) {
        // Each pass overwrites the location of the same manager, so no request has to be answered
        // between cases.
        manager().gotLocationData(Value::object({{"location", Value::list({c.country, "", ""})}}));
        EXPECT_EQ(manager().isDeviceLocationInEU(), c.eu) << c.country;
        EXPECT_EQ(manager().isDeviceLocationInUSA(), c.usa) << c.country;
    }
    EXPECT_EQ(nullCountryLogs(), 0);
}

TEST_F(DeviceConsentManagerTest, WithoutAnyCountryTheDeviceCountsAsBothWithOneLogEach) {
    // With no country from the device or the player, both checks take the stricter answer. Each
    // logs once, which gives the 2 entries.
    EXPECT_TRUE(manager().isDeviceLocationInEU());
    EXPECT_TRUE(manager().isDeviceLocationInUSA());
    EXPECT_EQ(nullCountryLogs(), 2);
    EXPECT_EQ(manager().getCountryCode(), std::nullopt);

    // The player's record now supplies DE: the EU check stays true, while the USA check turns from
    // true to false.
    makePlayer("DE");
    EXPECT_TRUE(manager().isDeviceLocationInEU());
    EXPECT_FALSE(manager().isDeviceLocationInUSA());
    EXPECT_EQ(nullCountryLogs(), 2) << "the player's country answers without a log";
    EXPECT_EQ(manager().getCountryCode(), "DE");
    EXPECT_EQ(stateOf(manager().getPrivacyConsentState()), "pending") << "the state waits for the device's own location";
}

TEST_F(DeviceConsentManagerTest, LocationRepliesFillOrSkipTheLocation) {
    manager();
    answerLocation(Value::object({{"country", ""}, {"region", "x"}}));
    EXPECT_EQ(manager().deviceLocation(), std::nullopt) << "an empty country is ignored";
    // The future is asked for again at each check instead of being held, because an unsuccessful
    // reply ends the current wait and later callers get a new one.
    EXPECT_FALSE(manager().gotInitLocationData()->isComplete());
    manager().mapLocationData(Value());
    EXPECT_FALSE(manager().gotInitLocationData()->isComplete()) << "null data is ignored";
    manager().mapLocationData(Value::object({{"country", "US"}}));
    EXPECT_EQ(manager().deviceLocation(), "US");
    // This entry point takes a list with the country first, unlike the object with named fields
    // above. One element is enough; region and city may be absent.
    manager().gotLocationData(Value::object({{"location", Value::list({"DE"})}}));
    EXPECT_EQ(manager().deviceLocation(), "DE") << "each answer overwrites";
}

TEST_F(DeviceConsentManagerTest, TheConsentStateReadsTheDevicesRecordOnly) {
    // The second row shows that the consents are not interchangeable: a device in FR that accepted
    // only the USA terms still needs GDPR.
    const struct {
        const char* country;
        std::vector<const char*> accepted;
        const char* state;
    } cases[] = {{"FR", {}, "CONSENT_NEEDS_GDPR"},
                 {"FR", {"usa"}, "CONSENT_NEEDS_GDPR"},
                 {"FR", {"gdpr"}, "CONSENT_OK"},
                 {"US", {}, "CONSENT_NEEDS_US"},
                 {"US", {"usa"}, "CONSENT_OK"},
                 {"CH", {}, "CONSENT_OK"}};
    // A decoy: this player is in FR and has accepted GDPR. If the player's flag counted, the first
    // row would end in CONSENT_OK instead of CONSENT_NEEDS_GDPR.
    makePlayer("FR");
    proxy().currentUser()->setFlag("didAcceptGDPRPrivacy", Value(1000));
    for (const auto& c : cases) {
        // Acceptances would otherwise leak between rows: the "usa" of the second row would make
        // the fourth, US with nothing accepted, read CONSENT_OK.
        manager().clear();
        for (const char* consent : c.accepted)
            std::string(consent) == "gdpr" ? manager().setDidAcceptGDPRPrivacy() : manager().setDidAcceptUSAPrivacy();
        manager().gotLocationData(Value::object({{"location", Value::list({c.country})}}));
        EXPECT_EQ(stateOf(manager().getPrivacyConsentState()), c.state) << c.country << " " << c.accepted.size();
    }
}

TEST_F(DeviceConsentManagerTest, AFailedRequestRenewsTheWaitAndTheNextQueryAsksAgain) {
    manager();
    FuturePtr first = manager().getPrivacyConsentState();
    loop().flush();
    EXPECT_EQ(requestsTo(LOCATION), 1) << "the creation's request is out; the query sends none";
    failLocation();
    // The failure reaches the query that was already waiting; it is not carried over to the new
    // request below.
    EXPECT_EQ(stateOf(first), "failed:CONSENT_NOT_INITIALIZED");
    // With the earlier wait over, this query has no request to join and sends the second one
    // itself.
    FuturePtr second = manager().getPrivacyConsentState();
    loop().flush();
    EXPECT_EQ(requestsTo(LOCATION), 2);
    answerLocation(Value::object({{"country", "US"}}));
    EXPECT_EQ(stateOf(second), "CONSENT_NEEDS_US");
}

TEST_F(DeviceConsentManagerTest, AReplyWithoutCountryFailsTheWaitingQueryAndTheNextAsksAgain) {
    manager();
    FuturePtr first = manager().getPrivacyConsentState();
    // The request itself succeeds here, but a reply that names no country ends the wait just as a
    // server error does.
    answerLocation(Value::object({{"region", "x"}}));
    EXPECT_EQ(stateOf(first), "failed:CONSENT_NOT_INITIALIZED");
    FuturePtr second = manager().getPrivacyConsentState();
    loop().flush();
    EXPECT_EQ(requestsTo(LOCATION), 2);
    answerLocation(Value::object({{"country", "FR"}}));
    EXPECT_EQ(stateOf(second), "CONSENT_NEEDS_GDPR");
}

TEST_F(DeviceConsentManagerTest, TheRecordIsWrittenThroughKeptByANewInstanceAndCleared) {
    TimeUtil::setServerTime(1700000000.5);
    manager().setDidAcceptGDPRAds();
    manager().setDidAcceptUSAPrivacy();
    EXPECT_TRUE(fakes.storage->loadObject(DeviceConsentManager::STORAGE_KEY).has("didAcceptGDPRAds"));
    // Drops the instance, so the next manager() call builds one that can know the two acceptances
    // only from storage.
    DeviceConsentManager::resetInstance();
    EXPECT_TRUE(manager().getDidAcceptGDPRAds());
    EXPECT_TRUE(manager().getDidAcceptUSAPrivacy());
    EXPECT_FALSE(manager().getDidAcceptGDPRPrivacy());
    // Clearing has to reach both places: the answers in memory turn false and the stored object is
    // gone, so a later instance would not bring them back.
    manager().clear();
    EXPECT_FALSE(manager().getDidAcceptGDPRAds() || manager().getDidAcceptUSAPrivacy() || manager().getDidAcceptGDPRPrivacy());
    EXPECT_FALSE(fakes.storage->exists(DeviceConsentManager::STORAGE_KEY));
}

}  // namespace
}  // namespace qx
