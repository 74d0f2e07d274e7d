/*
 * Checks the settings controller by what each action leaves behind: popups and logout at the host,
 * deletion requests, updates sent to the server, and the player's local settings. Language updates
 * can be seen at once, whereas flags are batched and need the loop to advance first. Recorded
 * calls pile up within a test, so several checks clear them or count from a known number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/util/CurrentLanguage.h"
#include "core/value/Json.h"
#include "platform/Lifetime.h"
#include "pvp/PvPStatus.h"
#include "server/MobileAuthController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "settings/SettingsController.h"
#include "support/FakeProfileController.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

using AccountCalls = std::vector<std::string>;
// These strings follow the host fake's record of a call: its kind, then title, text and buttons,
// and for some the popup's name. Comparing whole lists of them pins the order of the steps too.
constexpr const char* ACCOUNT_DELETE_POPUP =
    "twoButtonPopup:DELETE_CONFIRM_TITLE/DELETE_CONFIRM_DESC/DELETE_BTN/YOUTUBE_CANCEL_BTN/deleteAccount";
constexpr const char* ACCOUNT_REALLY_POPUP =
    "twoButtonPopup:REALLY_DELETE_CONFIRM_TITLE/REALLY_DELETE_CONFIRM_DESC/DELETE_BTN/YOUTUBE_CANCEL_BTN/deleteAccount";
constexpr const char* ACCOUNT_DELETED_NOTICE = "oneButtonPopup:ACCOUNT_DELETED_TITLE/ACCOUNT_DELETE_DESC/OK_BTN";
constexpr const char* ACCOUNT_LOGOUT = "logout:<none>:accountDeleted";

// The controller's account and game settings over the session's fakes, player "42" signed in.
class SettingsAccountTest : public test::SessionFixture {
protected:
    static SettingsController& settings() { return SettingsController::instance(); }
    // The default argument is evaluated anew for each call. The id is set last, so it replaces one
    // given in extra.
    std::shared_ptr<User> makePlayer(Value extra = Value::object()) {
        extra.set("id", ME);
        proxy().updateUser(extra);
        return proxy().currentUser();
    }
    // The flags sent by the batched flag write, as JSON text; empty when none was sent.
    std::string flagsWritten() {
        // Advances the loop by 5 s so that a pending batch goes out before the request is looked
        // up.
        loop().advance(5000);
        const auto flags = fieldOf("api/v3/me/flags/update", "flags");
        // The server answers with the flags it now holds.
        if (flags) respond("api/v3/me/flags/update", Value::object({{"data", proxy().currentUser()->getFlags()}}));
        loop().advance(0);
        // Forgets all recorded requests, not just the flag write, so each call reports only what
        // happened since the one before.
        http.sent.clear();
        return flags.value_or("");
    }

    test::FakeProfileController profiles;
};

TEST_F(SettingsAccountTest, TheDeletionStopsAtTheFirstRefusalOrFailure) {
    const struct {
        const char* what;
        // Each yes leads one step further: 0 stops at the first popup, 1 at the second, and 2
        // reaches the server.
        int confirmations;  // yes answers before the popup is closed another way
        bool serverConfirms;
        AccountCalls calls;
    } cases[] = {
        {"no to the first", 0, false, {ACCOUNT_DELETE_POPUP}},
        {"no to the second", 1, false, {ACCOUNT_DELETE_POPUP, ACCOUNT_REALLY_POPUP}},
        {"the server refuses", 2, false, {ACCOUNT_DELETE_POPUP, ACCOUNT_REALLY_POPUP}},
        {"confirmed", 2, true, {ACCOUNT_DELETE_POPUP, ACCOUNT_REALLY_POPUP, ACCOUNT_DELETED_NOTICE, ACCOUNT_LOGOUT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The host and profile fakes are shared by all the cases, so what the previous case
        // recorded has to go first.
        host.calls.clear();
        profiles.deletions.clear();
        SettingsController::DELETE_ACCOUNT();
        for (int i = 0; i < c.confirmations; ++i) host.confirmPopup();
        if (c.confirmations < 2) {
            host.closePopup();
            EXPECT_TRUE(profiles.deletions.empty());
        } else {
            // The deletion is asked for only after the second yes, and exactly once.
            ASSERT_EQ(profiles.deletions.size(), 1u);
            if (c.serverConfirms)
                profiles.deletions[0]->complete(Value::object({{"success", true}}));
            else
                profiles.deletions[0]->fail(Value("SERVER_ERROR"));
            host.closePopup();
        }
        EXPECT_EQ(host.calls, c.calls);
    }
}

TEST_F(SettingsAccountTest, TheLanguageIsReconciledOnceAfterEachSignIn) {
    // Stored before the controller is first used in this test, so the device's choice is there
    // when the player signs in.
    fakes.storage->storeText(SettingsController::LOCALE_LANGUAGE_KEY, "de");
    settings();
    const auto player = makePlayer(Value::object({{"selectedLanguage", "en"}}));
    // The device's language wins over the server's: "en" from the record turns into "de", which is
    // then sent.
    EXPECT_EQ(player->selectedLanguage(), "de");
    EXPECT_EQ(requestsTo("api/v3/me/settings/update"), 1);
    EXPECT_EQ(fieldOf("api/v3/me/settings/update", "selectedLanguage"), "de");
    // More player data in the same session leaves it alone.
    makePlayer(Value::object({{"selectedLanguage", "fr"}}));
    // The reconciling has been done for this session, so the server's "fr" stands and the count
    // remains 1.
    EXPECT_EQ(player->selectedLanguage(), "fr");
    EXPECT_EQ(requestsTo("api/v3/me/settings/update"), 1);
    // After a logout the next sign-in reconciles again.
    MobileAuthController::instance().loggingOut.dispatch();
    // The logout armed the reconciling again, so the same "fr" now gives way to "de" and a second
    // update is sent.
    const auto next = makePlayer(Value::object({{"selectedLanguage", "fr"}}));
    EXPECT_EQ(next->selectedLanguage(), "de");
    EXPECT_EQ(requestsTo("api/v3/me/settings/update"), 2);
}

TEST_F(SettingsAccountTest, ANewRecordLearnsTheAppsLanguageAndTheServersHoldIsAnnounced) {
    fakes.storage->storeText(SettingsController::LOCALE_LANGUAGE_KEY, "pl");
    settings();
    std::vector<std::string> saved;
    // Declared after saved and therefore destroyed before it, which matters because the callback
    // holds that vector by reference.
    Lifetime listening;
    CurrentLanguage::savedOnServer().add([&](const std::string& language) { saved.push_back(language); }, listening);
    const auto player = makePlayer();
    EXPECT_EQ(player->selectedLanguage(), "pl");
    EXPECT_EQ(fieldOf("api/v3/me/settings/update", "selectedLanguage"), "pl");
    EXPECT_TRUE(saved.empty()) << "not before the server answered";
    respond("api/v3/me/settings/update", Value::object({{"success", true}}));
    // The announcement is made once the loop has run the reply, so the list is read only after
    // this step.
    loop().advance(0);
    EXPECT_EQ(saved, std::vector<std::string>{"pl"});
    // A choice in the settings too.
    SettingsController::language("de");
    respond("api/v3/me/settings/update", Value::object({{"success", true}}));
    loop().advance(0);
    EXPECT_EQ(saved, (std::vector<std::string>{"pl", "de"}));
    // Sending the language the server writes its texts in already announces nothing.
    SettingsController::language("de");
    respond("api/v3/me/settings/update", Value::object({{"success", true}}));
    loop().advance(0);
    EXPECT_EQ(saved.size(), 2u);
}

TEST_F(SettingsAccountTest, GameSettersWriteOnlyWhatTheyOwn) {
    const auto player = makePlayer();
    settings();
    // Flushes the writes left over from the sign-in, so the later checks see only what the setters
    // send.
    flagsWritten();

    // The sound is stored when it changes only.
    settings().saveSoundsFX(true);
    // Sound is already on for a new player, so writing true changes nothing and no store is
    // pending.
    EXPECT_FALSE(player->isStorePending());
    settings().saveSoundsFX(false);
    EXPECT_FALSE(player->getLocalSettings().soundsFX);
    EXPECT_TRUE(player->isStorePending());

    settings().setShouldShowOpponentAnswer(false);
    EXPECT_FALSE(settings().getShouldShowOpponentAnswer());

    // The weekly matchup is true while unset: writing true sends nothing, false is sent.
    settings().setShouldSaveAdvanceSettingsAsFlags(Value::object({{"shouldShowWeeklyMatchup", true}, {"other", 1}}));
    // The empty text also shows that the unrelated key "other" does not cause a write of its own.
    EXPECT_EQ(flagsWritten(), "");
    settings().setShouldSaveAdvanceSettingsAsFlags(Value::object({{"shouldShowWeeklyMatchup", false}}));
    EXPECT_NE(flagsWritten().find(R"("shouldShowWeeklyMatchup":false)"), std::string::npos);
    EXPECT_FALSE(player->getShouldShowWeeklyMatchup());

    // Quiz preloading is written every time, changed or not.
    for (int i = 0; i < 2; ++i) {
        // The second pass writes the value that is already held and must still send it, which sets
        // this setter apart from the weekly matchup above.
        settings().setQuizPreloadingEnabled(true);
        EXPECT_NE(flagsWritten().find(R"("quizPreloadingEnabled":true)"), std::string::npos) << i;
    }
}

TEST_F(SettingsAccountTest, TheChallengeOrderResortsAndInstallsTheList) {
    const auto player = makePlayer();
    Value::List list;
    // "old" was last active 5000 s before NOW and "new" 10 s before, so the two orders are exact
    // opposites.
    for (const auto& [id, last] : {std::pair{"old", NOW - 5000}, std::pair{"new", NOW - 10}}) {
        auto status = std::make_shared<PvPStatus>();
        status->initWithObject(challenge(id, std::string("o-") + id, last));
        list.emplace_back(std::move(status));
    }
    proxy().setPvpStatusArray(Value::list(std::move(list)));

    // With recent-first off the older challenge leads; switching it on reverses the installed list
    // at once, without a new list from the server.
    settings().setShowRecentPvpFirst(false);
    EXPECT_EQ(listedPvpIds(), (AccountCalls{"old", "new"}));
    EXPECT_FALSE(player->getLocalSettings().showRecentPvpFirst);
    EXPECT_TRUE(player->isStorePending());
    settings().setShowRecentPvpFirst(true);
    EXPECT_EQ(listedPvpIds(), (AccountCalls{"new", "old"}));
}

}  // namespace
}  // namespace qx
