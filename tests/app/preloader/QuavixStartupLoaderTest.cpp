/*
 * Runs the startup loader, a single shared instance, against a scripted HTTP transport, in-memory
 * storage and fake device bridges, then checks which requests leave it and what its callbacks
 * receive. The fixture stores an install id and hands over the services; a test then stores a
 * player, calls init() and delivers an advertising id, which releases the refresh request before
 * its 3000 ms wait is over. Location and experiments can be asked without a player, while the
 * refresh needs a stored id and token. Since the instance is shared, a test that goes through
 * several cases calls resetInstance(), then setServices(), then init() for each case.
 */
#include "app/preloader/QuavixStartupLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/preloader/StartupLoaderUrls.h"
#include "core/value/Json.h"
#include "support/CoreFixture.h"
#include "support/FakeDeviceCapabilities.h"
#include "support/FakeDeviceIdBridge.h"
#include "support/FakeFacebook.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeStorageManager.h"

namespace qx {
namespace {

using test::FakeHttpTransport;

constexpr double NOW = 1'700'000'000;  // seconds since the epoch
constexpr const char* LOCATION = "https://game.test/api/v3/device/location";
constexpr const char* EXPERIMENTS = "https://game.test/api/v3/me/experiment/get";
constexpr const char* REFRESH = "https://game.test/api/v3/me/refresh";

// The loader over a scripted transport, storage in memory and fake bridges, at a fixed time.
class QuavixStartupLoaderTest : public test::CoreFixture {
protected:
    QuavixStartupLoaderTest() {
        StartupLoaderUrls::setQuavixUrl("https://game.test");
        // The loop's clock is set in milliseconds and NOW is in seconds, hence the factor 1000.
        loop().setEpochMs(NOW * 1000);
        storage->storeText(QuavixStartupLoader::INSTALL_ID, "INSTALL-1");
        // The fakes are shared with the loader, not handed away: a test may still store a player,
        // clear the vendor id or log in to Facebook after this call, as long as it does so before
        // init().
        loader().setServices({storage, ids, capabilities, facebook, "invalid.quavix.app", ""});
    }

    // Asks for the instance at each use; a reference kept from before resetInstance() would not
    // lead to the new one.
    static QuavixStartupLoader& loader() { return QuavixStartupLoader::instance(); }

    // The extra fields are set after id and token, so an extra with one of those keys would
    // replace it. extra has to be an object, since its fields are walked without a check.
    void storePlayer(Value extra = Value::object()) {
        Value user = Value::object({{"id", "U1"}, {"token", "T1"}});
        for (const auto& [k, v] : *extra.asObject()) user.set(k, v);
        storage->storeObject(QuavixStartupLoader::USER_DATA_FILE, user);
    }
    // The requests sent to url, in order.
    std::vector<FakeHttpTransport::Connection*> sentTo(const std::string& url) const {
        // The pointers are borrowed and http.sent keeps the ownership, so a list taken here must
        // not be used after http.sent.clear().
        std::vector<FakeHttpTransport::Connection*> out;
        for (const auto& c : http.sent)
            if (c->request.url == url) out.push_back(c.get());
        return out;
    }
    // Reads the newest refresh. It gives nullopt both when no refresh was sent and when the field
    // is missing, so a test that cares about the difference has to check first that a refresh
    // exists.
    std::optional<std::string> refreshField(const std::string& name) const {
        const auto refreshes = sentTo(REFRESH);
        return refreshes.empty() ? std::nullopt : FakeHttpTransport::field(refreshes.back()->request, name);
    }

    // These members are initialised before the constructor body runs, which is why the body above
    // can already use storage and the bridges.
    FakeHttpTransport http;
    std::shared_ptr<test::FakeStorageManager> storage = std::make_shared<test::FakeStorageManager>();
    std::shared_ptr<test::FakeDeviceIdBridge> ids = std::make_shared<test::FakeDeviceIdBridge>();
    std::shared_ptr<test::FakeDeviceCapabilities> capabilities = std::make_shared<test::FakeDeviceCapabilities>();
    std::shared_ptr<test::FakeFacebook> facebook = std::make_shared<test::FakeFacebook>();
};

TEST_F(QuavixStartupLoaderTest, WithoutCredentialsOnlyTheLocationAndTheExperimentsAreAsked) {
    // No player at all, a player without a token, and one with an empty token: all three count as
    // having no credentials, so even the known id "U1" is not sent with the experiments request.
    for (const Value& user : {Value(), Value::object({{"id", "U1"}}), Value::object({{"id", "U1"}, {"token", ""}})}) {
        SCOPED_TRACE(Json::stringify(user));
        QuavixStartupLoader::resetInstance();
        http.sent.clear();
        storage->storeObject(QuavixStartupLoader::USER_DATA_FILE, user);
        loader().setServices({storage, ids, capabilities, facebook, "", ""});
        // The status is -1 until init() has looked for a token and 0 once it has found none.
        EXPECT_EQ(loader().getTokenStatus(), -1);
        loader().init();
        // Goes well past the 3000 ms for which a refresh can be held, so that one sent late would
        // show up in the count of two.
        loop().advance(5000);
        ASSERT_EQ(http.sent.size(), 2u);
        EXPECT_EQ(http.at(0).request.url, LOCATION);
        EXPECT_TRUE(http.at(0).request.fields.empty());
        EXPECT_EQ(http.at(1).request.url, EXPERIMENTS);
        EXPECT_EQ(http.at(1).request.fields, (HttpRequest::Fields{{"installId", "INSTALL-1"}}));
        EXPECT_EQ(loader().getTokenStatus(), 0);
        EXPECT_FALSE(loader().sessionId().has_value());
        EXPECT_TRUE(loader().isQuavixInitPurged());
        // With no credentials a caller is not called at all. That differs from a player whose
        // refresh is skipped, where the caller receives null at once.
        bool called = false;
        loader().onQuavixInit([&](const Value&) { called = true; });
        EXPECT_FALSE(called);
    }
}

// A cached reply is usable when its weekly reset is ahead, it has pvp, its server timestamp is not
// 0 and its version is absent or 2. Without a usable one the refresh is full, even if the bonus is
// due. With one, a due bonus means no refresh, and otherwise only the difference since the cached
// server timestamp is asked for.
TEST_F(QuavixStartupLoaderTest, TheCachedRefreshChoosesBetweenFullDifferenceAndNone) {
    const double past = NOW - 100, future = NOW + 100;
    struct Case {
        const char* name;
        Value cached;   // null: none stored
        Value bonus;    // null: none stored
        const char* since;  // "full", "none" (no refresh) or the since sent
    };
    // The usable reply that the rows vary. Its server timestamp lies 1000 seconds before NOW, so a
    // since of 1699999000 can only come from the cache and not from the clock.
    const Value week = Value::object({{"weeklyResetTimestamp", future}, {"serverTimestamp", 1699999000}, {"pvp", Value::list()}});
    // Changes a deep copy, so that one row's change does not reach week or another row. A null
    // value removes the key: with("pvp", Value()) yields a reply without pvp, not one whose pvp is
    // null.
    auto with = [&week](const char* key, Value v) {
        Value c = week.deepCopy();
        if (v.isNull())
            c.remove(key);
        else
            c.set(key, v);
        return c;
    };
    // The bonus time may be stored as a bare number or under "key". For example, week with a bonus
    // at NOW - 100 gives "none", and the same week with NOW + 100 gives "1699999000".
    const Case cases[] = {
        {"no cached reply", Value(), Value(), "full"},
        {"no cached reply, bonus due", Value(), past, "full"},
        {"weekly reset passed, bonus due", with("weeklyResetTimestamp", past), past, "full"},
        {"bonus due as a number", week, past, "none"},
        {"bonus due as {key}", week, Value::object({{"key", past}}), "none"},
        {"bonus ahead, no version", week, future, "1699999000"},
        {"bonus ahead, version 2", with("_cachedVersion", 2), future, "1699999000"},
        {"no bonus stored", week, Value(), "1699999000"},
        {"version 1", with("_cachedVersion", 1), future, "full"},
        {"no pvp", with("pvp", Value()), future, "full"},
        {"server timestamp 0", with("serverTimestamp", 0), future, "full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuavixStartupLoader::resetInstance();
        // Rows that expect no refresh advance the loop by 5000 ms; setting the clock again gives
        // the next row the same NOW for its session id and its comparisons.
        loop().setEpochMs(NOW * 1000);
        http.sent.clear();
        // Removes the previous row's cached reply and bonus, so that a null in this row really
        // means none stored. The install id goes with them and has to be stored again.
        storage->files.clear();
        storage->storeText(QuavixStartupLoader::INSTALL_ID, "INSTALL-1");
        storePlayer();
        if (!c.cached.isNull()) storage->storeObject(QuavixStartupLoader::PVP_DATA_FILE, c.cached);
        if (!c.bonus.isNull()) storage->storeObject(QuavixStartupLoader::NEXT_DAILY_BONUS_TIME_FILE, c.bonus);
        loader().setServices({storage, ids, capabilities, facebook, "", ""});
        loader().init();
        // The refresh waits for this id; delivering it sends the request without advancing the
        // loop.
        ids->deliverAdvertisingId("IDFA-1");
        const std::string since = c.since;
        if (since == "none") {
            loop().advance(5000);
            EXPECT_TRUE(sentTo(REFRESH).empty());
            EXPECT_FALSE(loader().sessionId().has_value());
            EXPECT_FALSE(loader().needsFullUserRefresh());
            // No refresh is under way, so the caller is answered during the call itself, with
            // null.
            std::vector<std::string> got;
            loader().onQuavixInit([&](const Value& v) { got.push_back(Json::stringify(v)); });
            EXPECT_EQ(got, (std::vector<std::string>{"null"}));
            continue;
        }
        ASSERT_EQ(sentTo(REFRESH).size(), 1u);
        // A full refresh is one without a since field, which value_or turns into "full". The size
        // check above keeps a missing refresh from passing as a full one.
        EXPECT_EQ(refreshField("since").value_or("full"), since);
        EXPECT_EQ(loader().needsFullUserRefresh(), since == "full");
        // The install id "INSTALL-1" directly followed by NOW in whole seconds, "1700000000".
        EXPECT_EQ(loader().sessionId(), "INSTALL-11700000000");
        EXPECT_EQ(refreshField("sessionId"), "INSTALL-11700000000");
    }
}

TEST_F(QuavixStartupLoaderTest, TheRefreshCarriesTheStoredPlayerTheBuildAndTheDevice) {
    storePlayer();
    storage->storeText(QuavixStartupLoader::PUSH_NOTIF_KEY_FILE, "PUSH-1");
    facebook->loggedIn = true;
    loop().setTimezoneOffsetMinutes(60);
    loader().init();
    ids->deliverAdvertisingId("IDFA-1");
    ASSERT_EQ(sentTo(REFRESH).size(), 1u);
    // The whole set of fields is compared, so an unexpected one fails the test too. There is no
    // since, because no cached reply is stored. The offset has its sign turned: 60 minutes east of
    // UTC is sent as "-60".
    HttpRequest::Fields expected{
        {"userId", "U1"},
        {"authToken", "T1"},
        {"appBuildKind", "qx2_prod"},
        {"clientVersion", "2.13.05.705"},
        {"version", "2.13.05.705"},
        {"timezoneOffset", "-60"},
        {"fbToken", "fake-token"},
        {"installId", "INSTALL-1"},
        {"sessionId", "INSTALL-11700000000"},
        {"deviceType", "Apple iOS FakeModel"},
        {"deviceOSVersion", "14.4.1"},
        {"deviceModel", "FakeMachine"},
        {"deviceOS", "iOS"},
        {"deviceBrand", "Apple"},
        {"nativeScale", "2"},
        {"deviceToken", "PUSH-1"},
        {"deviceIds", R"({"id":"native-device-id","idfv":"vendor-id","idfa":"IDFA-1"})"},
    };
    EXPECT_EQ(sentTo(REFRESH)[0]->request.fields, expected);
    EXPECT_EQ(ids->saltSeen.size(), 15u);
}

TEST_F(QuavixStartupLoaderTest, PlatformBuildKindAndTimeZoneFillTheirFields) {
    struct Case {
        const char* device;
        const char* applicationId;
        const char* entitlements;
        int minutesEastOfUtc;
        const char* deviceOS;
        const char* deviceModel;
        const char* buildKind;
        const char* timezoneOffset;
    };
    // "qx2_dev" takes both the inhouse application id and the full development key in the
    // entitlements; the bare word "development" gives "qx2_inhouse", and the app id gives
    // "qx2_prod" whatever the entitlements say. An offset of 840 is sent as "-840", but -900,
    // fifteen hours west, is sent as "0".
    const Case cases[] = {
        {"iphone", "invalid.quavix.inhouse", "<key>development</key>", 0, "iOS", "FakeMachine", "qx2_dev", "0"},
        {"iphone", "invalid.quavix.inhouse", "development", -900, "iOS", "FakeMachine", "qx2_inhouse", "0"},
        {"android", "invalid.quavix.app", "<key>development</key>", 840, "Android", "FakeMachine", "qx2_prod", "-840"},
        {"desktop", "invalid.quavix.app", "", -300, "Simulator", "Simulator", "qx2_prod", "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.applicationId);
        QuavixStartupLoader::resetInstance();
        http.sent.clear();
        // A named object, so that it lives through the refresh and the checks of this pass; an
        // unnamed temporary would end on this line.
        DeviceProfileScope device(c.device);
        loop().setTimezoneOffsetMinutes(c.minutesEastOfUtc);
        storePlayer();
        loader().setServices({storage, ids, capabilities, facebook, c.applicationId, c.entitlements});
        loader().init();
        ids->deliverAdvertisingId("IDFA-1");
        EXPECT_EQ(refreshField("deviceOS"), c.deviceOS);
        EXPECT_EQ(refreshField("deviceModel"), c.deviceModel);
        EXPECT_EQ(refreshField("appBuildKind"), c.buildKind);
        EXPECT_EQ(refreshField("timezoneOffset"), c.timezoneOffset);
        // Android sends no brand. The deviceOS check above has already shown that a refresh
        // exists, so nullopt here stands for a missing field.
        EXPECT_EQ(refreshField("deviceBrand"), std::string(c.deviceOS) == "Android" ? std::nullopt
                                                : std::optional<std::string>(std::string(c.deviceOS) == "iOS" ? "Apple" : "Simulator"));
        EXPECT_FALSE(refreshField("fbToken").has_value());
    }
}

TEST_F(QuavixStartupLoaderTest, AnAdvertisingIdThatNeverComesHoldsTheRefreshFor3000Ms) {
    storePlayer();
    // An empty vendor id is sent as a null idfv, not as an empty string.
    ids->vendorId.clear();
    loader().init();
    loop().advance(2999);
    EXPECT_TRUE(sentTo(REFRESH).empty());
    EXPECT_TRUE(loader().isQuavixInitPurged());
    // While the refresh is still held there is no reply to wait for: a caller gets null at once
    // instead of being kept until the request has gone out.
    std::vector<std::string> early;
    loader().onQuavixInit([&](const Value& v) { early.push_back(Json::stringify(v)); });
    EXPECT_EQ(early, (std::vector<std::string>{"null"}));

    loop().advance(1);
    ASSERT_EQ(sentTo(REFRESH).size(), 1u);
    // An id that did not come leaves idfa out altogether, whereas one delivered empty is sent as
    // "idfa":null.
    EXPECT_EQ(refreshField("deviceIds"), R"({"id":"native-device-id","idfv":null})");
    ids->deliverAdvertisingId("IDFA-late");  // too late: nothing happens
    EXPECT_EQ(sentTo(REFRESH).size(), 1u);

    // The reply waits for the first caller.
    EXPECT_FALSE(loader().isQuavixInitPurged());
    sentTo(REFRESH)[0]->respond(R"({"user":{}})");
    std::vector<std::string> got;
    loader().onQuavixInit([&](const Value& v) { got.push_back(v["user"].isObject() ? "user" : "?"); });
    EXPECT_EQ(got, (std::vector<std::string>{"user"}));
    EXPECT_TRUE(loader().isQuavixInitPurged());
}

TEST_F(QuavixStartupLoaderTest, StoredExperimentsSkipTheFirstRequestAndALaterAskSendsOneWithCredentials) {
    storePlayer(Value::object({{"experiments", Value::object()}}));
    loader().init();
    EXPECT_TRUE(sentTo(EXPERIMENTS).empty());
    EXPECT_TRUE(loader().isExperimentGetPurged());

    std::vector<std::string> got;
    // A null reply has null experiments too, so a failed request is recorded as "null".
    auto record = [&](const Value& v) { got.push_back(Json::stringify(v["experiments"])); };
    loader().onExperimentGet(record);
    // Nothing was asked at startup, so the first caller starts the request, and the stored
    // player's id and token go with it.
    ASSERT_EQ(sentTo(EXPERIMENTS).size(), 1u);
    EXPECT_EQ(sentTo(EXPERIMENTS)[0]->request.fields,
              (HttpRequest::Fields{{"installId", "INSTALL-1"}, {"userId", "U1"}, {"authToken", "T1"}}));
    sentTo(EXPERIMENTS)[0]->respond(R"({"experiments":{"e":1}})");
    EXPECT_EQ(got, (std::vector<std::string>{R"({"e":1})"}));

    loader().onExperimentGet(record);  // used up: a new request
    ASSERT_EQ(sentTo(EXPERIMENTS).size(), 2u);
    // A failed request is tried again, so back() picks the newest attempt each time. After three
    // failures the caller has received null exactly once.
    sentTo(EXPERIMENTS)[1]->ioError();
    sentTo(EXPERIMENTS).back()->ioError();
    sentTo(EXPERIMENTS).back()->ioError();
    EXPECT_EQ(got, (std::vector<std::string>{R"({"e":1})", "null"}));
}

TEST_F(QuavixStartupLoaderTest, LocationCallersBeforeAndAfterTheReplyBothReceiveIt) {
    loader().init();
    std::vector<std::string> got;
    // Writes "null" for a call with a null value, which keeps it apart from no call at all, where
    // nothing is added.
    auto record = [&](const Value& v) { got.push_back(v.isNull() ? "null" : v["country"].text()); };
    loader().onGotLocation(record);
    sentTo(LOCATION)[0]->respond(R"({"country":"FR"})");
    // Unlike an experiments reply, the location is not used up by its first caller.
    loader().onGotLocation(record);
    EXPECT_EQ(got, (std::vector<std::string>{"FR", "FR"}));

    // A failed location: the waiting caller receives none, a later one nothing.
    QuavixStartupLoader::resetInstance();
    got.clear();
    loader().setServices({storage, ids, capabilities, facebook, "", ""});
    loader().init();
    loader().onGotLocation(record);
    // http.sent still holds the answered request of the first half at index 0, so the new one has
    // to be taken from the back.
    sentTo(LOCATION).back()->securityError();
    loader().onGotLocation(record);
    EXPECT_EQ(got, (std::vector<std::string>{"null"}));
}

TEST_F(QuavixStartupLoaderTest, AMissingOrUnreadableInstallIdGivesANewOneForTheRun) {
    Logger::init(LogLevel::INFO, LogLevel::ERROR);
    // Written straight into files, past storeText(), so that reading the install id finds content
    // it cannot decode.
    storage->files[QuavixStartupLoader::INSTALL_ID] = "\x7f not an encoded value";
    storePlayer();
    loader().init();
    // An empty id also ends the wait, so the refresh goes out at once.
    ids->deliverAdvertisingId("");
    const std::string id = loader().installId();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}Quavix"))) << id;
    EXPECT_EQ(loader().installId(), id);
    EXPECT_TRUE(loader().sessionId()->starts_with(id));
    EXPECT_EQ(refreshField("deviceIds"), R"({"id":"native-device-id","idfv":"vendor-id","idfa":null})");
    // The id is needed several times in this run, yet the failed load is logged once, because the
    // new id is kept after the first attempt.
    EXPECT_EQ(std::count_if(console.begin(), console.end(),
                            [](const std::string& line) { return line.find("Failed to load local for startup loader") != std::string::npos; }),
              1);
    // The new id is not written to storage. The test accepts a missing file as well as one with
    // other content, and checks for the file before loading it.
    EXPECT_FALSE(storage->files.count(QuavixStartupLoader::INSTALL_ID) && storage->loadText(QuavixStartupLoader::INSTALL_ID) == id);
}

}  // namespace
}  // namespace qx
