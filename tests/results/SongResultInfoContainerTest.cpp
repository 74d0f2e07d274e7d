/*
 * Checks one song row on its own: its texts and marks, the like hearts with their burst, tint,
 * ding and pulse, the correction for a squashed or stretched row, and its part in the cover
 * download. Most tests get a row from the row() helper, trigger a like state and step test time to
 * the moments where one phase ends and the next begins. The delays therefore add up within a test,
 * and a changed animation length shifts several expectations at once. The download test replaces
 * the asset cache with a recorder that fetches nothing and notes who registers and who withdraws.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "quiz/BasePlayMusicButton.h"
#include "quiz/Question.h"
#include "results/ResultFixture.h"
#include "results/SongResultInfoContainer.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

// The picture service, recording who waits for which download.
class RecordingAssetCache : public AssetCacheManager {
public:
    // Keeps a second registration for the same address as an entry of its own, as two rows with
    // the same cover need. Nothing is loaded, so no observer is called back.
    bool addFileLoaderObserver(const std::string& url, Guard observer) override {
        calls.push_back("add " + url);
        observers[url].push_back(observer);
        return true;
    }
    // Two guards count as equal when neither is ordered before the other by owner, which means
    // they share one control block; this needs no live object. The function returns right after
    // erase(), because the iterator is no longer valid. With two rows waiting, the first removal
    // is logged plainly and the second, which empties the list, with "(cancelled)".
    bool removeFileLoaderObserver(const std::string& url, const Guard& observer) override {
        auto& list = observers[url];
        for (auto it = list.begin(); it != list.end(); ++it)
            if (!it->owner_before(observer) && !observer.owner_before(*it)) {
                list.erase(it);
                calls.push_back("remove " + url + (list.empty() ? " (cancelled)" : ""));
                return true;
            }
        // Logged under its own wording so that a surplus withdrawal shows up in an exact
        // comparison of the calls.
        calls.push_back("remove unknown " + url);
        return false;
    }
    std::vector<std::string> calls;
    std::map<std::string, std::vector<Guard>> observers;
};

class SongResultInfoContainerTest : public test::ResultFixture {
protected:
    // The fixture members keep the round, challenge and presenter alive for the newest row; a
    // second call replaces them while the earlier row stays on the stage. As in the other tests,
    // setHasOpponentPlayed() comes before setModel().
    std::shared_ptr<SongResultInfoContainer> row(const Answers& answers, bool opponentPlayed = true) {
        quizModel = round({answers}, opponentPlayed);
        status = challenge(quizModel);
        roundPresenter = presenter(quizModel, status);
        auto r = std::make_shared<SongResultInfoContainer>();
        r->setHasOpponentPlayed(opponentPlayed);
        r->setModel(quizModel->getQuestions().front());
        r->setY(100);
        stage->addChild(r);
        return r;
    }
    // A fade lowers alpha and leaves the visible flag on, so both are looked at; a missing child
    // counts as not shown.
    static bool shown(const std::shared_ptr<SongResultInfoContainer>& r, const char* name) {
        auto c = r->child(name);
        return c && c->visible() && c->alpha() > 0.99;
    }
    // The green offset of the background serves as the measure of the tint: 0 means untinted,
    // TINT_GREEN_OFFSET fully tinted.
    static double offsetOf(const std::shared_ptr<SongResultInfoContainer>& r) {
        return r->child("background")->colorTransform().greenOffset;
    }
    // Other sounds in the list are ignored; a match adds 1 through the conversion from bool.
    int dings() const {
        int n = 0;
        for (const auto& s : sounds.played) n += s == SongResultInfoContainer::LIKE_SOUND;
        return n;
    }

    QuizPtr quizModel;
    PvPStatusPtr status;
    QuizPresenterPtr roundPresenter;
};

TEST_F(SongResultInfoContainerTest, TitlesAreCutAfterTwentyCharactersArtistsNever) {
    // Exactly 20 characters, the longest title shown whole. One more X gives 21, which is cut back
    // to these 20 and followed by three dots.
    const std::string twenty = "Twenty characters!!!";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {twenty, twenty},
        {twenty + "X", twenty + "..."},
        {"Short", "Short"},
    };
    for (const auto& [title, shown] : cases) {
        auto r = row({.title = title, .artist = "An artist whose name is long enough"});
        EXPECT_EQ(r->field("songName")->text(), shown) << title;
        EXPECT_EQ(r->field("artistName")->text(), "An artist whose name is long enough");
        // The cut concerns the text field alone; the song keeps its full title.
        EXPECT_EQ(r->answerSong()->getTitle(), title);
    }
}

TEST_F(SongResultInfoContainerTest, AnswerTimesShowInSecondsWithOneDecimalAsEveryScreenWritesThem) {
    TranslationManager::instance().init();
    const std::vector<std::pair<int, std::string>> cases = {
        {3000, "3.0s"}, {2300, "2.3s"}, {0, "0.0s"}, {1234, "1.2s"}, {20000, "20.0s"}, {100, "0.1s"}};
    for (const auto& [ms, text] : cases) {
        EXPECT_EQ(SongResultInfoContainer::formatAnswerTime(ms), text) << ms;
        // The second comparison keeps the row's formatter in step with the shared one: 1234 ms
        // must read 1.2s in both.
        EXPECT_EQ(SongResultInfoContainer::formatAnswerTime(ms), UIUtils::formatAnswerTime(ms)) << ms;
    }
    auto r = row({.userTime = 2300, .opponentTime = 3000});
    EXPECT_EQ(r->field("userResult")->text(), "2.3s");
    EXPECT_EQ(r->field("opponentResult")->text(), "3.0s");
    EXPECT_TRUE(r->field("userResult")->cacheAsBitmap()) << "drawn once, kept as a picture";
    EXPECT_FALSE(r->field("userResult")->mouseEnabled());
}

TEST_F(SongResultInfoContainerTest, AWrongAnswerShowsItsTimeInRedWithoutTheMarkEachSideByItsOwnPoints) {
    // The wrong answer is given the slower time and the right one the faster, and the swapped row
    // below reverses who is right, so a side that read the other's result would be caught.
    auto r = row({.userTime = 4100, .userRight = false, .opponentTime = 1200, .opponentRight = true});
    EXPECT_FALSE(r->isUserRight());
    EXPECT_TRUE(r->isOpponentRight());
    EXPECT_EQ(r->field("userResult")->textColor(), SongResultInfoContainer::WRONG_ANSWER_COLOR);
    EXPECT_FALSE(r->child("userCheckmark")->visible());
    EXPECT_NE(r->field("opponentResult")->textColor(), SongResultInfoContainer::WRONG_ANSWER_COLOR);
    EXPECT_TRUE(r->child("oppCheckmark")->visible());

    auto swapped = row({.userRight = true, .opponentRight = false});
    EXPECT_TRUE(swapped->child("userCheckmark")->visible());
    EXPECT_FALSE(swapped->child("oppCheckmark")->visible());
    EXPECT_EQ(swapped->field("opponentResult")->textColor(), SongResultInfoContainer::WRONG_ANSWER_COLOR);
}

TEST_F(SongResultInfoContainerTest, WithoutTheOpponentsTurnItsTimeAndMarkStayHiddenThroughABothLikedBurst) {
    auto r = row({}, false);
    EXPECT_FALSE(r->child("opponentResult")->visible());
    EXPECT_FALSE(r->child("oppCheckmark")->visible());
    r->setIsLikedByBothUser(true);
    // Three quarters of a second falls inside the burst, when the hearts cover the times. The
    // burst fades the times out and back in, and that return must not reveal a time the opponent
    // does not have yet.
    seconds(0.75);
    EXPECT_TRUE(r->child("oppHeartLeft")->visible());
    EXPECT_FALSE(r->child("opponentResult")->visible());
    seconds(5);
    EXPECT_FALSE(r->child("opponentResult")->visible());
    EXPECT_FALSE(r->child("oppCheckmark")->visible());
    EXPECT_TRUE(r->child("oppHeartLeft")->visible());
    EXPECT_TRUE(r->child("oppHeartRight")->visible());
    EXPECT_TRUE(shown(r, "userResult")) << "the player's time comes back";
}

TEST_F(SongResultInfoContainerTest, TheBurstOpensTheHeartsOverTheTimesThenSettlesThem) {
    auto r = row({.userRight = false, .opponentRight = true});
    auto heart = r->child("userHeartLeft");
    // The burst begins at once: the hearts have full burst height and no width, and they open
    // sideways.
    r->setIsLikedByBothUser(true);
    EXPECT_TRUE(heart->visible());
    EXPECT_NEAR(heart->width(), 0, 0.01);
    EXPECT_NEAR(heart->height(), SongResultInfoContainer::BURST_HEIGHT, 0.01);
    EXPECT_EQ(heart->y(), 0);
    // At 0.6 s the hearts are fully open and the times faded out. At 1.6 s the hearts have shrunk
    // to their resting size and place and the times are back.
    seconds(0.6);
    EXPECT_NEAR(heart->width(), SongResultInfoContainer::BURST_WIDTH, 0.5);
    EXPECT_NEAR(r->child("userResult")->alpha(), 0, 0.01);
    seconds(1.0);
    EXPECT_NEAR(heart->width(), SongResultInfoContainer::HEART_WIDTH, 0.01);
    EXPECT_NEAR(heart->height(), SongResultInfoContainer::HEART_HEIGHT, 0.01);
    EXPECT_NEAR(heart->y(), SongResultInfoContainer::HEART_Y, 0.01);
    EXPECT_NEAR(r->child("userResult")->alpha(), 1, 0.01);
    EXPECT_FALSE(r->child("userCheckmark")->visible()) << "a wrong answer's mark does not come back";
    EXPECT_NEAR(r->child("oppCheckmark")->alpha(), 1, 0.01);
}

// The settled hearts and the like mark of each side stand under its time, clear of the row's
// dividing line, in the middle between the time's mark and that line.
TEST_F(SongResultInfoContainerTest, TheSettledHeartsStandBetweenTheTimeAndTheDividingLine) {
    auto r = row({});
    r->setIsLikedByBothUser(true);
    seconds(3);
    // Bounds are taken relative to the row throughout, so the row's own position on the stage does
    // not enter the comparison.
    const double line = r->child("dividingLine")->getBounds(r.get()).y;
    struct Side {
        const char* time;
        const char* mark;
        std::vector<const char*> parts;
    };
    for (const Side& side : {Side{"userResult", "userCheckmark", {"userHeartLeft", "userHeartRight", "userLike"}},
                             Side{"opponentResult", "oppCheckmark", {"oppHeartLeft", "oppHeartRight", "oppLike"}}}) {
        const double timeBottom = r->child(side.time)->getBounds(r.get()).bottom();
        const double markBottom = r->child(side.mark)->getBounds(r.get()).bottom();
        for (const char* name : side.parts) {
            SCOPED_TRACE(name);
            // The like mark at rest, as each pulse starts it (it then grows as it fades).
            const auto part = r->child(name);
            // Matches userLike and oppLike but none of the heart names.
            const bool pulsing = std::string_view(name).ends_with("Like");
            // Bounds in the part's own space leave out its current scale, and adding x and y
            // places them in the row. That gives the resting rectangle even when the pulse has
            // already enlarged the mark.
            const Rectangle own = part->getBounds(part.get());
            const Rectangle heart = pulsing ? Rectangle{part->x() + own.x, part->y() + own.y, own.width, own.height}
                                            : part->getBounds(r.get());
            // With the mark's bottom at 40, a heart from 50 to 70 and the line at 80, both gaps
            // are 10 and the required 8 above the line are kept.
            EXPECT_GE(heart.y, timeBottom);
            EXPECT_LE(heart.bottom() + 8, line) << "a gap above the dividing line";
            EXPECT_NEAR(heart.y - markBottom, line - heart.bottom(), 2) << "as far from the mark as from the line";
        }
    }
}

TEST_F(SongResultInfoContainerTest, TheDingPlaysOnceWithTheFirstTintAndThePulseRuns) {
    auto r = row({});
    r->setIsLikedByBothUser(true);
    // The tint starts between 1.4 s and 1.6 s after the like, and ding and pulse start with it; by
    // 2.8 s the tint has reached its full offsets.
    seconds(1.4);
    EXPECT_EQ(dings(), 0) << "not before the tint";
    EXPECT_EQ(offsetOf(r), 0);
    seconds(0.2);
    EXPECT_EQ(dings(), 1);
    EXPECT_TRUE(r->isPulsing());
    seconds(1.2);
    EXPECT_NEAR(offsetOf(r), SongResultInfoContainer::TINT_GREEN_OFFSET, 0.01);
    EXPECT_NEAR(r->child("background")->colorTransform().blueOffset, SongResultInfoContainer::TINT_BLUE_OFFSET, 0.01);
    // The pulse: shown at half opacity, then grown and faded, every 3 s.
    auto like = r->child("userLike");
    EXPECT_TRUE(like->visible());
    seconds(3);
    EXPECT_TRUE(r->isPulsing());

    // A later refresh of the like data shows plain hearts and never dings again.
    r->setIsLikedByBothUser(false);
    EXPECT_FALSE(r->isPulsing());
    r->setIsLikedByBothUser(true);
    // The height tells the two ways apart immediately: a burst would start at BURST_HEIGHT, plain
    // hearts start at their resting height.
    EXPECT_NEAR(r->child("userHeartLeft")->height(), SongResultInfoContainer::HEART_HEIGHT, 0.01) << "plain hearts";
    seconds(3);
    EXPECT_EQ(dings(), 1);
    EXPECT_TRUE(r->isPulsing());
}

TEST_F(SongResultInfoContainerTest, AfterCancellingTheDingBothLikedShowsPlainHeartsAndATintLaterSilently) {
    auto r = row({});
    // Cancelling before the like drops the burst as well as the sound: the hearts appear at their
    // resting place and height, and merely their width grows, complete at 0.6 s. Tint and pulse
    // follow, here checked at 2.8 s.
    r->cancelLikeDingSong();
    r->setIsLikedByBothUser(true);
    auto heart = r->child("oppHeartRight");
    EXPECT_TRUE(heart->visible());
    EXPECT_EQ(heart->y(), SongResultInfoContainer::HEART_Y);
    EXPECT_NEAR(heart->height(), SongResultInfoContainer::HEART_HEIGHT, 0.01);
    seconds(0.6);
    EXPECT_NEAR(heart->width(), SongResultInfoContainer::HEART_WIDTH, 0.5);
    EXPECT_TRUE(shown(r, "userResult")) << "no burst: the times stay";
    seconds(2.2);
    EXPECT_NEAR(offsetOf(r), SongResultInfoContainer::TINT_GREEN_OFFSET, 0.01);
    EXPECT_TRUE(r->isPulsing());
    EXPECT_EQ(dings(), 0);

    // Cancelled during the wait before the tint: the tint still comes, without the ding.
    auto other = row({});
    // Here the burst is already running when the ding is cancelled at 1 s; the check at 2 s lies
    // beyond the moment at which it would have sounded.
    other->setIsLikedByBothUser(true);
    seconds(1);
    other->cancelLikeDingSong();
    seconds(1);
    EXPECT_EQ(dings(), 0);
    EXPECT_TRUE(other->isPulsing());
}

TEST_F(SongResultInfoContainerTest, OnlyThePlayersLikeTurnedOffTakesTheTintBack) {
    auto r = row({});
    r->setIsLikedByBothUser(true);
    seconds(3);
    ASSERT_NEAR(offsetOf(r), SongResultInfoContainer::TINT_GREEN_OFFSET, 0.01);
    // Taking back the shared like and the opponent's hides the opponent's hearts and mark, yet the
    // tint survives. It fades within 1.5 s once the player's own like goes.
    r->setIsLikedByBothUser(false);
    r->setIsLikedByOpponent(false);
    seconds(1.5);
    EXPECT_NEAR(offsetOf(r), SongResultInfoContainer::TINT_GREEN_OFFSET, 0.01) << "the opponent's like leaves it";
    EXPECT_FALSE(r->child("oppHeartLeft")->visible());
    EXPECT_FALSE(r->child("oppLike")->visible());
    r->setIsLikedByUser(false);
    seconds(1.5);
    EXPECT_NEAR(offsetOf(r), 0, 0.01);
    EXPECT_FALSE(r->child("userHeartRight")->visible());
    EXPECT_FALSE(r->isPulsing());

    // After being switched off, the player's hearts can come back by themselves and open to the
    // resting width within 0.6 s.
    r->setIsLikedByUser(true);
    EXPECT_TRUE(r->child("userHeartLeft")->visible());
    seconds(0.6);
    EXPECT_NEAR(r->child("userHeartLeft")->width(), SongResultInfoContainer::HEART_WIDTH, 0.5);
}

TEST_F(SongResultInfoContainerTest, TheRowCorrectsItsSquashAndDrivesThePlayIndicator) {
    quizModel = round({{}});
    auto r = std::make_shared<SongResultInfoContainer>();
    auto cover = r->child("cover");
    // Scales are read before yScale and the model are set, as the later values are expected
    // relative to them.
    const double coverScale = cover->scaleX();
    const double buttonScale = r->child("playMusicButton")->scaleX();
    // A ratio below 1 means the row is drawn flatter than designed. Cover and button are then
    // narrowed by the same 0.8, so they keep their proportions once the row itself is squashed.
    r->yScale = 0.8;
    r->setHasOpponentPlayed(true);
    r->setModel(quizModel->getQuestions().front());
    EXPECT_NEAR(cover->scaleX(), coverScale * 0.8, 1e-9);
    EXPECT_NEAR(r->child("playMusicButton")->scaleX(), buttonScale * 0.8, 1e-9);
    // The button hangs on the corrected cover: with the cover at 10 and 100 wide it stands at 75.
    EXPECT_NEAR(r->child("playMusicButton")->x(), cover->x() + 0.65 * cover->width(), 1e-9);
    // Each time starts a fifth of its own width to the left of its mark, so a text 50 wide begins
    // 10 before it.
    for (const auto& [time, mark] : {std::pair{"userResult", "userCheckmark"}, std::pair{"opponentResult", "oppCheckmark"}})
        EXPECT_NEAR(r->child(time)->x(), r->child(mark)->x() - r->child(time)->width() / 5, 1e-9) << time;

    auto indicator = std::dynamic_pointer_cast<MovieClip>(r->child("playMusicButton"));
    EXPECT_FALSE(indicator->visible());
    r->displayPlayIndicator();
    EXPECT_TRUE(indicator->visible());
    // Frame 2 is the play sign and frame 3 the playing one; before the first call the indicator is
    // hidden.
    EXPECT_EQ(indicator->currentFrame(), 2);
    r->displayPlayingIndicator();
    EXPECT_EQ(indicator->currentFrame(), 3);
    ASSERT_TRUE(r->playMusicButton());
    EXPECT_FALSE(r->playMusicButton()->musicPlayingProgress()->isPlaying()) << "the playing frame stops the progress";

    r->setIsOnTour(true);
    EXPECT_TRUE(r->child("onTour")->visible());
    EXPECT_EQ(r->view()->getDescendantAs<TextField>("onTour.textfield")->text(), "On tour");
    r->setIsOnTour(false);
    EXPECT_FALSE(r->child("onTour")->visible());
}

// A row stretched by a tall screen keeps its parts at the width's scale, less tall by the
// stretch about their middles, so that they keep their proportions and their room.
TEST_F(SongResultInfoContainerTest, AStretchedRowKeepsItsPartsApart) {
    quizModel = round({{}});
    auto r = std::make_shared<SongResultInfoContainer>();
    struct Before {
        std::string name;
        double scaleX, scaleY, middle, right;
    };
    // Taken from the untouched row. The cover has to stay first in the list, because the check of
    // its right edge reads before.front().
    std::vector<Before> before;
    for (const char* name : {"cover", "songName", "artistName", "userCheckmark", "oppCheckmark"}) {
        auto c = r->child(name);
        ASSERT_TRUE(c) << name;
        before.push_back({name, c->scaleX(), c->scaleY(), c->y() + c->height() / 2, c->x() + c->width()});
    }
    auto cover = r->child("cover");
    auto button = r->child("playMusicButton");
    const double buttonBelowCover = button->y() - cover->y();
    // Above 1 the correction works on the height instead: a part of scale 1 goes to 0.8, and a row
    // drawn 1.25 times as tall brings it back to 1. The horizontal scale stays as it was.
    r->yScale = 1.25;
    r->setHasOpponentPlayed(true);
    r->setModel(quizModel->getQuestions().front());
    for (const Before& b : before) {
        auto c = r->child(b.name);
        EXPECT_NEAR(c->scaleX(), b.scaleX, 1e-9) << b.name;
        EXPECT_NEAR(c->scaleY(), b.scaleY / 1.25, 1e-9) << b.name;
        // The texts size themselves to their text first.
        if (b.name != "songName" && b.name != "artistName") { EXPECT_NEAR(c->y() + c->height() / 2, b.middle, 1e-6) << b.name; }
    }
    EXPECT_NEAR(cover->x() + cover->width(), before.front().right, 1e-6) << "the cover ends where it ended";
    EXPECT_LT(cover->x() + cover->width(), r->child("songName")->x()) << "before the title";
    EXPECT_NEAR(button->x(), cover->x() + 0.65 * cover->width(), 1e-9);
    // The distance between button and cover shrinks with the parts: 10 becomes 8.
    EXPECT_NEAR(button->y(), cover->y() + buttonBelowCover / 1.25, 1e-9);
}

TEST_F(SongResultInfoContainerTest, DisposeWithdrawsFromTheCoverDownloadOnceAndEndsTheAnimations) {
    auto cache = std::make_shared<RecordingAssetCache>();
    Game::Config config;
    config.stage = stage;
    config.assetCacheManager = cache;
    Game::create(std::move(config));
    // Forgets whatever creating the game may have registered, so the counts below concern the two
    // rows alone.
    cache->calls.clear();

    auto first = row({});
    // Built by hand from the same question, since row() would start a new round. It is also kept
    // off the stage, which makes this pointer the test's only hold on it and lets reset() below
    // destroy it.
    auto second = std::make_shared<SongResultInfoContainer>();
    second->setHasOpponentPlayed(true);
    second->setModel(quizModel->getQuestions().front());
    const std::string cover = first->coverUrl();
    ASSERT_FALSE(cover.empty());
    EXPECT_EQ(cache->calls, (std::vector<std::string>{"add " + cover, "add " + cover}));

    first->setIsLikedByBothUser(true);
    seconds(2);
    ASSERT_TRUE(first->isPulsing());
    first->dispose();
    // The second call must change nothing. Two registrations and two withdrawals make the total of
    // 4 checked at the end, and a repeated removal would raise it.
    first->dispose();
    EXPECT_FALSE(first->isPulsing());
    EXPECT_EQ(cache->calls.back(), "remove " + cover) << "the other row still waits for it";
    second.reset();  // a row that goes away withdraws too
    EXPECT_EQ(cache->calls.back(), "remove " + cover + " (cancelled)");
    EXPECT_EQ(cache->calls.size(), 4u);
    seconds(5);  // nothing of the disposed row runs on
    // Drops the game that holds the recording cache, so later tests do not meet it.
    Game::resetInstance();
}

}  // namespace
}  // namespace qx
