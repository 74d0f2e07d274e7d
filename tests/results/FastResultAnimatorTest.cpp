/*
 * Checks what FastResultAnimator puts on the result screen: header, banner, coins, weekly divider
 * and song rows. scene() makes a round, a challenge and a presenter and wraps them in a
 * FastResultScene, whose play() receives the player's weekly score, the opponent's, and whether
 * the pictures are animated. The scene notes the callbacks in its order list, first objectsReady,
 * then animationEnd after a fade. Layout checks measure real display objects, so they depend on
 * the stage size and device profile set beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/display/TextField.h"
#include "results/FastResultScene.h"
#include "results/GameHeader.h"
#include "results/ResultFixture.h"
#include "results/ResultScreenStates.h"
#include "results/SongResultInfoContainer.h"
#include "support/TextLayoutCheck.h"
#include "ui/CashAmountUIManager.h"

namespace qx {
namespace {

class FastResultAnimatorTest : public test::ResultFixture {
protected:
    // The returned reference belongs to _scene and ends with the next call, which replaces the
    // scene. Titles run from "Song 0", so a row can be traced to its question.
    test::FastResultScene& scene(int state, bool goldRush = false, Value newHighScore = {}, int questions = 5) {
        std::vector<Answers> answers(static_cast<std::size_t>(questions));
        for (int i = 0; i < questions; ++i) answers[static_cast<std::size_t>(i)].title = "Song " + std::to_string(i);
        quizModel = round(answers, true, goldRush);
        status = challenge(quizModel);
        roundPresenter = presenter(quizModel, status);
        _scene = std::make_unique<test::FastResultScene>(stage, state, status, roundPresenter, std::move(newHighScore));
        return *_scene;
    }
    std::string coinsText() const { return _scene->animator->coinsEarned()->getDescendantAs<TextField>("coinsEarnedText")->text(); }
    std::string bannerText() const { return _scene->animator->headerAnimation()->getDescendantAs<TextField>("text.youWon")->text(); }

    QuizPtr quizModel;
    PvPStatusPtr status;
    QuizPresenterPtr roundPresenter;
    std::unique_ptr<test::FastResultScene> _scene;
};

TEST_F(FastResultAnimatorTest, WithoutAnimatedPicturesEverythingExistsWhenPlayReturnsThenItFadesIn) {
    auto& s = scene(ResultScreenStates::QUIZ_WON_BY_USER);
    s.play(1200, 900, false);
    const FastResultAnimator& a = *s.animator;
    ASSERT_TRUE(a.gameResultHeader());
    EXPECT_TRUE(a.headerAnimation());
    EXPECT_TRUE(a.coinAnimation());
    EXPECT_TRUE(a.weeklyDivider());
    EXPECT_EQ(a.songInfoPanels().size(), 5u);
    // objectsReady comes during play() itself, so the screen can add its parts to the content
    // before the fade shows anything.
    EXPECT_EQ(s.order, (std::vector<std::string>{"objectsReady"}));
    EXPECT_EQ(s.content->alpha(), 0) << "still transparent while the screen adds its parts";
    EXPECT_EQ(a.gameResultHeader()->view()->currentFrame(), FastResultAnimator::HEADER_FRAME);
    EXPECT_FALSE(a.gameResultHeader()->view()->isPlaying());
    seconds(0.35);
    EXPECT_EQ(s.order, (std::vector<std::string>{"objectsReady", "animationEnd"}));
    EXPECT_EQ(s.content->alpha(), 1);
    EXPECT_EQ(s.content->y(), MobileDeviceUtil::getPossibleTopOffset());
}

TEST_F(FastResultAnimatorTest, WithAnimatedPicturesNothingIsBuiltUntilTheOpponentsPictureHasMoved) {
    auto& s = scene(ResultScreenStates::QUIZ_LOST_BY_USER);
    // With the third argument true the building waits: it has not happened at 0.2 s and has by 0.3
    // s, and the fade begins only then.
    s.play(10, 20, true);
    EXPECT_FALSE(s.animator->gameResultHeader());
    EXPECT_TRUE(s.order.empty());
    seconds(0.2);
    EXPECT_FALSE(s.animator->gameResultHeader());
    seconds(0.1);
    EXPECT_TRUE(s.animator->gameResultHeader());
    EXPECT_EQ(s.order, (std::vector<std::string>{"objectsReady"}));
    seconds(0.35);
    EXPECT_EQ(s.order, (std::vector<std::string>{"objectsReady", "animationEnd"}));
}

TEST_F(FastResultAnimatorTest, TheCoinsWonAreTheOutcomesAndADoubleCoinsRoundStylesItsX2) {
    struct Case {
        int state;
        bool goldRush;
        std::string amount;
        std::string banner;
        std::string sound;
    };
    // A win earns 3, a tie 2 and a loss 1. In a double coins round "x2" is appended to the text;
    // the number itself is not multiplied, so a win reads 3x2 and not 6.
    const std::vector<Case> cases = {
        {ResultScreenStates::QUIZ_WON_BY_USER, true, "3x2", "You won!", "QX2_SoundWin"},
        {ResultScreenStates::QUIZ_LOST_BY_USER, true, "1x2", "You lost", "QX2_SoundLost"},
        {ResultScreenStates::QUIZ_WON_BY_USER, false, "3", "You won!", "QX2_SoundWin"},
        {ResultScreenStates::QUIZ_TIE_BY_USER, false, "2", "It's a tie!", "QX2_SoundTied"},
        {ResultScreenStates::QUIZ_LOST_BY_USER, false, "1", "You lost", "QX2_SoundLost"},
    };
    for (const Case& c : cases) {
        sounds.played.clear();
        auto& s = scene(c.state, c.goldRush);
        s.play(0, 0, false);
        EXPECT_EQ(s.animator->coinAmountText(), c.amount);
        // One wording for one coin and for many.
        EXPECT_EQ(coinsText(), "Coins earned: " + c.amount);
        EXPECT_EQ(bannerText(), c.banner);
        EXPECT_EQ(sounds.played, (std::vector<std::string>{c.sound}));
        auto text = s.animator->coinsEarned()->getDescendantAs<TextField>("coinsEarnedText");
        const int defaultSize = *text->defaultTextFormat().size;
        // In "Coins earned: 3x2" the amount starts at index 14, so the digit is the range 14 to 15
        // and the x2 is 15 to 17, the end being exclusive.
        const int at = static_cast<int>(text->text().find(c.amount));
        const TextFormat digit = text->getTextFormat(at, at + 1);
        EXPECT_NE(digit.color, std::optional<std::uint32_t>(FastResultAnimator::DOUBLE_MARK_COLOR)) << c.amount;
        EXPECT_EQ(digit.size, std::optional<int>(defaultSize)) << c.amount;
        if (!c.goldRush) continue;
        const TextFormat doubled = text->getTextFormat(at + 1, at + 3);
        EXPECT_EQ(doubled.bold, std::optional<bool>(true));
        EXPECT_EQ(doubled.font, std::optional<std::string>("Museo Sans Rounded 700"));
        EXPECT_EQ(doubled.color, std::optional<std::uint32_t>(0xFFEB1A));
        EXPECT_EQ(doubled.size, std::optional<int>(defaultSize + 1));
    }
}

TEST_F(FastResultAnimatorTest, TheWeeklyDividerPointsToTheLeaderWhateverTheOutcome) {
    struct Case {
        int user, opponent, frame;
    };
    // Frame 1 stands for the opponent ahead, 2 for the player ahead and 3 for equal scores, zero
    // to zero included. The round is won in each case, so the frame cannot come from its outcome.
    for (const Case& c : std::vector<Case>{{900, 1200, 1}, {1200, 900, 2}, {700, 700, 3}, {0, 0, 3}}) {
        auto& s = scene(ResultScreenStates::QUIZ_WON_BY_USER);
        s.play(c.user, c.opponent, false);
        EXPECT_EQ(s.animator->weeklyDivider()->currentFrame(), c.frame) << c.user << " " << c.opponent;
        EXPECT_EQ(s.userPanel->score()->text(), UIUtils::getFormattedNumber(c.user));
        EXPECT_EQ(s.opponentPanel->score()->text(), UIUtils::getFormattedNumber(c.opponent));
    }
}

// The divider's mark stands in the middle of the gap between both weekly scores.
TEST_F(FastResultAnimatorTest, TheWeeklyDividersMarkStandsInTheMiddleOfTheGapBetweenTheScores) {
    for (const char* profile : {"iphone", "android", "ipad"}) {
        DeviceProfileScope device(profile);
        // The stage takes its size from the current profile, so this has to follow the scope
        // object above.
        useStage(DeviceProfile::current().screenWidth, DeviceProfile::current().screenHeight);
        for (const auto& [user, opponent] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1200, 900}}) {
            SCOPED_TRACE(std::string(profile) + " " + std::to_string(user) + ":" + std::to_string(opponent));
            auto& s = scene(ResultScreenStates::QUIZ_WON_BY_USER);
            s.play(user, opponent, false);
            seconds(0.5);
            // Returns the box of the first line as drawn, not of the whole field, whose edges may
            // lie away from the digits. A field that is not shown gives an empty rectangle, which
            // the width checks below catch.
            const auto lineOf = [&](const TextField* field) {
                for (const auto& shown : test::shownTexts(*stage))
                    if (shown.field == field && !shown.lines.empty()) return shown.lines.front();
                return Rectangle{};
            };
            const Rectangle left = lineOf(s.opponentPanel->score().get());
            const Rectangle right = lineOf(s.userPanel->score().get());
            ASSERT_GT(left.width, 0);
            ASSERT_GT(right.width, 0);
            const auto divider = s.animator->weeklyDivider();
            ASSERT_TRUE(divider && divider->numChildren() > 1);
            const Rectangle mark = divider->getChildAt(1)->getBounds(stage.get());
            // The free space on one side of the mark is compared with that on the other: a
            // difference of 6 means the mark is 3 off the middle.
            EXPECT_NEAR(mark.x - left.right(), right.x - mark.right(), 6)
                << "from the opponent's " << left.right() << " and the player's " << right.x;
            _scene.reset();
            stage->removeChildren();
        }
    }
}

TEST_F(FastResultAnimatorTest, ANewHighScoreShowsTheMarkRaisesTheCarouselSlideAndPlaysFirst) {
    auto& quiet = scene(ResultScreenStates::QUIZ_WON_BY_USER);
    quiet.play(0, 0, false);
    EXPECT_FALSE(quiet.animator->gameResultHeader()->child("newHighScore")->visible());
    EXPECT_TRUE(logged("CarouselController.forceHighScorePanel").empty());
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"QX2_SoundWin"}));

    sounds.played.clear();
    // Building this scene ends the one behind quiet, so the checks on that one have to come
    // before.
    auto& record = scene(ResultScreenStates::QUIZ_TIE_BY_USER, false, Value::object({{"score", 1500}}));
    record.play(0, 0, false);
    auto header = record.animator->gameResultHeader();
    EXPECT_TRUE(header->child("newHighScore")->visible());
    EXPECT_EQ(header->field("newHighScore.textfield")->text(), "New high score!");
    EXPECT_EQ(logged("CarouselController.forceHighScorePanel").size(), 1u);
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"SoundHighScore", "QX2_SoundTied"}));
    EXPECT_FALSE(header->child("divider")->visible());
    EXPECT_EQ(header->field("results.playlistName")->text(), "PLAYLIST");
    // The ribbon stands clear above the player's picture, whose winner's ring reaches past its rim.
    const Rectangle ribbon = header->child("newHighScore")->getBounds(nullptr);
    const Rectangle picture = record.userPanel->pictureClip()->getBounds(nullptr);
    // The required gap is given in the header's own units, so it is multiplied by the header's
    // scale; half a pixel is left for rounding.
    EXPECT_GE(picture.y - ribbon.bottom(), FastResultAnimator::HIGH_SCORE_MARK_RING_GAP * header->scaleY() - 0.5)
        << "ribbon's bottom " << ribbon.bottom() << " picture's top " << picture.y;
}

TEST_F(FastResultAnimatorTest, OneRowPerQuestionInOrderEachAnEighthAndAHalfOfTheUsableHeight) {
    auto& s = scene(ResultScreenStates::QUIZ_WON_BY_USER);
    s.play(0, 0, false);
    const auto& rows = s.animator->songInfoPanels();
    ASSERT_EQ(rows.size(), 5u);
    const double rowHeight = 133;  // int(1136 / 8.5)
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->field("songName")->text(), "Song " + std::to_string(i));
        EXPECT_NEAR(rows[i]->height(), rowHeight, 0.01);
        EXPECT_TRUE(rows[i]->child("opponentResult")->visible());
        // The rows do not pass clicks on to their children: at least one of the two switches, on
        // the view or on the row, must be off.
        EXPECT_FALSE(rows[i]->view()->mouseChildren() && rows[i]->mouseChildren());
        if (i > 0) { EXPECT_NEAR(rows[i]->y() - rows[i - 1]->y(), rowHeight, 0.01); }
    }
    const auto divider = s.animator->weeklyDivider();
    // One empty row's height is kept between the divider's lower edge and the first row.
    EXPECT_NEAR(rows[0]->y(), divider->y() + divider->height() + rowHeight, 0.01);
}

// A title past the cut ends in an ellipsis; on a tablet the row's room between the cover and
// the player's time holds the cut title at its style's size.
TEST_F(FastResultAnimatorTest, ASongsCutTitleIsDrawnAtItsStylesSizeWhereTheRowHoldsIt) {
    struct Case {
        const char* profile;
        bool shrunk;
    };
    for (const Case& c : {Case{"iphone", true}, Case{"android", true}, Case{"ipad", false}}) {
        SCOPED_TRACE(c.profile);
        DeviceProfileScope device(c.profile);
        useStage(DeviceProfile::current().screenWidth, DeviceProfile::current().screenHeight);
        // The round is built here rather than by scene(), which would name the songs "Song 0" and
        // so on, too short to be cut.
        std::vector<Answers> answers(5);
        answers[0].title = "Last Train to Nowhere";
        answers[0].artist = "Maple Riot";
        quizModel = round(answers, true, false);
        status = challenge(quizModel);
        roundPresenter = presenter(quizModel, status);
        _scene = std::make_unique<test::FastResultScene>(stage, ResultScreenStates::QUIZ_WON_BY_USER, status, roundPresenter);
        _scene->play(0, 0, false);
        seconds(0.5);
        const auto title = _scene->animator->songInfoPanels().at(0)->field("songName");
        ASSERT_TRUE(title);
        // The title has 21 characters; the first 20 stay and three dots follow.
        EXPECT_EQ(title->text(), "Last Train to Nowher...");
        // The default format holds the size of the style, while the format at index 0 holds the
        // size in use after fitting.
        const double style = title->defaultTextFormat().size.value_or(0);
        const double drawn = title->getTextFormat(0).size.value_or(0);
        if (c.shrunk)
            EXPECT_LT(drawn, style) << "no room beside it on a phone";
        else
            EXPECT_EQ(drawn, style);
        // Faults of other kinds are passed over; one that begins with "shrunk" fails on each
        // profile, so even the smaller title on the phones must stay within what the layout check
        // accepts.
        for (const std::string& fault : test::textLayoutFaults(*_scene->animator->songInfoPanels().at(0)))
            if (fault.rfind("shrunk", 0) == 0) ADD_FAILURE() << fault;
        _scene.reset();
        stage->removeChildren();
    }
}

TEST_F(FastResultAnimatorTest, OnAShortScreenTheCoinClipStopsAboveTheBottom) {
    auto& s = scene(ResultScreenStates::QUIZ_WON_BY_USER);
    s.play(0, 0, false);
    const auto coin = s.animator->coinAnimation();
    const auto earned = s.animator->coinsEarned();
    // The coin clip's y is the smaller of two values: 5 below the coins won, or 315 scaled units
    // above the stage's bottom. At full height the first applies.
    EXPECT_NEAR(coin->y(), earned->y() + earned->height() + 5, 0.01) << "right below the coins won";
    // Turned to a short stage: the limit comes from the new height, whatever the header's.
    UIUtils::setStageHeight(700);
    // At height 700 and a scale ratio of 1 the limit would be 385; it now lies above the place
    // below the coins, so it wins. The dividing line follows the clip, 40 below it.
    s.animator->redraw();
    EXPECT_NEAR(coin->y(), 700 - 315 * UIUtils::scaleRatio, 0.01);
    const auto line = s.animator->dividingLine();
    EXPECT_NEAR(line->y(), coin->y() + coin->height() + 40, 0.01);
    EXPECT_NEAR(line->width(), 0.9 * 640, 0.01);
    EXPECT_EQ(coin->currentFrame(), FastResultAnimator::COIN_FRAME);
    // The balance, not the coins won; written again after a purchase.
    CashAmountUIManager::setCashAmount(480);
    s.animator->updateCoinsIndicator();
    EXPECT_EQ(coin->getDescendantAs<TextField>("coinContainer.coinAmountYouWon")->text(), "480");
}

TEST_F(FastResultAnimatorTest, BeforePlayOnlyTheCoinIndicatorIsAskedForAndDoesNothing) {
    auto& s = scene(ResultScreenStates::QUIZ_WON_BY_USER);
    // These calls come before play(), when there is no clip yet, and have to pass without creating
    // one.
    s.animator->updateCoinsIndicator();
    s.animator->redraw();
    EXPECT_FALSE(s.animator->coinAnimation());
    s.animator->dispose();
}

TEST_F(FastResultAnimatorTest, DisposeTakesTheHeaderOutAndDisposesTheRowsTwiceHarmlessly) {
    auto& s = scene(ResultScreenStates::QUIZ_WON_BY_USER);
    s.play(0, 0, false);
    auto header = s.animator->gameResultHeader();
    ASSERT_EQ(header->parent(), s.content.get());
    s.animator->dispose();
    EXPECT_FALSE(header->parent());
    for (const auto& row : s.animator->songInfoPanels()) {
        EXPECT_TRUE(row->isDisposed());
        row->dispose();
    }
    // dispose() came while the fade was still running; a second later animationEnd is still
    // missing, so the callback does not reach a screen that has let its animator go.
    seconds(1);
    EXPECT_EQ(s.order, (std::vector<std::string>{"objectsReady"})) << "the fade ended with the animator";
}

TEST_F(FastResultAnimatorTest, TheCompactBannerSitsOnTheBlueDividerOfTheScreensOwnHeader) {
    quizModel = round({{}}, false);
    status = challenge(quizModel);
    roundPresenter = presenter(quizModel, status);
    auto content = std::make_shared<Sprite>();
    stage->addChild(content);
    FastResultAnimator animator(content, ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT, {}, status, roundPresenter);
    auto header = std::make_shared<GameHeader>(ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT, roundPresenter, status);
    // play() is not called here: the animator is given a header made outside it and adds the
    // banner, and gameResultHeader() then returns that same header.
    animator.showFasterWonLost(header, true);
    const auto banner = animator.headerAnimation();
    // A challenge still waiting for the opponent has no winner, so the banner's text is empty.
    EXPECT_EQ(banner->getDescendantAs<TextField>("text.youWon")->text(), "");
    EXPECT_NEAR(banner->scaleX(), 0.9 * UIUtils::scaleRatio, 1e-9);
    // The divider's y is in the header's own coordinates and the banner's is not, so it is
    // multiplied by the header's scale.
    EXPECT_NEAR(banner->y(), header->child("blueDivider")->y() * header->scaleY(), 1e-9);
    // The banner stands on the next to last frame: a clip of 30 frames would show 29.
    EXPECT_EQ(banner->currentFrame(), banner->totalFrames() - 1);
    EXPECT_FALSE(banner->mouseEnabled());
    EXPECT_EQ(animator.gameResultHeader(), header);
}

}  // namespace
}  // namespace qx
