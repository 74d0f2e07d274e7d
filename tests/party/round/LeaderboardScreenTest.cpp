/*
 * Drives the leaderboard screen through the screen manager and checks how it reacts to board
 * answers, failures, repeated setups and taps on a player. A live board is opened with open(),
 * which leaves its request pending, and the test then settles that request with answerBoard() or
 * failBoard(). Rows reach the party object as well as the view, so the two can be compared when an
 * answer comes while the screen is off the stage. The order of navigation and answers matters:
 * settle() has to run after each change of screen so that the transition is over before the next
 * check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "party/logic/PartyManagerFixture.h"
#include "party/round/LeaderboardScreen.h"
#include "party/round/LeaderboardView.h"
#include "party/round/LeaderboardViewFinal.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "quiz/SoundBundler.h"
#include "server/ProfileDetails.h"
#include "server/ProfileProxy.h"
#include "ui/navigation/IPartyHeaderView.h"

namespace qx::test {
namespace {

// A host whose server-error popups hand out futures the test settles (the player's dismissal).
class LeaderboardScreenErrorPopupHost : public FakeGameHost {
public:
    // The base call still runs, but its result is dropped: the caller gets the very future stored
    // here, so completing the stored one continues the caller's flow.
    FuturePtr showServerErrorPopup(const std::string& addedText) override {
        FakeGameHost::showServerErrorPopup(addedText);
        serverErrorPopups.push_back(std::make_shared<TriggerFuture>());
        return serverErrorPopups.back();
    }
    // In the order shown, so index 0 is the first popup; an empty list means that no popup was
    // asked for.
    std::vector<TriggerFuturePtr> serverErrorPopups;
};

// The leaderboard screen shown by the real screen manager over the party details (a stand-in),
// its requests answered by the test.
class LeaderboardScreenTest : public PartyManagerFixture {
protected:
    // The party goes into the store and the details screen is shown before any test opens the
    // leaderboard. That leaves a screen underneath for "back" to return to.
    LeaderboardScreenTest() {
        screenStandIns.screen("ProfileScreen");
        rocks = std::make_shared<Party>("p1");
        // The band from 4 supplies the section row that the final board test counts; the band from
        // 1 to 3 adds no section there.
        rocks->updateWithObject(party("p1", {{"name", "Rock party"},
                                             {"rewards", Value::list({Value::object({{"fromRank", 1}, {"toRank", 3}, {"coins", 500}}),
                                                                      Value::object({{"fromRank", 4}, {"toRank", 50}, {"coins", 50}})})}}));
        Vono::store().updateModel(rocks, true);
        screens->showScreen("PartyDetailsScreen");
        settle();
    }

    // Gives the screen the party and the claim flag; with the flag set the board fills from the
    // party's stored rows and sends no request. The result is null if the shown screen has another
    // type, which is why tests assert on it first.
    std::shared_ptr<LeaderboardScreen> open(bool fromClaimRewards = false) {
        auto shown = std::dynamic_pointer_cast<LeaderboardScreen>(
            screens->showScreen("LeaderboardScreen", {Value(rocks), Value(fromClaimRewards)}, true));
        settle();
        return shown;
    }
    // One second of loop time, in milliseconds.
    void settle() { loop().advance(1000); }

    // A board of count players "u1"... with falling scores; the player at meAt (1-based, 0: absent).
    static Value board(int count, int meAt = 0) {
        // Scores fall by 10 per place, so "u1" has 9990 and "u20" has 9800. With meAt 10 the tenth
        // key is ME instead of "u10"; the count stays the same.
        Value users = Value::object();
        for (int i = 1; i <= count; ++i)
            users.set(i == meAt ? std::string(ME) : "u" + std::to_string(i),
                      Value::object({{"displayName", "Player " + std::to_string(i)}, {"score", 10000 - i * 10}, {"roundsPlayed", 2}}));
        return Value::object({{"event", Value::object({{"p1", Value::object({{"users", users}})}})}});
    }
    bool answerBoard(int count, int meAt = 0) { return respond("api/v3/party/leaderboard", board(count, meAt)); }
    bool failBoard() {
        // The failure is an error object in the answer's body, under the same path that
        // answerBoard() uses.
        return respond("api/v3/party/leaderboard", Value::object({{"error", "INTERNAL_ERROR"}, {"message", "down"}}));
    }
    // The client logs that begin with the text.
    int clientLogsStarting(const std::string& text) const {
        int n = 0;
        // rfind() with position 0 can match only at the start, so this is a prefix test; the bool
        // adds 0 or 1.
        for (const auto& entry : clientLogs.entries) n += entry.message.rfind(text, 0) == 0;
        return n;
    }
    std::shared_ptr<RecordingScreen> standIn() { return std::dynamic_pointer_cast<RecordingScreen>(screens->getCurrentScreen()); }

    // As a member it is built before the constructor's body shows the first screen.
    LeaderboardScreenErrorPopupHost errorHost;
    PartyPtr rocks;
};

TEST_F(LeaderboardScreenTest, AResultArrivingOffStageIsDroppedAndTheNextSetupRequestsAgain) {
    auto shown = open();
    ASSERT_TRUE(shown);
    EXPECT_EQ(requestsTo("api/v3/party/leaderboard"), 1);
    EXPECT_EQ(sent("api/v3/party/leaderboard", "eventId"), "p1");
    EXPECT_TRUE(shown->loadingWheel()) << "the wheel stands while the board loads";

    // Leaves while the first request is still open, so that its answer finds the screen inactive.
    screens->showScreen("PartyListScreen", {}, true);
    settle();
    ASSERT_FALSE(shown->isActive());
    ASSERT_TRUE(answerBoard(20, 10));
    EXPECT_FALSE(shown->leaderboardLoaded()) << "a result off the stage is dropped";
    EXPECT_EQ(shown->view()->items().size(), 0u);
    EXPECT_EQ(rocks->leaderboardEntries().size(), 20u) << "the service's rows stay in the party";

    // Going back brings the same screen object on again, now with no board loaded, so its setup
    // sends request number two.
    screens->showPreviousScreen();
    settle();
    ASSERT_EQ(screens->getCurrentScreen(), shown);
    EXPECT_EQ(requestsTo("api/v3/party/leaderboard"), 2) << "the next setup asks again";
    ASSERT_TRUE(answerBoard(20, 10));
    EXPECT_TRUE(shown->leaderboardLoaded());
    EXPECT_FALSE(shown->loadingWheel());
    // Found because the answer carries ME at place 10.
    ASSERT_TRUE(shown->view()->myEntry());
    EXPECT_EQ(shown->title(), "ROCK PARTY");
    EXPECT_EQ(shown->headerColor(), rocks->color());

    // Back again from another screen: a loaded board stays as it is and asks nothing.
    screens->showScreen("PartyListScreen", {}, true);
    // The count below must still be 2: the setup is repeated, but the board loaded by the second
    // request is kept.
    settle();
    screens->showPreviousScreen();
    settle();
    EXPECT_EQ(requestsTo("api/v3/party/leaderboard"), 2);
}

TEST_F(LeaderboardScreenTest, ALongNameTakesTheBarsRoomBesideTheBackButtonWhileTheBoardShows) {
    rocks->updateWithObject(party("p1", {{"name", "Country Daily Party of the Summer"}}));
    auto shown = open();
    ASSERT_TRUE(shown && answerBoard(5));
    auto* bar = dynamic_cast<IPartyHeaderView*>(screens->getPartyHeader().get());
    ASSERT_TRUE(bar && bar->clip());
    const auto clip = std::dynamic_pointer_cast<DisplayObjectContainer>(bar->clip());
    const auto title = clip->getDescendantAs<TextField>("headerText");
    const DisplayObjectPtr chevron = clip->getDescendant("backButton.arrow");
    ASSERT_TRUE(title && chevron);
    // The field as the art places it: from 100 to 540, so its centre is 320. The widened title
    // must keep that centre although it starts further left.
    const double artX = 100, artWidth = 440;
    // Centred on the bar from past the chevron; the back button under it keeps its taps.
    EXPECT_GT(title->x(), chevron->getBounds(clip.get()).right());
    EXPECT_LT(title->x(), artX);
    EXPECT_NEAR(title->x() + title->width() / 2, artX + artWidth / 2, 0.5);
    EXPECT_FALSE(title->mouseEnabled());
    // Compares the first 19 characters, so the check does not depend on how the end of the name is
    // fitted.
    EXPECT_EQ(title->text().substr(0, 19), "COUNTRY DAILY PARTY");

    // Another screen's bar gets the art's field back.
    screens->showScreen("PartyListScreen", {}, true);
    // The same text field object is read again below, so what the leaderboard changed on it must
    // have been undone.
    settle();
    EXPECT_EQ(title->x(), artX);
    EXPECT_EQ(title->width(), artWidth);
    EXPECT_TRUE(title->mouseEnabled());
}

TEST_F(LeaderboardScreenTest, AFirstFailureShowsTheServerErrorPopupAndItsDismissalGoesBack) {
    auto shown = open();
    ASSERT_TRUE(failBoard());
    EXPECT_FALSE(shown->loadingWheel());
    ASSERT_EQ(errorHost.serverErrorPopups.size(), 1u);
    EXPECT_EQ(clientLogsStarting("Couldn't get leaderboard: "), 1);
    // The future is still open here; completing it below stands for the player's dismissal and
    // sends the screen back to the details screen shown by the fixture.
    EXPECT_EQ(screens->getCurrentScreen(), shown) << "the popup is up; the screen waits";
    errorHost.serverErrorPopups[0]->complete();
    settle();
    ASSERT_TRUE(currentScreen());
    EXPECT_EQ(currentScreen()->className, "PartyDetailsScreen");
}

// The first request's late failure after a second one loaded the board: the stored rows stay,
// with no popup.
TEST_F(LeaderboardScreenTest, AFailureAfterTheBoardLoadedShowsTheStoredRows) {
    auto shown = open();
    // Leaving and returning before any answer gives two open requests for one screen.
    screens->showScreen("PartyListScreen", {}, true);
    settle();
    screens->showPreviousScreen();
    settle();
    ASSERT_EQ(requestsTo("api/v3/party/leaderboard"), 2);
    // The second request answers first.
    int answered = 0;
    // Walks from the newest request to the oldest and stops after one answer, so the first request
    // stays open for failBoard() below.
    for (auto it = http.sent.rbegin(); it != http.sent.rend() && !answered; ++it)
        if ((*it)->isOpen() && endsWith((*it)->request.url, "api/v3/party/leaderboard")) {
            (*it)->respond(Json::stringify(board(12, 5)));
            ++answered;
        }
    ASSERT_TRUE(shown->leaderboardLoaded());
    // Taken before the failure, to show that the late error neither clears nor refills the list.
    const std::size_t items = shown->view()->items().size();
    ASSERT_TRUE(failBoard());
    EXPECT_TRUE(errorHost.serverErrorPopups.empty());
    // The failure is still logged, though the player sees nothing of it.
    EXPECT_EQ(clientLogsStarting("Couldn't get leaderboard: "), 1);
    EXPECT_EQ(shown->view()->items().size(), items);
    EXPECT_EQ(screens->getCurrentScreen(), shown);
}

TEST_F(LeaderboardScreenTest, TheFinalBoardFillsFromTheStoredStandingOnEverySetupWithoutARequest) {
    std::vector<LeaderboardEntry> rows;
    // Ranks are set by hand because these rows do not come from a server answer.
    for (int i = 1; i <= 6; ++i) {
        LeaderboardEntry e("u" + std::to_string(i), "Player", "", 1000 - i, nullptr);
        e.setRank(i);
        rows.push_back(e);
    }
    rocks->setLeaderboardEntries(rows);
    auto shown = open(true);
    auto* final = dynamic_cast<LeaderboardViewFinal*>(shown->view());
    ASSERT_TRUE(final);
    EXPECT_EQ(requestsTo("api/v3/party/leaderboard"), 0);
    EXPECT_EQ(final->items().size(), 7u) << "six rows and the band from 4";
    EXPECT_EQ(final->podium().slot(1).getUserId(), "u1");

    // With five rows left and the same section from 4, the next setup must give six items. The
    // view object stays the same, so the old items have to be replaced.
    rows.pop_back();
    rocks->setLeaderboardEntries(rows);
    screens->showScreen("PartyListScreen", {}, true);
    settle();
    screens->showPreviousScreen();
    settle();
    EXPECT_EQ(final->items().size(), 6u) << "filled again from the party's rows";
    EXPECT_EQ(requestsTo("api/v3/party/leaderboard"), 0);
}

// A tap on a rival: the click sound and the loading overlay, the summary refresh retried once,
// the cached details dropped, then the profile opens, also when both refreshes failed.
TEST_F(LeaderboardScreenTest, AProfileOpensAfterAFailedRefreshRetriedOnceWithItsCachedDetailsDropped) {
    auto shown = open();
    // The player is at place 2, so "u5" is a rival.
    ASSERT_TRUE(answerBoard(8, 2));
    // Seeds the cache with an old entry, so that its absence at the end shows it was dropped.
    ProfileProxy::instance().setProfileDetails(std::make_shared<ProfileDetails>(Value::object({{"id", "u5"}, {"name", "Old"}})));
    ASSERT_TRUE(ProfileProxy::instance().getProfileDetails("u5"));
    // Emptied so that the comparison below sees the click sound alone.
    sounds.played.clear();

    shown->profileClickSignal().dispatch("u5");
    EXPECT_EQ(sounds.played, std::vector<std::string>{SoundBundler::SoundButtonClick});
    EXPECT_TRUE(screens->isLoadingScreenDisplayed());
    // Counted after the tap, so it already includes the refresh that the tap sent. The first
    // failure must raise it by one and the second must leave it there.
    const int before = requestsTo("api/v3/profile/get");
    ASSERT_GE(before, 1);
    ASSERT_TRUE(respond("api/v3/profile/get", Value::object({{"error", "INTERNAL_ERROR"}, {"message", "down"}})));
    EXPECT_EQ(requestsTo("api/v3/profile/get"), before + 1) << "one retry";
    EXPECT_EQ(screens->getCurrentScreen(), shown);
    ASSERT_TRUE(respond("api/v3/profile/get", Value::object({{"error", "INTERNAL_ERROR"}, {"message", "down"}})));
    EXPECT_EQ(requestsTo("api/v3/profile/get"), before + 1) << "no second retry";
    settle();
    // Checked after both refreshes failed: the old details go even when nothing newer has arrived.
    EXPECT_FALSE(ProfileProxy::instance().getProfileDetails("u5")) << "shown fresh";
    ASSERT_TRUE(standIn());
    EXPECT_EQ(standIn()->className, "ProfileScreen");
    EXPECT_EQ(standIn()->calls, std::vector<std::string>{"setProfileId(u5)"});
    EXPECT_FALSE(screens->isLoadingScreenDisplayed());
}

}  // namespace
}  // namespace qx::test
