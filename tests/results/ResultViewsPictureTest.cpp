/*
 * Builds song rows, headers and the fast result directly on a coloured stage, without the whole
 * result screen around them, and renders them once per device. Each test lays its views out by
 * hand from their measured sizes, lets time or frames pass until the animations reach the wanted
 * point, and then checks pixels, visible children or texts. The render helper hands the picture
 * back so that a test can read colours from it. Test data in the catalogue, the sale and the user
 * has to be in place before the view that reads it is built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "results/FastResultScene.h"
#include "results/GameHeader.h"
#include "results/GoldRushNextButton.h"
#include "results/ResultFixture.h"
#include "results/ResultScreenStates.h"
#include "results/SongResultInfoContainer.h"
#include "support/StagePicture.h"
#include "ui/CashAmountUIManager.h"

namespace qx {
namespace {

// The result views as each device shows them, headless; with QX_SCREENSHOT_DIR set the pictures
// are also written there for review.
class ResultViewsPictureTest : public test::ResultFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The background is added first and so lies beneath whatever a test adds later; its blue also
    // sets white rows apart in the picture.
    ResultViewsPictureTest() : profile(GetParam()) {
        const DeviceProfile& p = DeviceProfile::current();
        useStage(p.screenWidth, p.screenHeight);
        auto background = std::make_shared<Shape>();
        background->graphics().beginFill(0x20A7FC);
        background->graphics().drawRect(0, 0, p.screenWidth, p.screenHeight);
        background->graphics().endFill();
        stage->addChild(background);
    }

    // Renders the stage; returns the picture, and writes it when asked.
    BitmapDataPtr render(const std::string& name) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        auto picture = DisplayRenderer::renderToBitmap(*stage, w, h);
        test::savePicture(picture, std::string(name) + "-" + GetParam() + ".png");
        return picture;
    }
    // fx and fy are fractions of the object's bounds, taken in stage coordinates to match the
    // picture. With bounds at x 100 and width 40, fx 0.5 reads column 120. Keep both below 1,
    // since 1 already lies just past the edge.
    std::uint32_t pixelAt(const BitmapDataPtr& picture, const DisplayObject& object, double fx, double fy) {
        const Rectangle r = object.getBounds(nullptr);
        return picture->getPixel(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy));
    }

    DeviceProfileScope profile;
};

TEST_P(ResultViewsPictureTest, SongRowsInTheirStates) {
    // A scale factor despite its short name, not a width in pixels.
    const double w = UIUtils::widthScaleRatio;
    // Eight rows are shown, and dividing by 8.5 leaves half a row of spare height for the offset
    // at the top.
    const double rowHeight = std::trunc(UIUtils::stageHeight() / 8.5);
    // The state function runs after the common setup and may be null when the answers alone make
    // the case.
    struct RowCase {
        Answers answers;
        bool opponentPlayed;
        std::function<void(SongResultInfoContainer&)> state;
    };
    // Fields left out keep the defaults of Answers, and designated initializers must follow the
    // order in which its fields are declared. The indexes count in the checks below: 0 is both
    // right, 2 waits for the opponent, 6 is liked by both.
    const std::vector<RowCase> cases = {
        {{.userTime = 2300, .opponentTime = 3000, .title = "Both right", .artist = "The Answers"}, true, nullptr},
        {{.userTime = 4100, .userRight = false, .opponentTime = 1200, .title = "I got it wrong", .artist = "Red Times"}, true, nullptr},
        {{.userTime = 1800, .title = "Waiting for them", .artist = "Not Played Yet"}, false, nullptr},
        {{.title = "A title longer than twenty characters", .artist = "Cut after twenty"}, true,
         [](SongResultInfoContainer& r) { r.setIsOnTour(true); }},
        {{.title = "I like it", .artist = "Liked by me"}, true, [](SongResultInfoContainer& r) { r.setIsLikedByUser(true); }},
        {{.title = "They like it", .artist = "Liked by them"}, true, [](SongResultInfoContainer& r) { r.setIsLikedByOpponent(true); }},
        {{.opponentRight = false, .title = "We both like it", .artist = "Tinted and pulsing"}, true,
         [](SongResultInfoContainer& r) { r.setIsLikedByBothUser(true); }},
        {{.title = "Now playing", .artist = "The medley"}, true, [](SongResultInfoContainer& r) { r.displayPlayingIndicator(); }},
    };
    std::vector<std::shared_ptr<SongResultInfoContainer>> rows;
    // Holds the quizzes until the test ends, so the questions handed to the rows stay alive
    // whatever a row itself keeps.
    std::vector<QuizPtr> rounds;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        rounds.push_back(round({cases[i].answers}, cases[i].opponentPlayed));
        auto row = std::make_shared<SongResultInfoContainer>();
        row->setScaleX(w);
        row->setScaleY(w);
        // The ratio is taken after the width scale and before setHeight(): a row 100 high that
        // must become 120 gets 1.2. Read after setHeight() it would come out as 1 and the row's
        // parts would not be corrected. It also has to be set before setModel().
        row->yScale = rowHeight / row->height();
        row->setHeight(rowHeight);
        row->setHasOpponentPlayed(cases[i].opponentPlayed);
        row->setModel(rounds.back()->getQuestions().front());
        // The neutral state comes first and the case's own function after it; the other way round,
        // the on-tour mark and the playing indicator would be overwritten.
        row->setIsOnTour(false);
        row->displayPlayIndicator();
        if (cases[i].state) cases[i].state(*row);
        row->setX((UIUtils::stageWidth() - row->width()) / 2);
        // Rows stand one height apart: with a height of 100, row 0 is at 70 and row 7 at 770.
        row->setY(rowHeight * (static_cast<double>(i) + 0.5) + 20);
        stage->addChild(row);
        rows.push_back(row);
    }
    seconds(2.9);  // the burst has settled and the tint is on; the pulse is under way
    auto picture = render("result-rows");
    ASSERT_TRUE(picture);
    // Right answers sit on green marks; the wrong time is red on white.
    EXPECT_EQ(pixelAt(picture, *rows[0]->child("userCheckmark"), 0.5, 0.85), 0x23DB93u);
    // Sampled at half the width and 5 percent down, near the row's upper edge. Row 6 is merely
    // compared with white, because the picture is taken while its pulse is running.
    EXPECT_EQ(pixelAt(picture, *rows[0]->child("background"), 0.5, 0.05), 0xFFFFFFu);
    EXPECT_NE(pixelAt(picture, *rows[6]->child("background"), 0.5, 0.05), 0xFFFFFFu) << "tinted";
    EXPECT_FALSE(rows[2]->child("opponentResult")->visible());
}

TEST_P(ResultViewsPictureTest, TheHeadersThreeForms) {
    auto playlist = Playlist::fromObject(Value::object({{"id", "42"}, {"name", "Summer Hits"}, {"basePrice", 50}}));
    catalogue.playlists["42"] = playlist;
    // A sale price of 35 against a base price of 50 gives the first header its sale form.
    packSale.prices["42"] = 35;
    packSale.onSale.insert("42");
    const auto quizModel = round({{}, {.userRight = false}, {}});
    const auto status = challenge(quizModel, 2);
    const auto roundPresenter = presenter(quizModel, status);
    std::vector<std::shared_ptr<GameHeader>> headers;
    double y = MobileDeviceUtil::getPossibleTopOffset();
    // Each header takes its form inside this call, so changes made to the user or the presenter
    // between two calls shape the next header and leave the earlier ones alone. y is captured by
    // reference and moves down by the header's scaled height plus 20.
    const auto add = [&](int state) {
        auto h = std::make_shared<GameHeader>(state, roundPresenter, status);
        h->view()->gotoAndStop(50);
        h->setup();
        h->setX((UIUtils::stageWidth() - h->contentWidth()) / 2);
        h->setY(y);
        y += GameHeader::DESIGN_HEIGHT * h->scaleY() + 20;
        stage->addChild(h);
        headers.push_back(h);
    };
    add(ResultScreenStates::QUIZ_LOST_BY_USER);  // purchase, on sale
    Value genres = Value::object({{"42", Value::object({{"level", 2000}, {"activated", true}})}});
    // Together with playlist 42 the user now has seven activated genres.
    for (int i = 0; i < 6; ++i) genres.set("other" + std::to_string(i), Value::object({{"level", 10}, {"activated", true}}));
    user->updateWithObject(Value::object({{"genres", genres}}), false);
    // The flag is raised for the second header alone. The third is built from the same genres with
    // the flag down and shows the owned form instead.
    roundPresenter->hasMasteredPlaylist = true;
    add(ResultScreenStates::QUIZ_WON_BY_USER);  // switch-off
    roundPresenter->hasMasteredPlaylist = false;
    add(ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT);  // owned
    frames(20);
    auto picture = render("result-header");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(headers[0]->child("buyPlaylistSale")->visible());
    EXPECT_TRUE(headers[1]->child("switchOnOff")->visible());
    EXPECT_TRUE(headers[2]->child("playlistName.checkmark")->visible());
    // While the opponent's turn is open, words stand in the place of the score.
    EXPECT_EQ(headers[2]->field("profileInfo.opponentScore")->text(), "Their turn");
}

TEST_P(ResultViewsPictureTest, TheFastResultOfADoubleCoinsWinAndOfATie) {
    CashAmountUIManager::setCashAmount(1250);
    catalogue.playlists["42"] = Playlist::fromObject(Value::object({{"id", "42"}, {"name", "Summer Hits"}, {"basePrice", 50}}));
    user->updateWithObject(Value::object({{"genres", Value::object({{"42", Value::object({{"level", 120}, {"activated", true}})}})}}), false);
    // Both passes use the same stage, so each one has to remove what it added before the next
    // begins.
    for (bool win : {true, false}) {
        const int state = win ? ResultScreenStates::QUIZ_WON_BY_USER : ResultScreenStates::QUIZ_TIE_BY_USER;
        std::vector<Answers> answers;
        const char* titles[] = {"Summer of '69", "Dancing Queen", "A title longer than twenty characters", "Hey Jude",
                                "Bohemian Rhapsody"};
        // For the win the player is right on four songs (all but 2) and the opponent on three (0,
        // 2 and 4); for the tie both are right on the same four. Player times run from 1500 to
        // 3100, opponent times from 2100 to 3300.
        for (int i = 0; i < 5; ++i)
            answers.push_back({.userTime = 1500 + 400 * i, .userRight = i != 2, .opponentTime = 2100 + 300 * i,
                               .opponentRight = win ? i % 2 == 0 : i != 2, .title = titles[i], .artist = "Artist " + std::to_string(i)});
        const auto quizModel = round(answers, true, win);
        const auto status = challenge(quizModel, 0);
        const auto roundPresenter = presenter(quizModel, status);
        test::FastResultScene scene(stage, state, status, roundPresenter, win ? Value::object({{"score", 2100}}) : Value());
        scene.play(win ? 2400 : 1800, win ? 2100 : 1800, true);
        // Declared outside the branch so that the cleanup below can reach it; it stays null in the
        // tie.
        std::shared_ptr<GoldRushNextButton> footer;
        if (win) {
            // The expiry lies 725 seconds ahead, 12 minutes and 5 seconds, and is set before the
            // button is built.
            user->updateWithObject(Value::object({{"goldRushExpiration", static_cast<int>(NOW + 12 * 60 + 5)}}), false);
            footer = std::make_shared<GoldRushNextButton>();
            footer->setScaleX(UIUtils::widthScaleRatio);
            footer->setScaleY(UIUtils::widthScaleRatio);
            footer->setX((UIUtils::stageWidth() - footer->width()) / 2);
            footer->setY(UIUtils::stageHeight() - footer->height() - MobileDeviceUtil::getPossibleBottomOffset());
            stage->addChild(footer);
        }
        seconds(0.8);  // the pictures have moved and the content has faded in
        // Exact equality demands that both callbacks came, once each and in this order.
        ASSERT_EQ(scene.order, (std::vector<std::string>{"objectsReady", "animationEnd"}));
        auto picture = render(win ? "result-fast-win-double-coins" : "result-fast-tie");
        ASSERT_TRUE(picture);
        const FastResultAnimator& a = *scene.animator;
        EXPECT_EQ(a.headerAnimation()->getDescendantAs<TextField>("text.youWon")->text(), win ? "You won!" : "It's a tie!");
        EXPECT_EQ(a.weeklyDivider()->currentFrame(), win ? 2 : 3);
        // Everything of the reveal lies across the stage width.
        for (const DisplayObjectPtr& part : std::vector<DisplayObjectPtr>{a.headerAnimation(), a.coinsEarned(), a.coinAnimation()}) {
            const Rectangle r = part->getBounds(nullptr);
            EXPECT_GE(r.x, 0);
            // Half a pixel of tolerance absorbs rounding at the right edge; the left edge has
            // none.
            EXPECT_LE(r.x + r.width, UIUtils::stageWidth() + 0.5);
        }
        // The checks above read through a reference into the animator, so it is disposed of after
        // them.
        scene.animator->dispose();
        stage->removeChild(scene.screen);
        if (footer) stage->removeChild(footer);
    }
}

// Without a name generator the tests are numbered 0 and 1; the device name still appears in the
// picture files.
INSTANTIATE_TEST_SUITE_P(Devices, ResultViewsPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx
