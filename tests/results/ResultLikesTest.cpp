/*
 * Checks the heart marks, the shared-like sound and the on-tour marks on a ResultScreen's song
 * rows, with the server's answers scripted. The constructor creates the game object with its like
 * manager and links the concert lookup by name; show() then puts a screen on the stage without
 * running frames. The tests decide when to call respond() and when to run seconds(), because what
 * the rows show depends on whether an answer comes before the rows, after them, while the screen
 * is off the stage or after a leave tap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/config/GameConstants.h"
#include "core/value/Json.h"
#include "platform/display/MouseEvent.h"
#include "quiz/SoundBundler.h"
#include "results/ResultScreen.h"
#include "results/SongResultInfoContainer.h"
#include "server/UserStatusService.h"
#include "songs/LikeManager.h"
#include "songs/bandsInTown/BandsInTownInterface.h"
#include "support/ClassNameStandIns.h"
#include "support/GameFactoryStandIns.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ResultFixture.h"

namespace qx::test {
namespace {

constexpr const char* IS_LIKING = "api/v3/songs/likes/is-liking";
constexpr const char* CONCERTS = "api/v3/songs/bandsintown";

// A result screen with the game object (the like service) and the server transport scripted.
class ResultLikesTest : public ResultFixture {
protected:
    ResultLikesTest() {
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
        UserStatusService::setHomeTipComplete();
        Game::Config config;
        // The base fixture has made the stage, and the factories member is in place before this
        // body runs, so the game is created with both.
        config.stage = stage;
        Game::create(std::move(config));
        // Google Test's fatal assertions cannot be used in a constructor, hence EXPECT.
        EXPECT_TRUE(dynamic_cast<LikeManager*>(ILikeManager::installed())) << "the game made its like manager";
        // The real lookup, linked into this binary by name.
        standIns.add<BandsInTownInterface>(IConcertLookup::CLASS_NAME, "bandsInTown");
    }
    ~ResultLikesTest() override {
        // A static switch that outlives the test; left on, it would carry over into later tests in
        // the same process.
        GameConstants::isBandsInTownActivated = false;
        if (screen && !screen->isCleanedUp()) screen->cleanUp();
        if (screen && screen->parent()) screen->parent()->removeChild(screen);
        NativeApplicationBackButtonUtil::unregisterBackCallback();
    }

    // A round both players have played (or the player's own, waiting), with these answer artists.
    void show(bool opponentPlayed = true, const std::vector<std::string>& artists = {}) {
        // There are five questions whatever the list's length: missing artists keep the default
        // and extra ones are ignored.
        std::vector<Answers> answers(5);
        for (std::size_t i = 0; i < artists.size() && i < answers.size(); ++i) answers[i].artist = artists[i];
        auto quiz = round(answers, opponentPlayed);
        screen = std::make_shared<ResultScreen>(presenter(quiz, challenge(quiz)), Value(), false, false);
        stage->addChild(screen);
    }
    // Which sides' hearts each row shows: "-", "u", "o" or "uo".
    std::vector<std::string> marks() const {
        std::vector<std::string> out;
        for (const auto& row : screen->songInfoPanels()) {
            std::string m;
            if (auto h = row->child("userHeartLeft"); h && h->visible()) m += "u";
            if (auto h = row->child("oppHeartLeft"); h && h->visible()) m += "o";
            out.push_back(m.empty() ? "-" : m);
        }
        return out;
    }
    // Counts since the fixture was made; the list is not cleared between two screens of one test.
    int dings() const {
        return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), SoundBundler::SoundResultLikeSameSong));
    }
    // Which rows show the on-tour mark.
    std::vector<bool> onTour() const {
        std::vector<bool> out;
        for (const auto& row : screen->songInfoPanels()) {
            auto mark = row->child("onTour");
            out.push_back(mark && mark->visible());
        }
        return out;
    }
    // Gives the first match in the order of http.sent, or an empty string when no request or field
    // fits.
    std::string sentField(const std::string& path, const std::string& name) const {
        for (const auto& c : http.sent)
            if (c->request.url.find(path) != std::string::npos)
                for (const auto& [key, value] : c->request.fields)
                    if (key == name) return value;
        return {};
    }
    // A has a concert, B an empty entry and C no entry at all, so the last two cover both ways of
    // having no concert.
    static Value concerts() {
        return Value::object({{"data", Value::object({{"A", Value::object({{"id", "c1"}, {"title", "A live"}})}, {"B", Value()}})}});
    }
    // Keys are the ids round() gives the right songs: song-1-0 is song 0 of question 1. Rows 0 to
    // 2 thus expect "uo", "o" and "u", and rows 3 and 4 nothing.
    static Value likes() {
        return Value::object({{"song-0-0", Value::list({OPPONENT, ME})},
                              {"song-1-0", Value::list({OPPONENT})},
                              {"song-2-0", Value::list({ME})}});
    }

    // The fixture's sounds stand in for the game object's sound manager.
    GameFactoryStandIns factories{"soundManager"};
    ClassNameStandIns standIns;
    std::shared_ptr<ResultScreen> screen;
};

TEST_F(ResultLikesTest, MarksFollowTheAnswerAndASongLikedByBothDingsOnce) {
    show();
    ASSERT_EQ(requestsTo(IS_LIKING), 1);
    std::string users;
    for (const auto& [key, value] : http.sent.back()->request.fields)
        if (key == "users") users = value;
    EXPECT_EQ(users, R"(["opp","42"])");
    ASSERT_TRUE(respond(IS_LIKING, likes()));
    seconds(10);
    EXPECT_EQ(marks(), (std::vector<std::string>{"uo", "o", "u", "-", "-"}));
    EXPECT_EQ(dings(), 1);
    seconds(10);
    EXPECT_EQ(dings(), 1) << "once per row";
}

TEST_F(ResultLikesTest, ALeaveTapStopsTheDingAndTheMarksStillToCome) {
    show();
    respond(IS_LIKING, likes());
    seconds(1);
    // One second in, the answer has arrived but the sound is still to come; the tap must cancel
    // it.
    screen->onHomeClicked();
    seconds(10);
    EXPECT_EQ(dings(), 0) << "the answer came first: no sound after the tap";

    screen->cleanUp();
    stage->removeChild(screen);
    show();
    screen->onHomeClicked();
    // Here the tap comes before the answer, and the future must fail at once, without a frame
    // being run.
    EXPECT_TRUE(screen->likeDataFuture()->isFailure());
    respond(IS_LIKING, likes());
    seconds(10);
    EXPECT_EQ(dings(), 0);
    for (const std::string& m : marks()) EXPECT_EQ(m, "-") << "no marks once a leave failed the like future";
}

TEST_F(ResultLikesTest, AFailedQueryLeavesNoMarks) {
    show();
    ASSERT_FALSE(http.sent.empty());
    // Every open request is failed, and again after 30 seconds, so that requests opened meanwhile
    // fail too.
    for (auto& c : http.sent)
        if (c->isOpen()) c->failWithStatus(500, "broken");
    seconds(30);
    for (auto& c : http.sent)
        if (c->isOpen()) c->failWithStatus(500, "broken");
    seconds(10);
    EXPECT_EQ(marks(), std::vector<std::string>(5, "-"));
    EXPECT_FALSE(screen->likeDataFuture()->isComplete());
}

TEST_F(ResultLikesTest, AnAnswerWhileCoveredWaitsForTheNextQueryOnTheStage) {
    show();
    seconds(10);
    stage->removeChild(screen);
    respond(IS_LIKING, likes());
    EXPECT_TRUE(screen->likedSongsResults()) << "kept";
    EXPECT_FALSE(screen->likeDataFuture()->isComplete()) << "but not shown while covered";
    stage->addChild(screen);
    seconds(1);
    // Coming back does not apply the kept answer by itself; a new query, answered on the stage,
    // does.
    EXPECT_EQ(marks(), std::vector<std::string>(5, "-"));
    screen->updateLikes();
    respond(IS_LIKING, likes());
    seconds(1);
    EXPECT_EQ(marks(), (std::vector<std::string>{"uo", "o", "u", "-", "-"}));
}

TEST_F(ResultLikesTest, ConcertMarksNeedTheListingsSwitchedOnAndComeFromOneLookup) {
    const std::vector<std::string> artists{"A", "B", "A", "C", "C"};
    show(true, artists);
    seconds(10);
    EXPECT_EQ(requestsTo(CONCERTS), 0) << "listings are off by default";
    EXPECT_EQ(onTour(), std::vector<bool>(5, false));
    screen->cleanUp();
    stage->removeChild(screen);

    // Set before show(), since the lookup is expected as soon as the screen is on the stage,
    // before a frame runs.
    GameConstants::isBandsInTownActivated = true;
    show(true, artists);
    ASSERT_EQ(requestsTo(CONCERTS), 1);
    // Repeated names are not merged: A and C are sent twice, so the list matches the questions one
    // to one.
    EXPECT_EQ(sentField(CONCERTS, "artists"), R"(["A","B","A","C","C"])") << "every question's artist, in order";
    seconds(10);
    ASSERT_TRUE(respond(CONCERTS, concerts()));
    EXPECT_EQ(onTour(), (std::vector<bool>{true, false, true, false, false})) << "both rows of A from one answer";
}

TEST_F(ResultLikesTest, ConcertAnswersBeforeTheRowsWaitForThemAndAnswersWhileCoveredAreDropped) {
    GameConstants::isBandsInTownActivated = true;
    // The waiting flow makes its rows a frame after entering: the answer comes first.
    show(false, {"A", "B", "A", "C", "C"});
    ASSERT_TRUE(respond(CONCERTS, concerts()));
    // Guards the order under test: had the rows been made already, the marks below would not prove
    // that the answer was kept.
    ASSERT_TRUE(screen->songInfoPanels().empty());
    seconds(10);
    EXPECT_EQ(onTour(), (std::vector<bool>{true, false, true, false, false}));
    screen->cleanUp();
    stage->removeChild(screen);

    show(true, {"A", "B", "A", "C", "C"});
    seconds(10);
    stage->removeChild(screen);
    // Unlike a like answer, which the screen keeps, this one is lost, and returning to the stage
    // does not bring the marks back.
    ASSERT_TRUE(respond(CONCERTS, concerts()));
    stage->addChild(screen);
    seconds(1);
    EXPECT_EQ(onTour(), std::vector<bool>(5, false)) << "dropped while another screen covered the result";
}

TEST_F(ResultLikesTest, TheReturnFromSongDetailsRestoresTheBackKeyAndShowsTheLikesGivenThere) {
    // The details enable the key and drop the callback, so the first pass proves that the callback
    // is put back and the second that the key is disabled again.
    for (const bool backEnabled : {true, false}) {
        SCOPED_TRACE(backEnabled);
        show();
        // An answer with no likes, so the mark checked at the end can come from the second answer
        // alone.
        respond(IS_LIKING, Value::object());
        seconds(10);
        ASSERT_FALSE(screen->songInfoPanels().empty());
        if (backEnabled)
            NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
        else
            NativeApplicationBackButtonUtil::disableBackButtonForAndroid();
        const TriggerFuturePtr before = screen->likeDataFuture();
        const auto clicks = sounds.played.size();
        auto row = screen->songInfoPanels().front();
        row->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true, row->localToGlobal({5, 5}), Point{5, 5}));
        EXPECT_EQ(sounds.played.size(), clicks + 1);
        EXPECT_NE(screen->likeDataFuture(), before) << "a new like future for the return";
        // The details cover the screen, change the back key, then go.
        stage->removeChild(screen);
        NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
        NativeApplicationBackButtonUtil::unregisterBackCallback();
        stage->addChild(screen);
        EXPECT_EQ(NativeApplicationBackButtonUtil::backButtonEnabled(), backEnabled);
        EXPECT_EQ(NativeApplicationBackButtonUtil::hasBackCallback(), backEnabled);
        // The details call updateLikes as they leave; the like given there shows.
        screen->updateLikes();
        respond(IS_LIKING, Value::object({{"song-1-0", Value::list({ME})}}));
        seconds(1);
        EXPECT_EQ(marks(), (std::vector<std::string>{"-", "u", "-", "-", "-"}));
        screen->cleanUp();
        stage->removeChild(screen);
        // The key's state is static, and the second pass ends with it disabled; enabling it keeps
        // that from reaching later tests.
        NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
    }
}

}  // namespace
}  // namespace qx::test
