/*
 * Lays out one sheet of quiz widgets on the stage: profile panels in several roles, the download
 * strip and the power-up button with its count. It renders the sheet twice, once while the strip
 * is animating and once after more frames, with one panel half transparent and another switched
 * from win to lose. A few frame numbers and one label are checked; the rest of the look is left to
 * the saved pictures. Frames are advanced one by one between the two renders, so the expected
 * frame numbers depend on the exact loop counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/TextField.h"
#include "playlists/MasteryItem.h"
#include "quiz/screen/PowerUpButtonHelper.h"
#include "quiz/screen/PowerUpHelper.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/SongsLoaderHelper.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakeBotService.h"
#include "support/FakeTranslationManager.h"
#include "support/StagePicture.h"
#include "ui/PowerUpUIManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ClipFixture.h"
#include "ui/tween/TweenHelper.h"

namespace qx {
namespace {

class QuizPanelsRenderTest : public test::ClipFixture {
protected:
    // The translations are installed before any panel or button is made, as those take their
    // labels from them. The background is the stage's first child here, so the widgets lie above
    // it.
    QuizPanelsRenderTest() {
        TweenHelper::init();
        loop().setFrameRate(60);
        translations.texts = {{"ME", "ME"},           {"DELETE_SONGS", "REMOVE 2 SONGS"},
                              {"VIP_GUEST", "GUEST"}, {"DELETE_ARTISTS", "REMOVE 2 ARTISTS"},
                              {"WON_LABEL", "WON"}};
        UIUtils::setTranslationManager(&translations);
        SessionProxy::instance().setUser(std::make_shared<User>());
        auto background = std::make_shared<Sprite>();
        background->graphics().beginFill(0x20A7FC);
        background->graphics().drawRect(0, 0, 640, 1136);
        background->graphics().endFill();
        stage->addChild(background);
    }
    // Runs before the members are destroyed, so UIUtils lets go of the translations while they
    // still exist.
    ~QuizPanelsRenderTest() override { UIUtils::setTranslationManager(nullptr); }

    // Renders the stage; with QX_SCREENSHOT_DIR set, also as a PNG file there.
    void render(const std::string& name) {
        auto bitmap = DisplayRenderer::renderToBitmap(*stage, 640, 1136);
        // Guards the dereference below. A failed ASSERT leaves this function alone, not the
        // calling test, and it needs a function that returns void.
        ASSERT_TRUE(bitmap);
        test::savePicture(*bitmap, name + ".png");
    }
    // Adds the panel to the stage before it is initialised, so callers set it up in place.
    std::shared_ptr<QuizProfilePanel> panelAt(double x, double y, double scale = 0.9) {
        auto p = std::make_shared<QuizProfilePanel>();
        p->setX(x);
        p->setY(y);
        p->setScaleX(scale);
        p->setScaleY(scale);
        stage->addChild(p);
        return p;
    }

    test::FakeTranslationManager translations;
    test::FakeBotService bots{{"bot-1"}};
};

TEST_F(QuizPanelsRenderTest, RendersTheWidgetSheet) {
    // The top bar: the opponent at a quarter of the stage, the player at three quarters.
    auto opponent = panelAt(160, 20);
    opponent->initForOpponent("Christopher Columbus", "opp-1", "", true, true, false);
    opponent->setupStars(MasteryItem(2, 40, 12), 1, 0);
    opponent->setupForScore("NEXT UP");
    auto mine = panelAt(480, 20);
    mine->initForUser(false, true, true);
    mine->setupStars(MasteryItem(3, 60, 8), 1, 0);
    mine->updateToVip(true);
    mine->setupForScore("1200");
    // A practice bot and a weekly result below.
    auto bot = std::make_shared<QuizProfilePanel>(true);
    bot->setX(160);
    bot->setY(360);
    bot->setScaleX(0.9);
    bot->setScaleY(0.9);
    stage->addChild(bot);
    bot->initForBot("Robo");
    bot->setupForLocation("Montreal, Canada");
    auto weekly = panelAt(480, 360);
    weekly->initForOpponent("Ann", "opp-2", "", false, false, false);
    weekly->setupForWeeklyResult(0);
    weekly->playWinAnimation();

    // The download strip at 30 %, 60 %, 100 %, 0 % and 80 %.
    auto strip = ClipLibrary::instance().create("quiz_ProgressBar");
    strip->setX(128);
    strip->setY(740);
    stage->addChild(strip);
    // The strip has 5 records, so the list passed to updateLoaderProgress holds 5 percentages.
    // Records are numbered from 0: record1 has the 60 and record2 the 100.
    SongsLoaderHelper loader(strip, 5, SongsLoaderHelper::RECORD_PROGRESS_MOBILE);
    loader.setup();
    loader.updateLoaderProgress({30, 60, 100, 0, 80});

    // The power-up button with a three-digit count.
    auto button = ClipLibrary::instance().create("quiz_PowerUpButton");
    button->setX(160);
    button->setY(900);
    stage->addChild(button);
    PowerUpButtonHelper buttonHelper(button, nullptr);
    buttonHelper.setQuestionType("Song");
    // The button is already on the stage, so the count field registers at once and receives the
    // 125 set on the next line. Both helpers stay in scope until the last render.
    PowerUpHelper count(button->getDescendantAs<TextField>("powerUpAmount"), button->getChildByName("powerUpBackground"));
    PowerUpUIManager::setPowerupAmount(125);
    EXPECT_EQ(button->getDescendantAs<TextField>("textfield")->text(), "REMOVE 2 SONGS");

    // After 56 frames the record at 60 % rests on frame 35, while the full one is past frame 55
    // and still in its end animation. The 30 frames of the later loop bring it back to frame 1.
    for (int i = 0; i < 56; ++i) loop().advance(1000.0 / 60);
    EXPECT_EQ(strip->getDescendantAs<MovieClip>("record1")->currentFrame(), 35);
    EXPECT_GT(strip->getDescendantAs<MovieClip>("record2")->currentFrame(), 55) << "full: in its end animation";
    render("quiz-panels");
    for (int i = 0; i < 30; ++i) loop().advance(1000.0 / 60);
    EXPECT_EQ(strip->getDescendantAs<MovieClip>("record2")->currentFrame(), 1) << "at rest";
    // Swaps the live picture for a snapshot before the panel is made half transparent. The order
    // matters, because the fade is then drawn over one flat image.
    opponent->preparePictureForAlpha();
    opponent->setAlpha(0.5);
    // Plays on the panel that has already shown the win, so the second picture also covers the
    // change from one result to the other.
    weekly->playLoseAnimation();
    for (int i = 0; i < 40; ++i) loop().advance(1000.0 / 60);
    render("quiz-panels-later");
}

}  // namespace
}  // namespace qx
