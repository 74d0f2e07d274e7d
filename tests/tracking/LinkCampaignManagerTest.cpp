/*
 * Drives the LinkCampaignManager singleton through a fake attribution bridge, a fake social bridge
 * and a fake game, and checks what leaves it on the other side. Conversion and attribution results
 * come in from the bridge or as StatusEvents; they leave as attribution fields, as deep links
 * handed to the game, or as client errors. Game states, purchases and track calls leave as events
 * recorded by the two bridges. Incoming data is handled only once the game's device initialisation
 * is complete, so the fixture completes it up front and one test rebuilds the manager to look at
 * the wait.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "platform/EventDispatcher.h"
#include "platform/StatusEvent.h"
#include "support/CoreFixture.h"
#include "support/FakeAppsFlyerBridge.h"
#include "support/FakeAttributionGameAccess.h"
#include "support/FakeFacebook.h"
#include "tracking/LinkCampaignManager.h"

namespace qx {
namespace {

using test::FakeAttributionGameAccess;

// The fakes are members with initialisers, so they exist before the constructor body hands them to
// the manager. They are shared pointers, which lets a test change or inspect a fake after the
// wiring and see the same object the manager uses.
class LinkCampaignManagerTest : public test::CoreFixture {
protected:
    LinkCampaignManagerTest() {
        manager().setBridges(attribution, social);
        manager().setGameAccess(game);
        // Without this the manager would hold conversion data back, and tests that send data and
        // check the result on the next line would see "{}".
        game->deviceInit->complete();
    }

    static LinkCampaignManager& manager() { return LinkCampaignManager::instance(); }
    // Comparing the data as text checks the order of the fields as well as their values.
    std::string attributionData() { return Json::stringify(manager().getAttributionData()); }
    // The client errors logged so far, as "id message".
    std::vector<std::string> clientErrors() const {
        std::vector<std::string> out;
        for (const auto& e : clientLogs.entries) out.push_back(std::to_string(e.errorId) + " " + e.message);
        return out;
    }

    std::shared_ptr<test::FakeAppsFlyerBridge> attribution = std::make_shared<test::FakeAppsFlyerBridge>();
    std::shared_ptr<test::FakeFacebook> social = std::make_shared<test::FakeFacebook>();
    std::shared_ptr<FakeAttributionGameAccess> game = std::make_shared<FakeAttributionGameAccess>();
};

// The cases run one after another on the same manager, so they also show that a conversion
// replaces the earlier fields instead of merging with them: the media source "fb" of the second
// case is gone in the third.
TEST_F(LinkCampaignManagerTest, CampaignFieldsOnlyForANonOrganicInstall) {
    struct Case {
        const char* conversion;
        const char* fields;
        std::vector<std::string> deepLinks;
    };
    const Case cases[] = {
        {R"({"af_status":"Organic","media_source":"x","af_dp":"/challenge/1"})", "{}", {}},
        // Keys are matched in lower case and passed on under that name; others are dropped.
        {R"({"af_status":"Non-organic","Media_Source":"fb","CAMPAIGN_ID":7,"foo":"bar","af_dp":"/challenge/1"})",
         R"({"afconv_af_status":"Non-organic","afconv_media_source":"fb","afconv_campaign_id":7})",
         {"/challenge/1"}},
        {R"({"af_status":"Non-organic","adset":"a"})", R"({"afconv_af_status":"Non-organic","afconv_adset":"a"})", {}},
    };
    EXPECT_EQ(attributionData(), "{}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conversion);
        // The fake game gathers deep links, so those of the previous case must go before the exact
        // comparison below.
        game->deepLinks.clear();
        attribution->sendConversionData(c.conversion);
        EXPECT_EQ(attributionData(), c.fields);
        EXPECT_EQ(game->deepLinks, c.deepLinks);
    }
    // The last conversion filled only two fields, so the 14 is not a count of received values.
    EXPECT_EQ(manager().attributionFields().size(), 14u);
    EXPECT_TRUE(clientErrors().empty());
}

// One good conversion is followed by five calls that must leave its fields alone. Only four of
// them are errors, because the last one is well-formed.
TEST_F(LinkCampaignManagerTest, FailuresAndBadDataAreClientErrorsAndKeepThePreviousData) {
    attribution->sendConversionData(R"({"af_status":"Non-organic","adset":"a"})");
    const std::string before = attributionData();

    attribution->sendConversionData("{not json");
    attribution->failConversion("timeout");
    attribution->sendAttributionData("[1,");
    attribution->failAttribution("no network");
    // Valid attribution data gives no error and, even when it says "Organic", does not clear the
    // fields that the conversion data set.
    attribution->sendAttributionData(R"({"af_status":"Organic"})");

    EXPECT_EQ(attributionData(), before);
    const auto errors = clientErrors();
    ASSERT_EQ(errors.size(), 4u);
    // The parser's own wording stands between the id and the input, so only the two ends are
    // compared exactly.
    EXPECT_TRUE(errors[0].starts_with("10002 ")) << errors[0];
    EXPECT_TRUE(errors[0].ends_with(" : {not json")) << errors[0];
    // The text on the right is what would be logged with an empty reason, hence its two spaces. A
    // longer entry proves that a reason was really written.
    EXPECT_GT(errors[0].size(), std::string("10002  : {not json").size());
    EXPECT_EQ(errors[1], "10002 timeout");
    // The id tells the two sources apart: 10002 for conversion data and 10003 for attribution
    // data, whether the request failed or its data could not be parsed.
    EXPECT_TRUE(errors[2].starts_with("10003 ") && errors[2].ends_with(" : [1,")) << errors[2];
    EXPECT_EQ(errors[3], "10003 no network");
}

// Events that arrive too early are kept and handled in their order of arrival once the
// initialisation completes.
TEST_F(LinkCampaignManagerTest, StatusEventsWaitForTheDeviceInitialisation) {
    // The fixture's manager already has a completed initialisation, so the wait can only be seen
    // on a new instance. The calls to manager() below reach that new one.
    LinkCampaignManager::resetInstance();
    EventDispatcher root;
    manager().setBridges(attribution, social);
    manager().setMain(root);
    const std::string conversion = R"({"af_status":"Non-organic","af_dp":"/chat/5"})";
    // At this point the new manager has no game access at all, so it has to keep the two events
    // itself.
    root.dispatchEvent(std::make_shared<StatusEvent>(IAppsFlyerBridge::CONVERSION_DATA_RECEIVED, conversion));
    root.dispatchEvent(std::make_shared<StatusEvent>(IAppsFlyerBridge::ATTRIBUTION_REQUEST_FAILED, "late"));

    auto later = std::make_shared<FakeAttributionGameAccess>();
    // Having a game is not enough: its deviceInit is still open, so fields, deep links and errors
    // must all stay empty.
    manager().setGameAccess(later);
    EXPECT_EQ(attributionData(), "{}");
    EXPECT_TRUE(later->deepLinks.empty());
    EXPECT_TRUE(clientErrors().empty());

    later->deviceInit->complete();
    // The af_dp entry is used as the deep link and does not show up among the attribution fields.
    EXPECT_EQ(attributionData(), R"({"afconv_af_status":"Non-organic"})");
    EXPECT_EQ(later->deepLinks, (std::vector<std::string>{"/chat/5"}));
    EXPECT_EQ(clientErrors(), (std::vector<std::string>{"10003 late"}));

    // Once the initialisation is done, status events are handled at once.
    root.dispatchEvent(std::make_shared<StatusEvent>(IAppsFlyerBridge::CONVERSION_REQUEST_FAILED, "again"));
    EXPECT_EQ(clientErrors(), (std::vector<std::string>{"10003 late", "10002 again"}));
    // Still one link: the later event does not replay the conversion that was waiting.
    EXPECT_EQ(later->deepLinks.size(), 1u);
}

// Entering the play state is what counts, not the states that lead to it.
TEST_F(LinkCampaignManagerTest, AChallengeCountsAsPlayedOnlyWhenItsRoundStarts) {
    {
        // The inner block destroys this machine after its prepare state, which stands for a
        // challenge left before its round began.
        FakeAttributionGameAccess::Machine abandoned(*game);
        abandoned.enter<test::PvpStateInit>();
        abandoned.enter<test::PvpStatePrepareQuiz>();
    }
    EXPECT_TRUE(attribution->events.empty());

    FakeAttributionGameAccess::Machine pvp(*game);
    pvp.enter<test::PvpStateInit>();
    pvp.enter<test::PvpStatePrepareQuiz>();
    EXPECT_TRUE(attribution->events.empty());
    pvp.enter<test::PvpStatePlayQuiz>();
    // Entering the play state a second time in the same machine must not count again; the list
    // below holds a single "pvp" entry.
    pvp.enter<test::PvpStatePlayQuiz>();

    FakeAttributionGameAccess::Machine practice(*game);
    // Practice is counted without any earlier state, and a party is reported by the game itself
    // rather than by a state machine.
    practice.enter<test::PracticeModeStatePlayQuiz>();
    game->startParty();

    EXPECT_EQ(attribution->events,
              (std::vector<std::string>{R"(kv_play {"kv_game_type":"pvp"})", R"(kv_play {"kv_game_type":"practice"})",
                                        R"(kv_play {"kv_game_type":"party"})"}));
    EXPECT_EQ(social->appEvents, (std::vector<std::string>{R"(appEvent kv_play {"kv_game_type":"pvp"})",
                                                           R"(appEvent kv_play {"kv_game_type":"practice"})",
                                                           R"(appEvent kv_play {"kv_game_type":"party"})"}));
}

// The age of the install is counted in whole days, so 7.9 days is cut to 7 and still counts, while
// exactly 8.0 does not. An unknown install date gives no D7 event.
TEST_F(LinkCampaignManagerTest, TheD7AdEventsOnlyWithinTheFirstWeek) {
    const double now = 1'700'000'000;
    TimeUtil::setServerTime(now);
    struct Case {
        std::optional<double> daysSinceInstall;
        bool d7;
    };
    // 7 whole days is the eighth day after install; 8 whole days is the ninth.
    for (const Case c : {Case{0.5, true}, Case{7.9, true}, Case{8.0, false}, Case{{}, false}}) {
        SCOPED_TRACE(c.daysSinceInstall.value_or(-99));
        game->installDate.reset();
        // Server time is in seconds and the install date in milliseconds. For 0.5 days:
        // 1'700'000'000 - 43'200 = 1'699'956'800 s, stored as 1'699'956'800'000.
        if (c.daysSinceInstall) game->installDate = (now - *c.daysSinceInstall * 86400) * 1000;
        // Both fakes gather events over all cases, so they are emptied before the exact
        // comparison.
        attribution->events.clear();
        social->appEvents.clear();
        manager().trackAdsDisplay("ad1", "prov", "zone", "interstitial");

        const std::string params =
            R"({"kv_ad_type":"interstitial","kv_ad_id":"ad1","kv_ad_provider":"prov","kv_ad_zone":"zone"})";
        std::vector<std::string> expectedAttribution{"kv_ad_display " + params};
        // The plain display event has a different name on each side, kv_ad_display and
        // AdImpression, whereas the D7 copy has the same name on both.
        std::vector<std::string> expectedSocial{"appEvent AdImpression " + params};
        if (c.d7) {
            expectedAttribution.push_back("kv_ad_display_d7 " + params);
            expectedSocial.push_back("appEvent kv_ad_display_d7 " + params);
        }
        EXPECT_EQ(attribution->events, expectedAttribution);
        EXPECT_EQ(social->appEvents, expectedSocial);
    }
}

// The two sides get different detail: the attribution event for the credits purchase carries the
// quantity 5, while the social call has only price, type and id.
TEST_F(LinkCampaignManagerTest, EveryTrackOperationGoesToBothSdks) {
    manager().trackRegistrationCompletion("login_email");
    manager().trackCreditsPurchase("powerup", "pack1", 5, 120);
    // This goes through the game and not through a track call, so it shows that the manager
    // listens for playlist purchases. They are reported with a quantity of 1.
    game->purchasePlaylist("p9", 250);
    manager().trackOpenedFromPushNotification();
    manager().trackPlay("practice");

    EXPECT_EQ(
        attribution->events,
        (std::vector<std::string>{
            R"(af_complete_registration {"af_registration_method":"login_email"})",
            R"(af_spent_credits {"af_price":120.0,"af_content_type":"powerup","af_content_id":"pack1","af_quantity":5.0})",
            R"(af_spent_credits {"af_price":250.0,"af_content_type":"playlist","af_content_id":"p9","af_quantity":1.0})",
            "af_opened_from_push_notification {}",
            R"(kv_play {"kv_game_type":"practice"})",
        }));
    EXPECT_EQ(social->appEvents, (std::vector<std::string>{
                                     "completedRegistration login_email",
                                     "spentCredits 120 powerup pack1",
                                     "spentCredits 250 playlist p9",
                                     "pushNotificationOpen",
                                     R"(appEvent kv_play {"kv_game_type":"practice"})",
                                 }));
}

// A session without a user is passed on as an empty id, so the id of the previous user does not
// stay in place.
TEST_F(LinkCampaignManagerTest, TheSessionUserIsTheAppUserIdAndADeveloperKeyStartsTheSdk) {
    game->changeUser(std::string("u1"));
    game->changeUser(std::nullopt);
    EXPECT_EQ(attribution->appUserIds, (std::vector<std::string>{"u1", ""}));

    // The fixture passed its bridges without a developer key, which must not start the SDK.
    EXPECT_TRUE(attribution->starts.empty());
    auto other = std::make_shared<test::FakeAppsFlyerBridge>();
    // Calling setBridges again replaces the earlier pair, and the key given here starts the new
    // bridge.
    manager().setBridges(other, social, "KEY22");
    EXPECT_EQ(other->starts, (std::vector<std::string>{"KEY22"}));
    // Only the new bridge is listened to.
    attribution->failConversion("old");
    other->failConversion("new");
    EXPECT_EQ(clientErrors(), (std::vector<std::string>{"10002 new"}));
}

}  // namespace
}  // namespace qx
