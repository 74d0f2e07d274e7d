/*
 * Draws the answer buttons, the pie timer, the countdown and the praise animations onto a 640 by
 * 1136 canvas and renders them to a bitmap. The widgets hang on a root sprite that is handed
 * straight to the renderer. The first test puts the buttons through their states and then samples
 * a few pixels; the second asks only that a picture comes out, so its layout is to be judged by
 * eye from the saved file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "quiz/screen/AnswerButtonPresenter.h"
#include "quiz/screen/AnswerButtonsHelper.h"
#include "quiz/screen/PieTimerGraphic.h"
#include "support/CoreFixture.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"

namespace qx {
namespace {

using Presenter = AnswerButtonPresenter;

// Renders the answer widgets in their main states on the design canvas; with
// QX_SCREENSHOT_DIR set, also as PNG files there.
class QuizAnswerWidgetsRenderTest : public test::CoreFixture {
protected:
    // Fonts are set up before the tests create clips with text, and the background goes in first
    // so that the widgets are drawn over it.
    QuizAnswerWidgetsRenderTest() {
        FontManager::initFonts();
        auto background = std::make_shared<Shape>();
        background->graphics().beginFill(0x20A7FC);
        background->graphics().drawRect(0, 0, 640, 1136);
        background->graphics().endFill();
        root->addChild(background);
    }
    BitmapDataPtr render(const std::string& name) {
        auto picture = DisplayRenderer::renderToBitmap(*root, 640, 1136);
        test::savePicture(picture, name + ".png");
        return picture;
    }

    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
};

TEST_F(QuizAnswerWidgetsRenderTest, ButtonsInTheirFiveStatesAndThePie) {
    Presenter presenter;
    const std::vector<std::pair<int, std::string>> states = {
        {Presenter::BUTTON_STATE_INIT, "Waiting for a pick"},
        {Presenter::BUTTON_STATE_RIGHT, "The right answer, held down long enough to fill"},
        {Presenter::BUTTON_STATE_WRONG, "A wrong pick"},
        {Presenter::BUTTON_STATE_OTHER_ANSWER, "Removed by the power-up"},
        {Presenter::BUTTON_STATE_DONE, "Out of play"},
    };
    std::vector<MovieClipPtr> buttons;
    for (std::size_t k = 0; k < states.size(); ++k) {
        auto button = ClipLibrary::instance().create("quiz_AnswerButton");
        button->setX(10);
        // Rows are 132 units apart: the first button stands at y 20, the fifth at 20 + 4 * 132 =
        // 548.
        button->setY(20 + static_cast<double>(k) * 132);
        root->addChild(button);
        // Every button starts in INIT, so the later states are reached by a change, not drawn on a
        // fresh clip.
        presenter.renderForState(button, Presenter::BUTTON_STATE_INIT);
        presenter.displayText(button->getDescendantAs<TextField>("text"),
                              AnswerButtonsHelper::truncateAnswer(states[k].second, 54));
        buttons.push_back(button);
    }
    // The progress is set while the button is still in INIT, before the loop below moves it to
    // RIGHT.
    presenter.updateButtonProgress(buttons[1], 0.6);
    // Starts at 1 because button 0 stays in INIT for the last pixel check.
    for (std::size_t k = 1; k < states.size(); ++k) presenter.renderForState(buttons[k], states[k].first);
    loop().advance(4500);  // the right answer's fill half faded in

    auto pie = std::make_shared<PieTimerGraphic>(278);
    pie->setProgress(0.5);
    pie->setX(170);
    pie->setY(860);
    root->addChild(pie);
    auto powered = std::make_shared<PieTimerGraphic>(278, 0.3);
    powered->setProgress(1);
    powered->setX(470);
    powered->setY(860);
    root->addChild(powered);

    auto bitmap = render("quiz-answer-buttons");
    ASSERT_TRUE(bitmap);
    // Samples 60 units to either side of the pie's centre: at progress 0.5 the main colour is on
    // the left and not on the right.
    EXPECT_EQ(bitmap->getPixel(170 - 60, 860), PieTimerGraphic::MAIN_COLOR) << "the half pie's left side";
    EXPECT_NE(bitmap->getPixel(170 + 60, 860), PieTimerGraphic::MAIN_COLOR);
    EXPECT_EQ(bitmap->getPixel(470 + 60, 860 - 60), PieTimerGraphic::POWERUP_COLOR);
    // The first button stands at (10, 20), so this point lies 10 units in and 10 down from its
    // origin.
    EXPECT_EQ(bitmap->getPixel(20, 20 + 10), 0xFFFFFFu) << "an INIT button's upper half";
}

TEST_F(QuizAnswerWidgetsRenderTest, CountdownStepsAndPraise) {
    const std::vector<int> countdownFrames = {12, 30, 72, 132};
    for (std::size_t i = 0; i < countdownFrames.size(); ++i) {
        auto countdown = ClipLibrary::instance().create("loading_CountdownAnimation");
        countdown->gotoAndStop(countdownFrames[i]);
        countdown->setScaleX(0.8);
        countdown->setScaleY(0.8);
        // Fills a grid of two columns and two rows. The integer division i / 2 picks the row, so i
        // = 3 gives x = 20 + 310 = 330 and y = 10 + 300 = 310.
        countdown->setX(20 + static_cast<double>(i % 2) * 310);
        countdown->setY(10 + static_cast<double>(i / 2) * 300);
        root->addChild(countdown);
    }
    const char* praises[] = {"quiz_GoodJobAnimation", "quiz_GreatAnimation", "quiz_AmazingAnimation",
                             "quiz_FantasticAnimation", "quiz_LegendaryAnimation"};
    double y = 600;
    for (const char* name : praises) {
        auto praise = ClipLibrary::instance().create(name);
        praise->gotoAndStop("hold");
        praise->setScaleX(0.55);
        praise->setScaleY(0.55);
        praise->setX(144);
        praise->setY(y);
        // The five praises stand at y 600, 705, 810, 915 and 1020, below the countdown grid and
        // inside the canvas.
        y += 105;
        root->addChild(praise);
    }
    ASSERT_TRUE(render("quiz-countdown-praise"));
}

}  // namespace
}  // namespace qx
