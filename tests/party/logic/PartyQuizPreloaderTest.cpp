/*
 * Takes a quiz preloader through construction, fetch, clip download, abort and expiry, with the
 * server, the clips and the clock under the test's control. A test builds the preloader with a
 * quiz in hand or without one, and watch() then records its signals in events and percentages.
 * Listeners are attached only after construction, so whatever the constructor does has to be
 * checked through state instead. Replies come from respond() and refuse(), clip results from the
 * made list in songs, and retries and expiry are reached with loop().advance().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "party/logic/PartyQuizPreloader.h"
#include "party/logic/PartyRoundFixture.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// A preloader of party p1 that records what it announces as "quizLoaded", "quizFailed:<error>",
// "songsLoaded" and "songsFailed:<error>".
class PartyQuizPreloaderTest : public test::PartyRoundFixture {
protected:
    // Hands back the preloader it was given, so a test can wrap the construction in this call.
    // Song progress overwrites percentages and adds nothing to events, which keeps the exact
    // comparisons of events free of progress reports.
    std::shared_ptr<PartyQuizPreloader> watch(std::shared_ptr<PartyQuizPreloader> preloader) {
        preloader->onQuizLoaded.add([this](const PartyQuizPlaythroughPtr&) { events.push_back("quizLoaded"); }, owner);
        preloader->onQuizLoadFailed.add([this](const std::string& e) { events.push_back("quizFailed:" + e); }, owner);
        preloader->onSongLoadingComplete.add([this] { events.push_back("songsLoaded"); }, owner);
        preloader->onSongLoadingFailed.add([this](const std::string& e) { events.push_back("songsFailed:" + e); }, owner);
        preloader->onSongLoadingSignal.add([this](const std::vector<int>& p) { percentages = p; }, owner);
        return preloader;
    }
    std::shared_ptr<PartyQuizPreloader> loadedWith(const Value& quizObject) {
        auto preloader = std::make_shared<PartyQuizPreloader>(stored("p1"), quizOf(quizObject));
        return watch(preloader);
    }
    // The clip players made and not yet completed, closed or failed.
    int loading() const {
        // A clip counts while its loaded amount is below its total and close was not the last call
        // on it.
        int n = 0;
        for (const auto& sound : songs->made)
            n += sound->loaded < static_cast<std::uint64_t>(sound->total) && (sound->calls.empty() || sound->calls.back() != "close");
        return n;
    }
    // Completes the oldest clip still loading.
    void completeOne() {
        for (const auto& sound : songs->made)
            if (sound->loaded < static_cast<std::uint64_t>(sound->total) && sound->calls.back() != "close") {
                // Returning straight after this matters: a success can make the preloader start
                // another clip, which adds to the list this loop is walking.
                sound->succeed();
                return;
            }
        // FAIL leaves only this helper; the calling test runs on with the failure recorded.
        FAIL() << "no clip loading";
    }

    Strings events;
    std::vector<int> percentages;
    // Passed with each listener. Declared last, it is destroyed first, before the members those
    // listeners write to.
    Lifetime owner;
};

TEST_F(PartyQuizPreloaderTest, NeverMoreThanTwoClipsLoadAtOnce) {
    // The quiz goes in through the constructor, so nothing is fetched. Ten questions give ten song
    // controllers at once, but only two clips are made up front.
    auto preloader = loadedWith(quizObject(10, {{"7", allRight(900)}}));
    ASSERT_TRUE(preloader->playthrough());
    EXPECT_EQ(preloader->getPartySongControllers().size(), 10u);
    EXPECT_EQ(songs->made.size(), 2u);
    for (int done = 1; done <= 10; ++done) {
        completeOne();
        EXPECT_LE(loading(), 2);
        // With done = 1 three clips have been made, with done = 8 all ten, and the last two
        // completions start nothing new.
        EXPECT_EQ(songs->made.size(), std::min<std::size_t>(10, 2 + done)) << "the next starts when one has finished";
    }
    EXPECT_EQ(events, (Strings{"songsLoaded"})) << "the quiz was in hand before anyone listened";
    EXPECT_TRUE(preloader->songsDidLoad());
    EXPECT_EQ(percentages, std::vector<int>(10, 100));
    EXPECT_EQ(preloader->onSongLoadingSignal.numListeners(), 0u) << "the download display is let go";
    EXPECT_EQ(http.sent.size(), 0u);
}

TEST_F(PartyQuizPreloaderTest, AResumedRoundLoadsOnlyTheClipsStillToPlay) {
    // Questions 0 to 3 are answered in the stored round, so they get no player and count as 100
    // percent, and six clips remain. The score is 4 * 95 = 380.
    storeStartedRound(quizObject(10, {{"7", allRight(2000)}}, {{"id", "q1"}}), 4);
    auto preloader = watch(std::make_shared<PartyQuizPreloader>(stored("p1")));
    EXPECT_EQ(http.sent.size(), 0u) << "the stored round is used, the server not asked";
    ASSERT_TRUE(preloader->playthrough());
    EXPECT_EQ(preloader->playthrough()->myQuizAnswers()->answers().size(), 4u);
    EXPECT_EQ(preloader->playthrough()->getMyProgress()->score(), 4 * 95);
    EXPECT_EQ(preloader->getPartySongControllers().size(), 6u);
    EXPECT_FALSE(preloader->getSongPlayer(preloader->quiz()->getQuestion(3)));
    EXPECT_TRUE(preloader->getSongPlayer(preloader->quiz()->getQuestion(4)));
    EXPECT_EQ(preloader->percentages(), (std::vector<int>{100, 100, 100, 100, 0, 0, 0, 0, 0, 0}));

    // Entries after the answered ones go to the clips in the order they first report.
    songs->made[1]->progressTo(30);
    // The second clip made reports first and so takes entry 4; the first clip made then takes
    // entry 5. The later 20 from the second clip leaves its entry at 30.
    EXPECT_EQ(percentages, (std::vector<int>{100, 100, 100, 100, 30, 0, 0, 0, 0, 0}));
    songs->made[0]->progressTo(10);
    songs->made[1]->progressTo(20);
    EXPECT_EQ(percentages, (std::vector<int>{100, 100, 100, 100, 30, 10, 0, 0, 0, 0})) << "a percentage never falls";
    for (int i = 0; i < 6; ++i) completeOne();
    EXPECT_EQ(songs->made.size(), 6u);
    EXPECT_TRUE(preloader->songsDidLoad());
}

TEST_F(PartyQuizPreloaderTest, AStoredRoundThatGivesNoQuizIsDeletedAndTheServerAsked) {
    // An object with nothing but a playlistId cannot become a quiz. The constructor finds this out
    // itself: when it returns, the stored round is gone and one fetch is out.
    storeStartedRound(Value::object({{"playlistId", "pl1"}}), 0);
    auto preloader = watch(std::make_shared<PartyQuizPreloader>(stored("p1")));
    EXPECT_FALSE(manager.getStoredQuizData("p1"));
    ASSERT_EQ(requestsTo("api/v3/party/quiz/fetch"), 1);
    respond("api/v3/party/quiz/fetch", Value::object({{"quiz", quizObject(10, {})}}));
    EXPECT_EQ(events, (Strings{"quizLoaded"}));
    EXPECT_EQ(songs->made.size(), 2u) << "the clips start at once";
}

TEST_F(PartyQuizPreloaderTest, AClipFailingForGoodAbortsTheOthersOnceAndALaterLoadStartsOver) {
    auto preloader = loadedWith(quizObject(10, {}));
    const auto other = songs->made[1];
    songs->made[0]->fail();
    // A clip is failed three times with 1000 ms in between, which gives each retry time to begin.
    // After the third the preloader gives up: it closes the other clip, clears the controllers and
    // announces a single songsFailed.
    loop().advance(1000);
    songs->last()->fail();
    loop().advance(1000);
    songs->last()->fail();
    EXPECT_EQ(events, (Strings{"songsFailed:failed"})) << "the aborted clips report nothing more";
    EXPECT_EQ(other->calls.back(), "close");
    EXPECT_TRUE(preloader->getPartySongControllers().empty());
    EXPECT_FALSE(preloader->songsDidLoad());
    EXPECT_EQ(loading(), 0);

    // Counted to measure the restart: loadSongs() sets up all ten controllers again and begins
    // with two new clips. completeOne() passes over the closed ones of the first try.
    const std::size_t before = songs->made.size();
    preloader->loadSongs();
    EXPECT_EQ(preloader->getPartySongControllers().size(), 10u);
    EXPECT_EQ(songs->made.size(), before + 2);
    for (int i = 0; i < 10; ++i) completeOne();
    EXPECT_EQ(events, (Strings{"songsFailed:failed", "songsLoaded"}));
}

TEST_F(PartyQuizPreloaderTest, APendingFinishGivesTheNextRoundFromItsReply) {
    struct Case {
        const char* name;
        bool succeeds;
        bool hasNextQuiz;
        Strings events;
        int fetches;
    };
    // A reply with nextQuiz gives the quiz without a fetch, and a reply without it ends in
    // NO_QUIZ, again without asking the server. Only a failed finish falls back to a normal fetch.
    for (const Case& c : {Case{"next quiz", true, true, {"quizLoaded"}, 0},
                          Case{"no next quiz", true, false, {"quizFailed:NO_QUIZ"}, 0},
                          Case{"failed finish", false, false, {"quizLoaded"}, 1}}) {
        SCOPED_TRACE(c.name);
        events.clear();
        http.sent.clear();
        auto finish = std::make_shared<TriggerFuture>();
        auto preloader = watch(std::make_shared<PartyQuizPreloader>(stored("p1"), nullptr, finish));
        // While the finish is pending the preloader must wait and announce nothing.
        EXPECT_TRUE(events.empty());
        Value reply = Value::object();
        if (c.hasNextQuiz) reply.set("nextQuiz", quizObject(10, {}, {{"playlistId", "next"}}));
        if (c.succeeds)
            finish->complete(reply);
        else
            finish->fail(Value("NOT_CONNECTED_ERROR"));
        // Called in each case, though only the failed finish has a fetch waiting for this answer.
        respond("api/v3/party/quiz/fetch", Value::object({{"quiz", quizObject(10, {})}}));
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(requestsTo("api/v3/party/quiz/fetch"), c.fetches);
        if (c.hasNextQuiz) {
            ASSERT_TRUE(preloader->quiz());
            EXPECT_EQ(preloader->quiz()->playlistId(), "next");
        }
    }
}

TEST_F(PartyQuizPreloaderTest, ResultsAfterAnAbortAreIgnored) {
    auto preloader = watch(std::make_shared<PartyQuizPreloader>(stored("p1")));
    ASSERT_EQ(requestsTo("api/v3/party/quiz/fetch"), 1);
    // The fetch is still in flight here. Its late reply must leave no quiz, start no clip and
    // announce nothing, and abort() itself is silent too.
    preloader->abort("left");
    respond("api/v3/party/quiz/fetch", Value::object({{"quiz", quizObject(10, {})}}));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(preloader->quiz());
    EXPECT_TRUE(songs->made.empty());
}

TEST_F(PartyQuizPreloaderTest, AFailedFetchReportsOnceAndTheServiceDropsThePreloader) {
    auto preloader = watch(service().getQuizPreloader(stored("p1")));
    ASSERT_EQ(service().quizPreloader(), preloader);
    // Marked as in use beforehand, to show that a failed load clears the mark.
    preloader->setInUse(true);
    refuse("api/v3/party/quiz/fetch", "SERVER_ERROR");
    EXPECT_EQ(events, (Strings{"quizFailed:SERVER_ERROR"}));
    EXPECT_FALSE(preloader->isInUse());
    EXPECT_FALSE(service().quizPreloader());
    EXPECT_TRUE(consoleHas("Error loading quiz for party p1"));
}

TEST_F(PartyQuizPreloaderTest, TheServiceReusesItsPreloaderUntilItExpiresOrStarts) {
    auto first = service().getQuizPreloader(stored("p1"));
    respond("api/v3/party/quiz/fetch", Value::object({{"quiz", quizObject(10, {})}}));
    ASSERT_TRUE(first->quiz());
    loop().advance(PartyQuizPreloader::SHELF_LIFE_MS);
    EXPECT_FALSE(first->isExpired()) << "600000 ms exactly is not yet expired";
    EXPECT_EQ(service().getQuizPreloader(stored("p1")), first);
    // One more millisecond, 600001 in all, and the service aborts this preloader and makes
    // another, which sends the second fetch.
    loop().advance(1);
    EXPECT_TRUE(first->isExpired());
    auto second = service().getQuizPreloader(stored("p1"));
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->isAborted()) << "the expired one is aborted";
    EXPECT_EQ(requestsTo("api/v3/party/quiz/fetch"), 2);

    // This quiz carries an id where the first had none, and so the preloader counts as started. A
    // started one is not handed out again, however fresh it is.
    respond("api/v3/party/quiz/fetch", Value::object({{"quiz", quizObject(10, {}, {{"id", "q1"}})}}));
    EXPECT_TRUE(second->isStarted()) << "a quiz with an id and a playthrough";
    EXPECT_NE(service().getQuizPreloader(stored("p1")), second);
}

}  // namespace
}  // namespace qx
