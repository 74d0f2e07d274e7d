/*
 * Runs the push notification manager against a fake native bridge that records what it is told and
 * lets a test fire the native signals by hand. Remote pushes are followed from the token to its
 * upload and from a tap to the app-open report; local reminders from their key to a numeric id and
 * on to expiry or cancelling. The permission answer is cached, so tests that change it must also
 * make the manager read it again. What has to survive a restart goes through the fake storage, and
 * several rules differ between a signed-in and a signed-out session.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/native/PushNotificationCategory.h"
#include "core/util/TextUtil.h"
#include "core/value/Json.h"
#include "platform/DeviceProfile.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserSettings.h"
#include "settings/PushNotificationManager.h"
#include "support/FakeDeepLinkingController.h"
#include "support/FakePushNotificationBridge.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

using Calls = std::vector<std::string>;

// The manager over a scriptable bridge, the session's fakes around it (player "42" signed in
// with the token "token-42", no player record until makePlayer).
class PushNotificationManagerTest : public test::SessionFixture {
protected:
    PushNotificationManagerTest() {
        fakes.application->init();
        manager->init();
    }

    // Afterwards the session has a user record with local settings; before it, there is only the
    // token.
    std::shared_ptr<User> makePlayer() {
        proxy().updateUser(Value::object({{"id", ME}, {"login", "sam"}}));
        return proxy().currentUser();
    }
    // Ends the session but does not stand for the full logout path: the expiry test still finds a
    // reminder that was scheduled before this call. The logout test fires the loggedOut signal
    // itself.
    void signOut() {
        ProfileService::instance().onLogOut();
        SessionProxy::instance().purge();
    }
    // Schedules a reminder of that key and category one hour ahead.
    void schedule(PushNotificationManager& push, const std::string& key, const std::string& category = "specialEvent",
                  double in = 3600) {
        // Times are whole epoch seconds, so an offset of 60 means one minute after NOW. The 0
        // after the key is the recurrence and means a one-shot; the category fills the last two
        // parameters.
        push.sendLocalNotification("message", static_cast<std::int64_t>(NOW + in), key, 0, std::nullopt, std::nullopt,
                                   category, category);
    }
    // Must stay declared before manager, whose initialiser reads it: members are initialised in
    // declaration order. Sharing it also lets a test start a second manager over the same recorded
    // state.
    std::shared_ptr<test::FakePushNotificationBridge> bridge = std::make_shared<test::FakePushNotificationBridge>();
    std::unique_ptr<PushNotificationManager> manager = std::make_unique<PushNotificationManager>(bridge);
    test::FakeDeepLinkingController links;
};

TEST_F(PushNotificationManagerTest, ATokenIsStoredAndPostedWithTheDevicesIdentityOnlyWhenSignedIn) {
    EXPECT_EQ(manager->token(), std::nullopt);
    // One signal has three effects, checked in turn: the token is stored, the acceptance is marked
    // and the upload is sent.
    bridge->tokenReceived.dispatch("device-token-1");
    EXPECT_EQ(fakes.storage->loadText(PushNotificationManager::TOKEN_FILE), "device-token-1");
    EXPECT_EQ(fakes.storage->loadText(PushNotificationManager::HAS_ACCEPTED_FILE), "OK");
    EXPECT_EQ(manager->token(), "device-token-1");
    ASSERT_EQ(requestsTo("api/v3/device/token"), 1);
    EXPECT_EQ(fieldOf("api/v3/device/token", "deviceToken"), "device-token-1");
    EXPECT_EQ(fieldOf("api/v3/device/token", "appBuildKind"), "qx2_dev");
    // Only the presence of these fields is checked; their values are not compared.
    for (const char* name : {"deviceIds", "deviceType", "deviceOSVersion"})
        EXPECT_TRUE(fieldOf("api/v3/device/token", name)) << name;

    signOut();
    const FuturePtr upload = manager->setPushToken("device-token-2");
    // The upload is refused at once, without the loop running, and the request count stays at the
    // 1 from before. ASSERT is used because the next line dereferences the result.
    ASSERT_TRUE(upload->isFailure());
    EXPECT_EQ(upload->result()->getLeft(), Value("not logged in"));
    EXPECT_EQ(requestsTo("api/v3/device/token"), 1);
}

TEST_F(PushNotificationManagerTest, RegistrationAsksOnceAndGivesTheSevenCategoriesAndSixChannels) {
    manager->registerForPushNotifications();
    EXPECT_EQ(fakes.storage->loadText(PushNotificationManager::HAS_ASKED_FILE), "OK");
    EXPECT_EQ(bridge->senderNumber.size(), 12u);
    // Each entry is flattened to one string so that whole lists can be compared, which pins their
    // order as well. The signup category has no channel, hence seven against six.
    Calls categories, channels;
    for (const auto& c : bridge->categories) categories.push_back(c.id + ":" + c.actionId);
    for (const auto& c : bridge->channels) channels.push_back(c.id + ":" + c.name);
    EXPECT_EQ(categories, (Calls{"dailyBonus:claimDailyBonus", "PvP_yourTurn:showChallenge", "chat:showChat",
                                 "playlist:showPlaylist", "party:showParty", "specialEvent:showEvent", "signup:playNow"}));
    EXPECT_EQ(channels, (Calls{"chat:Chat", "party:Party", "playlist:Playlist", "specialEvent:Special Events",
                               "dailyBonus:Daily Bonus", "PvP_yourTurn:Challenges"}));
}

TEST_F(PushNotificationManagerTest, ThePermissionIsAskedOnceWhileStaleAndRegistrationIsRetriedWhenItChanged) {
    // Keeps the native question open, so the second call arrives while the first is still waiting
    // and has to share its answer.
    bridge->holdPermission = true;
    const FuturePtr first = manager->nativeNotificationsEnabled();
    const FuturePtr second = manager->nativeNotificationsEnabled();
    ASSERT_EQ(bridge->permissionAsks.size(), 1u);
    EXPECT_FALSE(first->isComplete());
    // Completing the single question settles both futures; the third call then uses the cached
    // answer, so the query count stays at 1.
    bridge->permissionAsks.front()->complete(Value(false));
    EXPECT_EQ(first->result()->getRight(), Value(false));
    EXPECT_EQ(second->result()->getRight(), Value(false));
    EXPECT_TRUE(manager->nativeNotificationsEnabled()->isSuccess()) << "cached";
    EXPECT_EQ(bridge->permissionQueries, 1);

    // Last known "enabled", now off: the app registers again.
    manager->initForLocalNotifications();
    bridge->permissionChanged.dispatch(true);
    EXPECT_EQ(fakes.storage->loadText(PushNotificationManager::PERMISSION_STATE_FILE), "enabled");
    // This explicit registration is the first of the two counted below.
    manager->registerForPushNotifications();
    bridge->holdPermission = false;
    bridge->permission = false;
    // The stored state says "enabled" while the bridge now answers false. That difference is what
    // triggers the second registration.
    manager->retryRegisterForPushNotificationsIfNeeded();
    EXPECT_EQ(bridge->permissionQueries, 2) << "a retry check reads the permission afresh";
    EXPECT_EQ(bridge->registrations, 2);
    // Brings the stored state in line with the real permission, so the following retry finds no
    // difference and the count stays at 2.
    bridge->permissionChanged.dispatch(false);
    EXPECT_EQ(fakes.storage->loadText(PushNotificationManager::PERMISSION_STATE_FILE), "disabled");
    manager->retryRegisterForPushNotificationsIfNeeded();
    EXPECT_EQ(bridge->registrations, 2) << "nothing changed since";
}

TEST_F(PushNotificationManagerTest, TheSettingsDotFollowsThePermissionAndTheWeeklyResetsMark) {
    const auto player = makePlayer();
    // An answer that is pending or failed also reads as false here; only an immediate true counts
    // as a dot. The argument is the weekly reset's mark.
    const auto dot = [&](bool mark) {
        const FuturePtr answer = manager->checkShouldShowNotifSettingsBadge(mark);
        return answer->isSuccess() && answer->result()->getRight().toBool();
    };
    EXPECT_FALSE(dot(true)) << "notifications are on";
    EXPECT_TRUE(player->getLocalSettings().shouldShowNotifSettingsBadge) << "the mark is stored all the same";
    EXPECT_FALSE(dot(false));
    EXPECT_FALSE(player->getLocalSettings().shouldShowNotifSettingsBadge) << "cleared while notifications are on";

    // Changing the bridge alone is not enough, since the earlier answer is cached; deactivating
    // the app makes it stale.
    bridge->permission = false;
    fakes.application->deactivate();  // the permission is read afresh
    // The permission is off, but the mark was cleared a few lines up, so there is still no dot: it
    // needs both.
    EXPECT_FALSE(dot(false));
    EXPECT_TRUE(dot(true));
    // Passing false does not remove a mark set while notifications are off. The same call cleared
    // it earlier, when they were on.
    EXPECT_TRUE(dot(false));
    EXPECT_FALSE(manager->nativeNotificationsEnabledCached());
}

TEST_F(PushNotificationManagerTest, TheDeliveryAddressEscapesClassicallyAndHoldsTheSessionOnlyWhenSignedIn) {
    // The two bytes of the accented letter form code point E9 and give %E9, while the euro sign
    // lies above FF and needs the longer form %u20AC. The space is escaped, and the characters
    // @*_+-./ pass unchanged.
    EXPECT_EQ(TextUtil::escape("caf\xC3\xA9 \xE2\x82\xAC @*_+-./"), "caf%E9%20%u20AC%20@*_+-./");
    manager->updateTrackingInfoForPushNotif();
    const std::string signedIn = bridge->deliveryReportUrl;
    // A find result of 0 means that the address starts with this text.
    EXPECT_EQ(signedIn.find(std::string(GameConfig::SERVER_URL()) + "api/v3/analytics/notif/delivered?appVersion="), 0u)
        << signedIn;
    EXPECT_NE(signedIn.find("&deviceOS=iOS"), std::string::npos) << signedIn;
    EXPECT_NE(signedIn.find("&authToken=token-42&userId=42"), std::string::npos) << signedIn;
    // The token belongs in the address handed to the bridge but must not show up in console
    // output.
    for (const std::string& line : console) EXPECT_EQ(line.find("token-42"), std::string::npos) << line;

    signOut();
    // The address is built from the session at the time of the call, so it has to be updated again
    // after signing out to lose the token and the id.
    manager->updateTrackingInfoForPushNotif();
    EXPECT_EQ(bridge->deliveryReportUrl.find("authToken"), std::string::npos) << bridge->deliveryReportUrl;
    EXPECT_EQ(bridge->deliveryReportUrl.find("userId"), std::string::npos) << bridge->deliveryReportUrl;
}

TEST_F(PushNotificationManagerTest, AKeyKeepsItsIdAndTheIdsWrapAfterTheLargest) {
    // Ids go by key, not by call: "a" gets 1, "b" gets 2, and "a" gets 1 again, so the device
    // replaces the first reminder instead of showing two.
    schedule(*manager, "a");
    schedule(*manager, "b");
    schedule(*manager, "a");
    ASSERT_EQ(bridge->scheduled.size(), 3u);
    EXPECT_EQ(bridge->scheduled[0].id, 1);
    EXPECT_EQ(bridge->scheduled[1].id, 2);
    EXPECT_EQ(bridge->scheduled[2].id, 1) << "the same key replaces its notification";
    EXPECT_EQ(manager->keyOfLocalNotificationId(2), "b");

    // The stored number is one below the largest signed 32-bit integer. It is itself given out to
    // "last", and counting then restarts at 1, so neither 2147483647 nor 0 is used.
    fakes.storage->storeObject(PushNotificationManager::LOCAL_NOTIFS_FILE,
                               Value::object({{"nextAvailableLocalNotifId", 2147483646}}));
    manager->initForLocalNotifications();
    EXPECT_FALSE(manager->isLocalNotificationScheduledForKey("a")) << "the stored maps replace the ones in memory";
    schedule(*manager, "last");
    schedule(*manager, "wrapped");
    schedule(*manager, "next");
    // The bridge still holds the three earlier reminders, so the new ones start at index 3.
    EXPECT_EQ(bridge->scheduled[3].id, 2147483646);
    EXPECT_EQ(bridge->scheduled[4].id, 1);
    EXPECT_EQ(bridge->scheduled[5].id, 2);
}

TEST_F(PushNotificationManagerTest, ASwitchedOffCategoryGetsNoIdAndSignedOutNoCategoryIsAsked) {
    const auto player = makePlayer();
    // The switched-off categories belong to the player's local settings, so they can be applied
    // only while there is a player.
    player->getLocalSettings().updateDisabledNotificationCategories({"party"});
    schedule(*manager, "party-key", PushNotificationCategory::CATEGORY_PARTY);
    EXPECT_FALSE(manager->isLocalNotificationScheduledForKey("party-key"));
    EXPECT_TRUE(bridge->scheduled.empty());
    schedule(*manager, "chat-key", PushNotificationCategory::CATEGORY_CHAT);
    EXPECT_TRUE(manager->isLocalNotificationScheduledForKey("chat-key"));

    signOut();
    // The same key and category that were refused above now go through, as no player's settings
    // are left to consult.
    schedule(*manager, "party-key", PushNotificationCategory::CATEGORY_PARTY);
    EXPECT_TRUE(manager->isLocalNotificationScheduledForKey("party-key"));
}

TEST_F(PushNotificationManagerTest, ASignedOutOneShotIsForgottenAfterItsTimeASignedInOneStays) {
    makePlayer();
    schedule(*manager, "signed-in", "specialEvent", 60);
    signOut();
    schedule(*manager, "signed-out", "specialEvent", 60);
    // Scheduled while signed out and due at the same second as "signed-out", so only its
    // recurrence can explain why it is kept.
    manager->sendLocalNotification("weekly", static_cast<std::int64_t>(NOW + 60), "recurring",
                                   PushNotificationRecurrenceType::WEEKLY);
    // One second past the due time of all three reminders.
    loop().setEpochMs((NOW + 61) * 1000);
    // The unknown key is deliberate: the call cancels nothing by name but makes the manager drop
    // its expired keys, which the checks below rely on.
    manager->cancelLocalNotification("unknown");
    EXPECT_FALSE(manager->isLocalNotificationScheduledForKey("signed-out"));
    EXPECT_TRUE(manager->isLocalNotificationScheduledForKey("signed-in"));
    EXPECT_TRUE(manager->isLocalNotificationScheduledForKey("recurring")) << "only one-shot keys expire";
}

TEST_F(PushNotificationManagerTest, LogoutCancelsAllAndTheMapSurvivesARestart) {
    manager->initForLocalNotifications();
    schedule(*manager, "a");
    schedule(*manager, "b");

    // A restart with the player still signed in loads the map.
    auto restarted = std::make_unique<PushNotificationManager>(bridge);
    restarted->initForLocalNotifications();
    EXPECT_TRUE(restarted->isLocalNotificationScheduledForKey("b"));
    EXPECT_EQ(restarted->keyOfLocalNotificationId(2), "b");
    // Destroyed before the logout, so that only the first manager is left to react to the signal
    // and the bridge sees each id cancelled once.
    restarted.reset();

    MobileAuthController::instance().loggedOut.dispatch(false);
    EXPECT_EQ(bridge->cancelled, (std::vector<int>{1, 2}));
    EXPECT_FALSE(manager->isLocalNotificationScheduledForKey("a"));
    schedule(*manager, "c");
    // Logout also resets the numbering: "c" gets 1 again, and the stored next id is already 2.
    EXPECT_EQ(bridge->scheduled.back().id, 1);
    EXPECT_EQ(fakes.storage->loadObject(PushNotificationManager::LOCAL_NOTIFS_FILE).get("nextAvailableLocalNotifId"),
              Value(2));
}

TEST_F(PushNotificationManagerTest, AChatRecordCarriesThePlatformsThreadIdAndNumbersOnly) {
    // Carries two candidates for the thread. The iOS record takes the thread-id inside aps and the
    // Android one takes groupId, which is why the two contactId values differ.
    const Value text = Value::object({{"type", "chat"}, {"quavixId", "7"}, {"sentAt", 1700000000}, {"fullMessage", "hi"},
                                      {"groupId", "thread-a"},
                                      {"aps", Value::object({{"thread-id", "thread-i"}})}});
    const std::optional<Value> ios = PushNotificationManager::chatRecordOf(text);
    ASSERT_TRUE(ios);
    EXPECT_EQ(Json::stringify(*ios),
              R"({"updateTime":1700000000,"contact":{"userId":"7","contactId":"dGhyZWFkLWk=","chat":{"messages":[{"fromUserId":"7","fromApp":"Quavix","sentAt":1700000000,"type":"text","data":"hi"}]}}})");
    {
        DeviceProfileScope android("android");
        // A deep copy keeps the original intact, because the sentAt variant further down starts
        // from it as well.
        Value image = text.deepCopy();
        // An image takes precedence over the message text: the copy still holds fullMessage "hi",
        // yet the data becomes the image object as JSON text.
        image.set("image", Value::object({{"url", "p1"}}));
        const std::optional<Value> record = PushNotificationManager::chatRecordOf(image);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->get("contact").get("contactId"), Value("dGhyZWFkLWE="));
        const Value& message = record->get("contact").get("chat").get("messages").at(0);
        EXPECT_EQ(message.get("type"), Value("json/image"));
        EXPECT_EQ(message.get("data"), Value(R"({"url":"p1"})"));
    }
    // Only the kind of the value changes, from the number 1700000000 to the same digits as text,
    // and no record is made.
    Value textSentAt = text.deepCopy();
    textSentAt.set("sentAt", "1700000000");
    EXPECT_FALSE(PushNotificationManager::chatRecordOf(textSentAt)) << "a sentAt that is no number";
    EXPECT_FALSE(PushNotificationManager::chatRecordOf(Value("chat")));
}

TEST_F(PushNotificationManagerTest, ATapSetsTheLinkReportsTheOpenAndALocalNotificationIsTrackedByItsKey) {
    links.appOpenPath = "/?source_type=notif&source_ref=party";
    // The payload holds message text on purpose: the loops below check that it reaches neither the
    // client logs nor the console.
    bridge->launchedByNotification.dispatch(Value::object({{"type", "party"}, {"fullMessage", "private words"}}));
    ASSERT_EQ(links.ingested.size(), 1u);
    EXPECT_EQ(fieldOf("api/v3/analytics/app/open", "link"), "/?source_type=notif&source_ref=party");
    for (const auto& log : clientLogs.entries)
        EXPECT_EQ(log.message.find("private words"), std::string::npos) << log.message;
    for (const std::string& line : console) EXPECT_EQ(line.find("private words"), std::string::npos) << line;

    links.appOpenPath.reset();
    // This is the signal for a notification that merely arrives, unlike the launch signal above;
    // both counts therefore stay at 1.
    bridge->notificationReceived.dispatch(Value::object({{"type", "party"}}));
    EXPECT_EQ(links.ingested.size(), 1u) << "a notification in the foreground opens nothing";
    EXPECT_EQ(requestsTo("api/v3/analytics/app/open"), 1);
}

}  // namespace
}  // namespace qx
