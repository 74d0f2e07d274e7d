#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/value/Json.h"
#include "platform/display/MouseEvent.h"
#include "quiz/SoundBundler.h"
#include "results/ResultScreen.h"
#include "results/SongResultInfoContainer.h"
#include "server/UserStatusService.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ResultFixture.h"

namespace qx::test {
namespace {

constexpr const char* IS_LIKING = "api/v3/songs/likes/is-liking";

// A result screen with the game object (the like service) and the server transport scripted.
class ResultLikesTest : public ResultFixture {
protected:
    ResultLikesTest() {
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
        UserStatusService::setHomeTipComplete();
        Game::Config config;
        config.stage = stage;
        Game::create(std::move(config));
    }
    ~ResultLikesTest() override {
        if (screen && !screen->isCleanedUp()) screen->cleanUp();
        if (screen && screen->parent()) screen->parent()->removeChild(screen);
        NativeApplicationBackButtonUtil::unregisterBackCallback();
    }

    // A round both players have played, against opp unless opponent is given.
    void show(bool opponentPlayed = true) {
        auto quiz = round(std::vector<Answers>(5), opponentPlayed);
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
    int dings() const {
        return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), SoundBundler::SoundResultLikeSameSong));
    }
    static Value likes() {
        return Value::object({{"song-0-0", Value::list({OPPONENT, ME})},
                              {"song-1-0", Value::list({OPPONENT})},
                              {"song-2-0", Value::list({ME})}});
    }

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
    screen->onHomeClicked();
    seconds(10);
    EXPECT_EQ(dings(), 0) << "the answer came first: no sound after the tap";

    screen->cleanUp();
    stage->removeChild(screen);
    show();
    screen->onHomeClicked();
    EXPECT_TRUE(screen->likeDataFuture()->isFailure());
    respond(IS_LIKING, likes());
    seconds(10);
    EXPECT_EQ(dings(), 0);
    for (const std::string& m : marks()) EXPECT_EQ(m, "-") << "no marks once a leave failed the like future";
}

TEST_F(ResultLikesTest, AFailedQueryLeavesNoMarks) {
    show();
    ASSERT_FALSE(http.sent.empty());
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
    EXPECT_EQ(marks(), std::vector<std::string>(5, "-"));
    screen->updateLikes();
    respond(IS_LIKING, likes());
    seconds(1);
    EXPECT_EQ(marks(), (std::vector<std::string>{"uo", "o", "u", "-", "-"}));
}

}  // namespace
}  // namespace qx::test
