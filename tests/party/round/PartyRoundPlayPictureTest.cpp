/*
 * Plays a party round headless on a stage sized for the device under test, checks that the
 * controls keep their places, and saves pictures along the way. The constructor puts the gameplay
 * clip and the avatar layer under one scaled root. After that, bind gives the views a fresh
 * playthrough and answerQuestion moves it on by one answer. The playthrough is null until bind has
 * run, so bind comes first in each test. The postgame view takes over the avatar layer, the
 * player's view and the opponents' views once the gameplay view has been disposed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/MobileDeviceUtil.h"
#include "party/badges/LevelXPView.h"
#include "party/round/MeProgressView.h"
#include "party/round/PartyGameplayView.h"
#include "party/round/PlayerProgressView.h"
#include "party/round/PostgameView.h"
#include "party/round/RoundViewsFixture.h"
#include "platform/DeviceProfile.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Shape.h"
#include "support/StagePicture.h"

namespace qx {
namespace {

// "ipad-landscape" is not looked up by name: it is the "ipad" profile with its two screen sides
// swapped and the new name put on the copy.
DeviceProfile profileNamed(const std::string& name) {
    if (name != "ipad-landscape") return DeviceProfile::named(name);
    DeviceProfile p = DeviceProfile::named("ipad");
    std::swap(p.screenWidth, p.screenHeight);
    p.name = name;
    return p;
}

// A party round's question phase and postgame as each device shows them, headless; with
// QX_SCREENSHOT_DIR set the pictures are also written there for review.
class PartyRoundPlayPictureTest : public test::RoundViewsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The profile is set in the initialiser list, so DeviceProfile::current() already describes
    // the tested device when the stage is sized from it.
    PartyRoundPlayPictureTest() : profile(profileNamed(GetParam())) {
        useStage(DeviceProfile::current().screenWidth, DeviceProfile::current().screenHeight);
        root = std::make_shared<Sprite>();
        stage->addChild(root);
        auto bg = std::make_shared<Shape>();
        bg->graphics().beginFill(0x0060D1);
        bg->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
        bg->graphics().endFill();
        // Index 0 puts the background beneath root, although root was added to the stage first.
        stage->addChildAt(bg, 0);
        // As the party quiz screen lays its parts out: scaled, the column centred, below the top margin.
        const double s = UIUtils::scaleRatio;
        root->setScaleX(s);
        root->setScaleY(s);
        // Root is scaled by s, so offset and top are in unscaled units. A stage 1536 wide at s = 2
        // holds 768 units, and a 640 column then starts at (768 - 640) * 0.5 = 64.
        offset = (UIUtils::stageWidth() / s - 640) * 0.5;
        top = MobileDeviceUtil::getPossibleTopOffset() / s;
        gameplayClip = ClipLibrary::instance().create("PartyQuizGameplay");
        gameplayClip->setX(offset);
        gameplayClip->setY(top);
        root->addChild(gameplayClip);
        gameplay = std::make_unique<PartyGameplayView>(gameplayClip);
        layer = ClipLibrary::instance().create("PartyAvatarLayer");
        layer->setX(offset);
        layer->setY(top);
        root->addChild(layer);
        me = std::make_shared<MeProgressView>(layer->getDescendantAs<MovieClip>("myPortrait"), gameplay->topY());
        // The clip's opponents are numbered from 1 and the vector from 0, so opponents[0] drives
        // opponent_1.
        for (int k = 1; k <= 4; ++k)
            opponents.push_back(
                std::make_shared<PlayerProgressView>(layer->getDescendantAs<MovieClip>("opponent_" + std::to_string(k)), gameplay->topY()));
        // gameplay gets a plain pointer here; ownership stays with the shared pointer me.
        gameplay->meView = me.get();
        rockParty->updateWithObject(Value::object({{"startTime", NOW - 3600}, {"endTime", NOW + 86400}, {"maxRounds", 3},
                                                   {"roundsPlayed", 2}}));
    }
    // postgame is null after the question phase test, hence the check. Tests that reach the
    // postgame have already disposed gameplay themselves, so its dispose has to bear being called
    // again.
    ~PartyRoundPlayPictureTest() override {
        if (postgame) postgame->dispose();
        gameplay->dispose();
    }
    void bind(int myRank) {
        MyPartyDataPtr data = service.getMyPartyData();
        data->changeProperty("_level", 7);
        data->changeProperty("_nextLevelXPTotal", 400);
        data->setCurrentProgress(0.25);
        play = std::make_shared<PartyQuizPlaythrough>(quiz({{PartyAnswer(true, 1000, 90)}, {PartyAnswer(true, 2000, 80)},
                                                           {PartyAnswer(true, 3000, 70)}, {PartyAnswer(true, 4000, 60)}},
                                                          {"preGameDoubleDown"}, 1));
        me->setProgress(play, play->getMyProgress());
        // The loop reads others[0] to others[3], so the quiz above has to supply four opponents.
        const auto others = play->opponentProgress();
        for (std::size_t k = 0; k < 4; ++k) opponents[k]->setProgress(play, others[k]);
        gameplay->setPlaythrough(play);
        gameplay->setRemoveTwoEnabled(true);
        gameplay->setSpeedsterRatio(0.3);
        // Indexed by rank from 1, so entry 0 is only padding. The scores fall between the
        // opponents' 90, 80, 70 and 60: 100 beats all four, 85 comes second, 65 fourth, and rank 5
        // gets 0 with a false first argument. A rank above 5 would read past the array.
        const int scores[] = {0, 100, 85, 75, 65, 0};
        pendingAnswer = PartyAnswer(myRank < 5, 500, scores[myRank]);
    }
    // Uses the answer that bind left in pendingAnswer, so the views can be shown first without it.
    // The answer is stored before the progress is told to answer the current question, and the
    // level progress moves from bind's 0.25 to 0.55.
    void answerQuestion() {
        service.getMyPartyData()->setCurrentProgress(0.55);
        play->incrementQuestion();
        play->myQuizAnswers()->setAnswer(0, pendingAnswer);
        play->getMyProgress()->answerQuestion(play->currentQuestion());
    }
    void render(const std::string& name) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        // The device name in the file name keeps the runs apart, as in party-ranks-ipad.png.
        test::savePicture(DisplayRenderer::renderToBitmap(*stage, w, h), std::string(name) + "-" + GetParam() + ".png");
    }
    // Whether the object's bounds lie on the stage.
    static bool onStage(const DisplayObject& object) {
        // One pixel of slack on each side allows for rounding: a right edge at stageWidth + 1
        // passes, one at stageWidth + 2 fails.
        const Rectangle r = object.getBounds(nullptr);
        return r.x >= -1 && r.y >= -1 && r.x + r.width <= UIUtils::stageWidth() + 1 && r.y + r.height <= UIUtils::stageHeight() + 1;
    }
    void openQuestion() {
        auto q = question(1, {"Bohemian Rhapsody", "Another One Bites the Dust", "Under Pressure"});
        gameplay->showNextQuestion(q, 0);
        // The question gets a second to come in before the mouse handlers are added, so presses
        // sent by a test have to follow this method.
        seconds(1);
        gameplay->addMouseHandlers();
        gameplay->updateElapsedTime(2000);
    }

    // Declared before the views, so it is destroyed after them and the device stays in force while
    // they are torn down.
    DeviceProfileScope profile;
    double offset = 0;
    double top = 0;
    MovieClipPtr gameplayClip;
    std::unique_ptr<PartyGameplayView> gameplay;
    MovieClipPtr layer;
    std::shared_ptr<MeProgressView> me;
    std::vector<std::shared_ptr<PlayerProgressView>> opponents;
    PartyQuizPlaythroughPtr play;
    PartyAnswer pendingAnswer;
    std::unique_ptr<PostgameView> postgame;
};

TEST_P(PartyRoundPlayPictureTest, TheQuestionPhase) {
    bind(2);
    openQuestion();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(onStage(*gameplay->answerButton(i))) << i;
    EXPECT_TRUE(onStage(*gameplay->powerUpButton()));
    // The timer strip has to end above the top of the answers, or the two would overlap.
    const Rectangle strip = gameplayClip->getChildByName("progressTimer")->getBounds(nullptr);
    EXPECT_LT(strip.y + strip.height, gameplay->answerContainer()->getBounds(nullptr).y);
    render("party-question-open");

    gameplay->showRemoveTwo();
    render("party-remove-two");

    const int right = gameplay->correctIndex();
    // The button is pressed and not yet released, so the next picture shows it held down.
    mouse(gameplay->answerButton(right), MouseEvent::MOUSE_DOWN);
    gameplay->updateElapsedTime(4500);
    seconds(0.35);
    render("party-answer-held");
    mouse(gameplay->answerButton(right), MouseEvent::MOUSE_UP);
    // The playthrough is advanced by hand. The result comes from bind(2), a score of 85 just under
    // the best opponent's 90, and not from the button pressed above.
    answerQuestion();
    seconds(1);
    render("party-ranks");

    gameplay->animateFinish();
    seconds(1.6);
    EXPECT_TRUE(onStage(*gameplay->turntable()));
    render("party-turntable");
}

TEST_P(PartyRoundPlayPictureTest, TheEndOfTheFirstPhaseAtRanksOneAndFour) {
    for (int rank : {1, 4}) {
        SCOPED_TRACE(rank);
        bind(rank);
        answerQuestion();
        seconds(1);
        gameplay->dispose();
        // The old clip stays a child of root, so it is hidden to keep it out of the postgame
        // picture.
        gameplayClip->setVisible(false);
        auto clip = ClipLibrary::instance().create("PartyQuizPostgame");
        clip->setX(offset);
        clip->setY(top);
        root->addChild(clip);
        postgame = std::make_unique<PostgameView>(clip, layer, me, opponents);
        postgame->startPostgame(play);
        seconds(6.6);
        EXPECT_TRUE(onStage(*me->sprite()));
        render("party-postgame-rank" + std::to_string(rank));
        // Clears up for the next rank: the postgame clip leaves root, and the avatar layer, shared
        // by both passes, is made visible again.
        postgame->dispose();
        UIUtils::removeFromParent(clip);
        layer->setVisible(true);
    }
}

TEST_P(PartyRoundPlayPictureTest, TheSecondPhaseWithItsFooter) {
    std::vector<LeaderboardEntry> rows;
    for (int i = 0; i < 12; ++i) {
        // The player is row 6, which gives rank 7 and a score of 20000 - 6 * 900 = 14600.
        LeaderboardEntry e(i == 6 ? std::string(ME) : "u" + std::to_string(i), i == 6 ? "Sam D." : "Player " + std::to_string(i), "",
                           20000 - i * 900, nullptr);
        e.setRank(i + 1);
        rows.push_back(e);
    }
    rockParty->setLeaderboardEntries(rows);
    bind(1);
    answerQuestion();
    seconds(1);
    gameplay->dispose();
    gameplayClip->setVisible(false);
    auto clip = ClipLibrary::instance().create("PartyQuizPostgame");
    clip->setX(offset);
    clip->setY(top);
    root->addChild(clip);
    postgame = std::make_unique<PostgameView>(clip, layer, me, opponents);
    postgame->startPostgame(play);
    seconds(7);
    // The first phase has run for 7 seconds by now; this call starts the second, whose footer
    // needs time to come in before it is measured.
    postgame->finishPostgame();
    seconds(8);
    ASSERT_EQ(postgame->footerShownCount(), 1);
    const Rectangle footer = postgame->footer()->getBounds(nullptr);
    // The footer's lower edge rests on the bottom of the stage, within 2 pixels.
    EXPECT_NEAR(footer.y + footer.height, UIUtils::stageHeight(), 2);
    render("party-postgame-leaderboard");
}

INSTANTIATE_TEST_SUITE_P(Devices, PartyRoundPlayPictureTest, ::testing::Values("iphone", "iphone-notch", "ipad", "ipad-landscape"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest allows no hyphen in a parameter name, so "iphone-notch"
                             // becomes "iphone_notch".
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace qx
