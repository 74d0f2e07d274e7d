/*
 * Drives saves of the advanced settings through SettingsController and checks what is sent, what
 * changes locally and what is undone. A save compares the given data with the player's local
 * settings; if a request is due, those settings and the cached refresh reply change at once,
 * before the answer. A good answer then runs the caller's callback, while a failure restores both
 * copies and shows a popup instead. The tests save, look at the state in between, answer through
 * the fake transport and advance the loop to let the outcome arrive. The last test covers pages of
 * blocked users and the list they fill.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "server/BlockListProxy.h"
#include "server/CachedServerCallManager.h"
#include "server/OpponentDetails.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserSettings.h"
#include "settings/SettingsController.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

using SavingCalls = std::vector<std::string>;
constexpr const char* SAVING_PATH = "api/v3/me/settings/update";

// The controller's server settings over the session's fakes: player "42" signed in with a
// player record whose cached refresh reply holds a user object.
class SettingsSavingTest : public test::SessionFixture {
protected:
    // The refresh reply is stored before the cache is touched, and the player record and the
    // controller come after it. Both logs are emptied last, so a test counts only the requests and
    // host calls it causes itself.
    SettingsSavingTest() {
        storeRefresh(Value::object({{"user", Value::object({{"id", ME}, {"disabledNotifCategories", Value::list()}})}}));
        CachedServerCallManager::instance().updateClientCache([](Value&) {});
        proxy().updateUser(Value::object({{"id", ME}, {"login", "sam"}}));
        player = proxy().currentUser();
        settings();
        http.sent.clear();
        host.calls.clear();
    }
    static SettingsController& settings() { return SettingsController::instance(); }
    static std::string cachedCategories() {
        return Json::stringify(
            CachedServerCallManager::instance().refreshCache().cacheData().get("user").get("disabledNotifCategories"));
    }
    // Saves data; the number of completions it has had so far.
    void save(const Value& data) {
        settings().setShouldSaveAdvanceSettingsOnServer(data, [this] { ++completions; });
    }
    // The deep copy keeps the cached reply from sharing its list with the caller's value. If the
    // reply has no user object, nothing is changed.
    static void patchCache(const Value& list) {
        CachedServerCallManager::instance().updateClientCache([&list](Value& cached) {
            if (Value user = cached.get("user"); user.isObject()) user.set("disabledNotifCategories", list.deepCopy());
        });
    }
    // Looks at the host calls since the log was last cleared, so a case that does not clear it
    // first would see the overlay of the case before.
    bool overlayShown() const { return std::count(host.calls.begin(), host.calls.end(), "loadingScreen") > 0; }

    std::shared_ptr<User> player;
    // Counted up by the callback that save() passes. A loop over cases has to set it back to 0
    // before each save.
    int completions = 0;
};

TEST_F(SettingsSavingTest, WhatASaveSendsAndWhatItLeavesLocally) {
    const Value categories = Value::list({"chat"});
    const struct {
        const char* what;
        // Prepares the local settings before the save; null when the fresh settings will do.
        std::function<void(User&)> before;
        Value data;
        bool sent;
        // Form fields the request must carry. Fields that are not listed here are not compared.
        std::vector<std::pair<const char*, const char*>> fields;
        // Runs right after the save and before the answer, so it shows that the local settings
        // change without waiting for the server.
        std::function<bool(const User&)> after;
    } cases[] = {
        {"nothing differs", nullptr, Value::object({{"shouldFilterChat", false}, {"shouldRemainOffline", false}}), false, {},
         nullptr},
        {"the chat filter changes", nullptr, Value::object({{"shouldFilterChat", true}}), true,
         {{"shouldFilterChat", "true"}, {"shouldRemainOffline", "false"}, {"shouldShowLocation", "true"}, {"userId", "42"}},
         [](const User& u) { return u.getLocalSettings().chatFiltered; }},
        {"going offline", nullptr, Value::object({{"shouldRemainOffline", true}}), true, {{"shouldRemainOffline", "true"}},
         [](const User& u) { return !u.getLocalSettings().userOnlineStatusShown; }},
        {"categories always want push", nullptr,
         Value::object({{"disabledNotifCategories", categories}, {"shouldPush", false}}), true,
         {{"shouldPush", "true"}, {"disabledNotifCategories", R"(["chat"])"}},
         [](const User& u) { return u.getLocalSettings().disabledNotificationCategories() == std::vector<std::string>{"chat"}; }},
        {"legacy push off sends unchanged values and keeps the local list",
         [](User& u) {
             // The local list already equals the one being saved, so the categories themselves do
             // not differ. The request still goes out, because the legacy push switch is off while
             // a save with categories wants push on.
             u.getLocalSettings().setDisabledNotificationCategoriesFromServer(Value::list({"playlist"}));
             u.getLocalSettings().setLegacyPushNotifEnabled(false);
         },
         Value::object({{"disabledNotifCategories", Value::list({"playlist"})}}), true, {{"shouldPush", "true"}},
         [](const User& u) {
             return u.getLocalSettings().hasLegacySettings() &&
                    u.getLocalSettings().disabledNotificationCategories() == std::vector<std::string>{"playlist"};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        proxy().updateUser(Value::object({{"id", ME}}));
        player = proxy().currentUser();
        // Each case starts from default local settings. Without this the chat filter switched on
        // by the second case would still be on in the later ones and distort what counts as a
        // difference.
        player->getLocalSettings() = UserSettings(player.get());
        if (c.before) c.before(*player);
        http.sent.clear();
        host.calls.clear();
        completions = 0;
        save(c.data);
        EXPECT_EQ(requestsTo(SAVING_PATH), c.sent ? 1 : 0);
        EXPECT_EQ(overlayShown(), c.sent);
        if (c.after) { EXPECT_TRUE(c.after(*player)); }
        for (const auto& [name, value] : c.fields) EXPECT_EQ(fieldOf(SAVING_PATH, name), value) << name;
        if (!c.sent) {
            EXPECT_EQ(completions, 1) << "at once, without a request";
            // Nothing is waiting for an answer here, so the respond step below would fail.
            continue;
        }
        EXPECT_EQ(completions, 0) << "until the answer";
        ASSERT_TRUE(respond(SAVING_PATH, Value::object({{"settings", Value::object()}})));
        // Lets the loop deliver the answer; the callback count is read only after that.
        loop().advance(0);
        EXPECT_EQ(completions, 1);
    }
}

// What counts is the step from the old list to the new one. From [] to ["dailyBonus"] the category
// is newly off and its two reminders are cancelled; the opposite step cancels none. From ["party"]
// to ["chat"] nothing is cancelled either, although "chat" is newly off.
TEST_F(SettingsSavingTest, CategoriesSwitchedOffCancelTheirRemindersAndPatchTheCachedReply) {
    const struct {
        const char* what;
        Value first;
        Value then;
        // Compared as a whole list, so the order of the cancellations matters too.
        SavingCalls cancelled;
    } cases[] = {
        {"daily bonus off", Value::list(), Value::list({"dailyBonus"}),
         {"LocalRetentionController.NOTIF_ID_BONUS", "LocalRetentionController.NOTIF_ID_BONUS_WILL_EXPIRE"}},
        {"daily bonus back on", Value::list({"dailyBonus"}), Value::list(), {}},
        {"party back on", Value::list({"party"}), Value::list({"chat"}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player->getLocalSettings().setDisabledNotificationCategoriesFromServer(c.first);
        fakes.push->cancelledNotifications.clear();
        save(Value::object({{"disabledNotifCategories", c.then}}));
        EXPECT_EQ(fakes.push->cancelledNotifications, c.cancelled);
        // Read before the answer is given: the cached reply is patched as part of the save.
        EXPECT_EQ(cachedCategories(), Json::stringify(c.then));
        ASSERT_TRUE(respond(SAVING_PATH, Value::object()));
        loop().advance(0);
    }
}

TEST_F(SettingsSavingTest, AFailedSaveRemovesTheOverlayShowsAPopupAndPutsEverythingBack) {
    const struct {
        const char* what;
        // A function rather than a reply value, because being offline is a series of connection
        // errors and not one answer.
        std::function<void()> fail;
        const char* popup;
    } cases[] = {
        {"an error reply", [this] { ASSERT_TRUE(respond(SAVING_PATH, Value::object({{"error", "SOMETHING"}}))); },
         "serverErrorPopup:"},
        {"offline",
         [this] {
             host.connected = false;
             // One error is not enough, as the call may be tried again. Each round breaks the
             // connections that are open and then moves the loop on by 600, so that a new attempt
             // is broken in the next round.
             for (int attempt = 0; attempt < 4; ++attempt) {
                 for (auto& connection : http.sent)
                     if (connection->isOpen()) connection->ioError();
                 loop().advance(600);
             }
         },
         "noInternetPopup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The offline case leaves the host disconnected, so the connection is set here for each
        // case and once more after the loop.
        host.connected = true;
        host.calls.clear();
        completions = 0;
        // Local settings and cached reply both start from ["chat"] and not from the fixture's
        // empty list. A restored value can then be told from one that was merely cleared.
        player->getLocalSettings().setDisabledNotificationCategoriesFromServer(Value::list({"chat"}));
        patchCache(Value::list({"chat"}));
        save(Value::object({{"disabledNotifCategories", Value::list({"playlist"})}, {"shouldFilterChat", true}}));
        // Shows that the cache really was changed, without which the check for ["chat"] after the
        // failure would prove nothing.
        EXPECT_EQ(cachedCategories(), R"(["playlist"])");
        c.fail();
        loop().advance(0);
        EXPECT_EQ(completions, 0) << "the screen stays";
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "removeLoadingScreen"), 1);
        EXPECT_EQ(popups(), SavingCalls{c.popup});
        EXPECT_EQ(player->getLocalSettings().disabledNotificationCategories(), std::vector<std::string>{"chat"});
        EXPECT_FALSE(player->getLocalSettings().chatFiltered);
        EXPECT_EQ(cachedCategories(), R"(["chat"])");
    }
    // Leaving again retries: the same values differ again and are sent.
    host.connected = true;
    // The cases above have already sent requests to this path, so the retry is measured against
    // the count so far.
    const int sent = requestsTo(SAVING_PATH);
    save(Value::object({{"shouldFilterChat", true}}));
    EXPECT_EQ(requestsTo(SAVING_PATH), sent + 1);
}

TEST_F(SettingsSavingTest, TheDisabledCategoriesLeaveTheExceptionsOut) {
    player->getLocalSettings().setDisabledNotificationCategoriesFromServer(Value::list({"chat", "party", "playlist"}));
    EXPECT_EQ(settings().getDisabledNotifCategories({"party"}), (std::vector<std::string>{"chat", "playlist"}));
    // With "party" already in the list, the legacy party switch does not add it a second time.
    player->getLocalSettings().setLegacyPartyNotifEnabled(false);
    EXPECT_EQ(settings().getDisabledNotifCategories(), (std::vector<std::string>{"chat", "party", "playlist"}));
}

TEST_F(SettingsSavingTest, ABlockedPageBecomesOpponentsAndFeedsTheBlockList) {
    // The block list is shared through its singleton, and the sizes below are absolute, so it has
    // to start empty.
    BlockListProxy::instance().purge();
    const FuturePtr page = settings().fetchBlockedUsers(20);
    EXPECT_EQ(fieldOf("api/v3/me/block/list", "startIndex"), "20");
    EXPECT_EQ(fieldOf("api/v3/me/block/list", "userId"), ME);
    ASSERT_TRUE(respond("api/v3/me/block/list",
                        Value::object({{"blocked", Value::list({Value::object({{"id", "7"}}), Value::object({{"id", "8"}})})},
                                       {"totalCount", 22}})));
    loop().advance(0);
    ASSERT_TRUE(page->isSuccess());
    ASSERT_EQ(page->result()->getRight().size(), 2u);
    // The entries keep the order of the reply: id "8" came second and is found at index 1.
    EXPECT_EQ(page->result()->getRight().asList()->at(1).as<OpponentDetails>()->getOpponentId(), "8");
    EXPECT_EQ(BlockListProxy::instance().getBlockList().size(), 2u);
    // The total comes from the reply and not from the entries received: 22 with only two on this
    // page.
    EXPECT_EQ(BlockListProxy::instance().totalCount(), 22);

    // No "blocked": an empty page, the total still taken; errors fail the future.
    const FuturePtr empty = settings().fetchBlockedUsers();
    ASSERT_TRUE(respond("api/v3/me/block/list", Value::object({{"totalCount", 3}})));
    loop().advance(0);
    ASSERT_TRUE(empty->isSuccess());
    EXPECT_EQ(empty->result()->getRight().size(), 0u);
    EXPECT_EQ(BlockListProxy::instance().totalCount(), 3);
    const FuturePtr refused = settings().fetchBlockedUsers();
    ASSERT_TRUE(respond("api/v3/me/block/list", Value::object({{"error", "AUTHENTICATION_FAILED"}})));
    loop().advance(0);
    ASSERT_TRUE(refused->isFailure());
    // The future's result has two sides: the page is on the right after a success, the error text
    // on the left after a failure.
    EXPECT_EQ(refused->result()->getLeft().toText(), "AUTHENTICATION_FAILED");
}

}  // namespace
}  // namespace qx
