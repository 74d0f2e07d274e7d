/*
 * Checks what the player sees and what is logged when achievements arrive from a finished game, a
 * progress request or stored profile details. New achievements queue as toasts that play one at a
 * time as frames are run. The list screen shows a wheel until the list it waits for is there and
 * then fills its slots: the player's own list has to come from the server, another player's comes
 * from the stored details. Frames have to be run after a screen is asked for, since the real
 * screen manager is at work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "profile/AchievementsFixture.h"
#include "server/ProfileProxy.h"
#include "ui/IScreenManager.h"

namespace qx::test {
namespace {

// The achievement controller of player "42" over the scripted transport, with the real
// screen manager, list screen and notifications.
class AchievementControllerTest : public AchievementsFixture {
protected:
    // Keeps the entries that have both the general game state id and the progress title in front,
    // so other client logs do not disturb the exact comparison. The order of logging is preserved.
    std::vector<std::string> achievementErrors() const {
        std::vector<std::string> out;
        for (const auto& entry : clientLogs.entries)
            if (entry.errorId == ErrorType::ERROR_GAME_STATE_GENERAL.id() &&
                entry.message.starts_with(AchievementController::PROGRESS_ERROR_TITLE))
                out.push_back(entry.message);
        return out;
    }
    // Runs the frames of one toast's clip.
    void playOneToast() { frames(160); }
};

TEST_F(AchievementControllerTest, ThreeNewAchievementsShowAsThreeToastsOneAfterAnother) {
    // All three arrive in one reply, yet a single toast shows at once and the others wait in the
    // order of the list.
    achievements.handleAchievementResponse(Value::object(
        {{"cash", 12},
         {"newAchievements", Value::list({level("ACHIEVEMENT_DUEL", 0, 1, 1, true, true),
                                          level("ACHIEVEMENT_NAME_THAT_TUNE", 4, 5, 5, true, true),
                                          level("ACHIEVEMENT_HIGHSCORE", 1, 500, 500, false, true)})}}));
    EXPECT_EQ(toasts(), std::vector<std::string>{"Duelist: I"});
    // 20 frames are well short of the 160 that one clip is given, so the first toast is still up.
    frames(20);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Duelist: I"}) << "the next waits while one shows";
    playOneToast();
    EXPECT_EQ(toasts(), std::vector<std::string>{"Name That Tune: V"}) << "shown once the first left";
    playOneToast();
    EXPECT_EQ(toasts(), std::vector<std::string>{"High Scorer: II"});
    playOneToast();
    EXPECT_TRUE(toasts().empty());
    // The sound belongs to each toast and not to the reply, hence three times for three
    // achievements.
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), std::string(AchievementNotification::SOUND)), 3);
}

TEST_F(AchievementControllerTest, AFinishReplyWithoutANewAchievementsListQueuesNothing) {
    // The key is missing, a text, an object and an empty list in turn, and the last reply is no
    // object at all. Each must be passed over without a toast.
    for (const Value& reply : {Value::object({{"cash", 3}}), Value::object({{"newAchievements", "duel"}}),
                               Value::object({{"newAchievements", Value::object({{"name", "ACHIEVEMENT_DUEL"}})}}),
                               Value::object({{"newAchievements", Value::list()}}), Value("text")}) {
        achievements.handleAchievementResponse(reply);
        EXPECT_TRUE(toasts().empty()) << Json::stringify(reply);
    }
}

TEST_F(AchievementControllerTest, TheTitleIsTheNameAndTheLevelsNumeral) {
    struct Case {
        Value level;
        const char* title;
    };
    const std::vector<Case> cases = {{Value(0), "Duelist: I"}, {Value(4), "Duelist: V"},  {Value(2.0), "Duelist: III"},
                                     {Value(5), "Duelist"},    {Value(-1), "Duelist"},     {Value(1.5), "Duelist"},
                                     {Value("2"), "Duelist"},  {Value(), "Duelist"}};
    for (const Case& c : cases)
        EXPECT_EQ(AchievementController::titleOf(Value::object({{"name", "ACHIEVEMENT_DUEL"}, {"level", c.level}})),
                  c.title)
            << Json::stringify(c.level);
    // A name without a translation stands as it is and still gets its numeral.
    EXPECT_EQ(AchievementController::titleOf(Value::object({{"name", "NO_SUCH_KEY"}, {"level", 1}})), "NO_SUCH_KEY: II");
}

TEST_F(AchievementControllerTest, AProgressReplyReachesTheCallbackOnlyWhenItListsTheAchievements) {
    struct Case {
        const char* reply;
        std::vector<std::string> errors;
    };
    const std::string title = std::string(AchievementController::PROGRESS_ERROR_TITLE) + " :: ";
    // An empty list is a valid answer and reaches the callback. Text that is not JSON logs two
    // errors, in the order given, while the other faulty replies log one.
    const std::vector<Case> cases = {
        {R"({"achievements":[{"name":"A"},{"name":"B"}]})", {}},
        {R"({"achievements":[]})", {}},
        {"not json", {title + "Wrong data sent", title + "Wrong Data Received"}},
        {R"({"error":"AUTHENTICATION_FAILED"})", {title + "AUTHENTICATION_FAILED"}},
        {R"({"achievements":{"name":"A"}})", {title + "Achievements not properly formated"}},
        {R"({"progress":[]})", {title + "Achievements not properly formated"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Emptied for each reply, so the errors compared belong to this request alone.
        clientLogs.entries.clear();
        std::vector<Value> heard;
        achievements.getAchievementsProgress([&](const Value& list) { heard.push_back(list); });
        EXPECT_EQ(fieldOf("api/v3/me/achievement/progress", "userId").value_or(""), ME);
        bool answered = false;
        // Written out by hand because the replies are raw text, one of them not JSON. It stops at
        // the first open request, the one just sent, as those of earlier cases are already
        // answered.
        for (auto& connection : http.sent)
            if (connection->isOpen() && connection->request.url.ends_with("api/v3/me/achievement/progress")) {
                connection->respond(c.reply);
                answered = true;
                break;
            }
        ASSERT_TRUE(answered);
        EXPECT_EQ(achievementErrors(), c.errors);
        // The callback and the errors exclude each other: one call without errors, and none as
        // soon as there is one.
        ASSERT_EQ(heard.size(), c.errors.empty() ? 1u : 0u);
        // Both sides are compared as JSON text, which shows that the list is handed on unchanged.
        if (!heard.empty()) { EXPECT_EQ(Json::stringify(heard[0]), Json::stringify(Json::parse(c.reply).getRight().get("achievements"))); }
    }
}

TEST_F(AchievementControllerTest, TheOwnListWaitsForTheServerEvenWithCachedDetails) {
    // The cached details carry the player's own id and one achievement, so a screen that used them
    // would show a slot at once.
    auto own = std::make_shared<ProfileDetails>(
        Json::parse(R"({"id":"42","name":"ann","achievements":[{"name":"ACHIEVEMENT_DUEL","level":0}]})").getRight());
    ProfileProxy::instance().setProfileDetails(own);
    achievements.showAchievements();
    frames(40);
    auto screen = listScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->profileId(), ME);
    EXPECT_TRUE(screen->wheel()) << "the cached list is not the server's";
    EXPECT_TRUE(screen->slots().empty());
    ASSERT_TRUE(respond("api/v3/me/achievement/progress",
                        Value::object({{"achievements", Value::list({level("ACHIEVEMENT_DUEL", 0, 1, 1, true, true),
                                                                     level("ACHIEVEMENT_DUEL", 1, 1, 10)})}})));
    EXPECT_FALSE(screen->wheel());
    // Two slots match the reply; the cached list would have given one.
    ASSERT_EQ(screen->slots().size(), 2u);
}

TEST_F(AchievementControllerTest, AnotherPlayersListComesFromTheCachedDetailsOrOnceTheyAreStored) {
    const char* rita = R"({"id":"7","name":"Rita","achievements":[{"name":"ACHIEVEMENT_DUEL","level":2,"completed":true}]})";
    // Stored before the screen opens, so the list can be filled without a wait or a request.
    ProfileProxy::instance().setProfileDetails(std::make_shared<ProfileDetails>(Json::parse(rita).getRight()));
    achievements.showFriendAchievements("7");
    frames(40);
    ASSERT_TRUE(listScreen());
    EXPECT_EQ(listScreen()->slots().size(), 1u) << "shown at once";
    EXPECT_EQ(requestsTo("api/v3/me/achievement/progress"), 0);

    // Leaves the first list, so that the screen found below is the one opened for player 8.
    if (IScreenManager* manager = IScreenManager::installed()) manager->showPreviousScreen();
    frames(40);
    // Nothing is stored for player 8, so the screen opens with its wheel and waits for the details
    // to turn up.
    achievements.showFriendAchievements("8");
    frames(40);
    auto screen = listScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->profileId(), "8");
    EXPECT_TRUE(screen->wheel());
    EXPECT_EQ(requestsTo("api/v3/profile/details"), 0) << "the controller does not fetch them";
    // The open screen hears of every stored profile but has to match the id: details for 9 must
    // not end the wait for 8.
    ProfileProxy::instance().setProfileDetails(std::make_shared<ProfileDetails>(
        Json::parse(R"({"id":"9","name":"Other","achievements":[]})").getRight()));
    EXPECT_TRUE(screen->wheel()) << "another player's details";
    // Storing the details for 8 is enough to fill the open screen; it is not shown again.
    ProfileProxy::instance().setProfileDetails(std::make_shared<ProfileDetails>(Json::parse(
        R"({"id":"8","name":"Sam","achievements":[{"name":"ACHIEVEMENT_DUEL","level":0},{"name":"ACHIEVEMENT_DUEL","level":1}]})")
                                                                                    .getRight()));
    EXPECT_FALSE(screen->wheel());
    EXPECT_EQ(screen->slots().size(), 2u);
}

}  // namespace
}  // namespace qx::test
