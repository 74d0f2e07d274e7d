/*
 * Checks the ready-made event helpers by reading back the record that each call posts through the
 * tracking service. The helpers build a data object, the service adds the envelope fields, and the
 * fake server keeps the request. This relies on records being posted at once, one per request, so
 * the checks look at the first event of the newest call right after the helper returns.
 */
#include "tracking/sdk/VonoStandardEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/value/Json.h"
#include "support/TrackingFixture.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {
namespace {

// Nobody signed in, so every record is posted at once.
class VonoStandardEventsTest : public test::TrackingFixture {
protected:
    VonoStandardEventsTest() { configure(); }

    // The service has no helper object before configuration, so the constructor must have run
    // configure() before this dereference.
    VonoStandardEvents& events() { return *tracking().events(); }
    // The last record posted.
    Value last() const { return server->calls.back().events()[0]; }
};

TEST_F(VonoStandardEventsTest, AnExchangeRecordHasEveryKeyWithNullsForUnsetFieldsAndKeepsTheCallersFields) {
    ExchangeTransaction transaction;
    transaction.name = "buy playlist";
    transaction.location = "shop playlist home";
    ExchangeFlow coins;
    coins.amount = 100;
    coins.resource = "coins";
    ExchangeFlow playlist;
    playlist.skuId = "p1";
    playlist.skuName = "Hits";
    playlist.resource = "playlist";
    playlist.skuMeta = "pop,rock";

    // "partyId" is not a key of the helper and stays in the record, while the caller's "ins" must
    // give way to the real list of flows.
    events().exchangeTransaction(transaction, {coins}, {playlist},
                                 Value::object({{"partyId", "party-7"}, {"ins", "overwritten"}}));
    Value record = last();
    EXPECT_EQ(record["eventName"].text(), "economicTransaction");
    EXPECT_EQ(record["partyId"].text(), "party-7");
    EXPECT_EQ(Json::stringify(record["transaction"]),
              R"({"name":"buy playlist","type":null,"location":"shop playlist home","source":null})");
    // Amounts are floating point, so 100 is written as 100.0. Unset fields appear as null and are
    // not left out, which keeps the shape the same for each flow.
    EXPECT_EQ(Json::stringify(record["ins"]),
              R"([{"skuId":null,"skuName":null,"skuStore":null,"amount":100.0,"resource":"coins","skuMeta":null}])");
    EXPECT_EQ(Json::stringify(record["outs"]),
              R"([{"skuId":"p1","skuName":"Hits","skuStore":null,"amount":null,"resource":"playlist","skuMeta":"pop,rock"}])");

    // An empty list of flows stays an empty array, whereas a flow with nothing set still counts as
    // one entry, made up of six nulls.
    events().exchangeTransaction(ExchangeTransaction(), {}, {ExchangeFlow()});
    record = last();
    EXPECT_EQ(Json::stringify(record["ins"]), "[]");
    EXPECT_EQ(Json::stringify(record["outs"][0]),
              R"({"skuId":null,"skuName":null,"skuStore":null,"amount":null,"resource":null,"skuMeta":null})");
}

TEST_F(VonoStandardEventsTest, PageViewAndLoginRecords) {
    // Sets the id alone, without signIn(), as the records must still go out one at a time for
    // last() to find them.
    server->userId = "signed-in";
    events().pageView("home", "welcome");
    EXPECT_EQ(last()["pageName"].text(), "home");
    EXPECT_EQ(last()["pageSource"].text(), "welcome");
    events().loginAttempt("email");
    EXPECT_EQ(last()["eventName"].text(), "loginAttempt");
    EXPECT_EQ(last()["loginMethod"].text(), "email");
    // The login's own user id is the record's.
    events().loginSuccess("facebook", "new-user");
    EXPECT_EQ(last()["eventName"].text(), "loginSuccess");
    EXPECT_EQ(last()["userId"].text(), "new-user");
    events().loginError("sso", "unknown error");
    EXPECT_EQ(last()["eventName"].text(), "loginError");
    EXPECT_EQ(last()["loginErrorMessage"].text(), "unknown error");
    // The id passed to the successful login applied to that record alone; the next one takes the
    // server's user again.
    EXPECT_EQ(last()["userId"].text(), "signed-in");
}

}  // namespace
}  // namespace qx
