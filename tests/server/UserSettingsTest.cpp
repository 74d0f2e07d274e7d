/*
 * Checks how notification categories are worked out from three sources: the player's list of
 * disabled ones, two legacy switches and, on Android, the device's channels. The player's own
 * update clears the legacy switches, while a list from the server leaves them in force. The rest
 * covers reading and writing the other settings as an object, and how one of them seeds a flag on
 * the signed-in player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "server/UserSettings.h"
#include "support/FakeGameHost.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using Categories = std::vector<std::string>;

class UserSettingsTest : public test::ServerFixture {
protected:
    // Which of the seven categories are enabled, as a text of 0 and 1 in this order.
    static std::string enabled(const UserSettings& s) {
        // The order fixes what each digit means in the expected texts: in "1101110" the third and
        // the last are 0, so "chat" and "signup" are off.
        std::string out;
        for (const char* c : {"PvP_yourTurn", "playlist", "chat", "specialEvent", "party", "dailyBonus", "signup"})
            out += s.isNotificationCategoryEnabled(c) ? '1' : '0';
        return out;
    }

    UserSettings settings;
};

TEST_F(UserSettingsTest, TheLegacySwitchesOverrideTheCategoryList) {
    struct Case {
        const char* name;
        bool push;
        bool party;
        Categories list;
        const char* enabled;
        Categories effective;
    };
    // Legacy push off disables the first four categories and puts them in place of the list, so a
    // listed "dailyBonus" stays enabled. Legacy party off keeps the list and adds "party" only if
    // it is not there yet: with "party" and "chat" listed, the result is those two, not three.
    // With both off, the four come first and "party" follows.
    const Case cases[] = {
        {"defaults", true, true, {}, "1111111", {}},
        {"the list alone", true, true, {"chat", "signup"}, "1101110", {"chat", "signup"}},
        {"legacy push off, empty list", false, true, {}, "0000111", {"PvP_yourTurn", "playlist", "chat", "specialEvent"}},
        {"legacy push off ignores the list", false, true, {"dailyBonus"}, "0000111",
         {"PvP_yourTurn", "playlist", "chat", "specialEvent"}},
        {"legacy party off, empty list", true, false, {}, "1111011", {"party"}},
        {"legacy party off, party listed", true, false, {"party", "chat"}, "1101011", {"party", "chat"}},
        {"both off", false, false, {"party"}, "0000011", {"PvP_yourTurn", "playlist", "chat", "specialEvent", "party"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh settings for each case, so a switch turned off in one row does not reach the next.
        UserSettings s;
        s.setLegacyPushNotifEnabled(c.push);
        s.setLegacyPartyNotifEnabled(c.party);
        Value list = Value::list();
        for (const auto& item : c.list) list.push(item);
        s.setDisabledNotificationCategoriesFromServer(list);
        EXPECT_EQ(enabled(s), c.enabled);
        EXPECT_EQ(s.getEffectiveCategories(), c.effective);
        EXPECT_EQ(s.hasLegacySettings(), !c.push || !c.party);
    }
}

TEST_F(UserSettingsTest, TheServerListLosesItsDuplicatesAndNullEmptiesIt) {
    settings.setDisabledNotificationCategoriesFromServer(Value::list({"chat", "party", "chat"}));
    EXPECT_EQ(settings.disabledNotificationCategories(), (Categories{"chat", "party"}));
    // Null from the server clears the earlier list instead of leaving it as it was.
    settings.setDisabledNotificationCategoriesFromServer(Value());
    EXPECT_TRUE(settings.disabledNotificationCategories().empty());
}

TEST_F(UserSettingsTest, OnAndroidACategoryWhoseChannelIsOffIsDisabled) {
    DeviceProfileScope android(DeviceProfile::named("android"));
    // The channel turns the category off in the query only; the list of effective categories stays
    // empty.
    fakes.push->channelsOff = {"chat"};
    EXPECT_EQ(enabled(settings), "1101111");
    EXPECT_TRUE(settings.getEffectiveCategories().empty()) << "the device's channels are not the player's list";

    // Takes over while the Android profile is still in scope; the channel fake stays unchanged, so
    // the profile alone makes the difference.
    DeviceProfileScope iphone(DeviceProfile::named("iphone"));
    EXPECT_EQ(enabled(settings), "1111111") << "channels count only on Android";
}

TEST_F(UserSettingsTest, ThePlayersChoiceEndsTheLegacySettingsAndTakesOnlyANewSet) {
    settings.setDisabledNotificationCategoriesFromServer(Value::list({"chat", "party"}));
    // The return value tells whether anything was taken. For an equal set it is false, and the
    // held order is kept.
    EXPECT_FALSE(settings.updateDisabledNotificationCategories({"party", "chat"})) << "the same set in another order";
    EXPECT_EQ(settings.disabledNotificationCategories(), (Categories{"chat", "party"}));

    // Repeats are removed before the list is stored, so one entry remains.
    EXPECT_TRUE(settings.updateDisabledNotificationCategories({"signup", "signup"}));
    EXPECT_EQ(settings.disabledNotificationCategories(), (Categories{"signup"}));

    settings.setLegacyPushNotifEnabled(false);
    // The list is the same, but the call still reports a change because it ends the legacy switch.
    // Afterwards the list alone decides and only "signup" is off, giving "1111110".
    EXPECT_TRUE(settings.updateDisabledNotificationCategories({"signup"})) << "an unchanged list under legacy settings";
    EXPECT_FALSE(settings.hasLegacySettings());
    EXPECT_EQ(enabled(settings), "1111110");
}

TEST_F(UserSettingsTest, ASettingsObjectTakesItsSwitchesKeyByKey) {
    // The types of the values are mixed on purpose: a real Boolean is applied, while null, the
    // text "false" and the number 1 leave their settings as they were.
    settings.fromObject(Value::object({{"soundsFX", false},
                                       {"shouldPostOGAction", Value()},
                                       {"chatFiltered", true},
                                       {"partyNotificationEnabled", "false"},
                                       {"userOnlineStatusShown", false},
                                       {"shouldShowNotifSettingsBadge", 1}}));
    EXPECT_FALSE(settings.soundsFX);
    EXPECT_TRUE(settings.shouldPostOGAction) << "null changes nothing";
    EXPECT_TRUE(settings.chatFiltered);
    EXPECT_FALSE(settings.hasLegacySettings()) << "a text is not a Boolean";
    EXPECT_FALSE(settings.userOnlineStatusShown);
    EXPECT_FALSE(settings.shouldShowNotifSettingsBadge) << "only a Boolean sets the badge";

    // The same key as above, now with a real Boolean, does switch the legacy setting.
    settings.fromObject(Value::object({{"partyNotificationEnabled", false}}));
    EXPECT_TRUE(settings.hasLegacySettings());
    // The settings no input has touched come out with their defaults, all true here. The legacy
    // switch just turned off has no key in the written object.
    EXPECT_EQ(Value::object({{"soundsFX", false},
                             {"shouldPostOGAction", true},
                             {"opponentAnswerShown", true},
                             {"chatFiltered", true},
                             {"showChatConfirmationPowerUp", true},
                             {"showRecentPvpFirst", true},
                             {"userOnlineStatusShown", false},
                             {"userLocationShown", true},
                             {"shouldShowNotifSettingsBadge", false}}),
              settings.toObject());
}

TEST_F(UserSettingsTest, QuizPreloadingSeedsTheFlagOnlyWhenThePlayerHasNone) {
    test::FakeGameHost host;
    // The seed goes to the signed-in player's flags, so this test needs a session, unlike those
    // that use bare settings.
    signIn("A", "token-A");
    auto user = SessionProxy::create()->getUser();
    user->getLocalSettings().fromObject(Value::object({{"quizPreloadingEnabled", true}}));
    EXPECT_EQ(user->getFlagValue(UserFlagsController::QUIZ_PRELOADING_ENABLED), Value(true));

    // The flag exists by now, so the false is not written over it: the setting gives a first value
    // and does not keep the flag in step.
    user->getLocalSettings().fromObject(Value::object({{"quizPreloadingEnabled", false}}));
    EXPECT_EQ(user->getFlagValue(UserFlagsController::QUIZ_PRELOADING_ENABLED), Value(true));
}

}  // namespace
}  // namespace qx
