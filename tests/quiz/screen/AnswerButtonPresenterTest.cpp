/*
 * Checks how an answer button looks in five quiz states, how its fill follows the hold progress or
 * fades in, and how its text is placed and given a font. The fixture takes a button from the clip
 * library and measures its background before the presenter touches it, so expected rectangles come
 * from the artwork. The tests drive one presenter through sequences of states, since what a state
 * shows can depend on the one before it. Fades are moved forward through the fixture's loop.
 */
#include "quiz/screen/AnswerButtonPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "support/CoreFixture.h"
#include "ui/FontManager.h"

namespace qx {
namespace {

using Presenter = AnswerButtonPresenter;

class AnswerButtonPresenterTest : public test::CoreFixture {
protected:
    AnswerButtonPresenterTest() {
        FontManager::initFonts();
        button = ClipLibrary::instance().create("quiz_AnswerButton");
        fill = button->getChildByName("progressBackground");
        text = button->getDescendantAs<TextField>("text");
        // Child 0 serves as the background. It is measured in the button's own coordinates, the
        // same space fillState() uses, so the two can be compared directly.
        bg = button->getChildAt(0)->getBounds(button.get());
    }

    // The fill's rectangle in the button, or "hidden".
    std::string fillState() const {
        if (!fill->visible()) return "hidden";
        const Rectangle r = fill->getBounds(button.get());
        // Rounding to whole numbers keeps small floating-point differences out of the string
        // comparison; an alpha of 0.5 reads as "alpha 50".
        auto n = [](double v) { return std::to_string(static_cast<int>(std::lround(v))); };
        return n(r.x) + "," + n(r.y) + " " + n(r.width) + "x" + n(r.height) + " alpha " + n(fill->alpha() * 100);
    }
    std::string initFill() const {
        auto n = [](double v) { return std::to_string(static_cast<int>(std::lround(v))); };
        return n(bg.x) + "," + n(bg.y + bg.height / 2) + " " + n(bg.width) + "x" + n(bg.height / 2) + " alpha 100";
    }

    Presenter presenter;
    MovieClipPtr button;
    DisplayObjectPtr fill;
    TextFieldPtr text;
    Rectangle bg;
};

TEST_F(AnswerButtonPresenterTest, EachStateHasItsTextColourOpacityAndFill) {
    struct Row {
        int state;
        std::uint32_t colour;
        double alpha;
        bool fillShown;
    };
    const std::vector<Row> rows = {
        {Presenter::BUTTON_STATE_INIT, 0x1672BA, 1, true},
        {Presenter::BUTTON_STATE_RIGHT, 0x19CD87, 1, true},
        {Presenter::BUTTON_STATE_WRONG, 0xED4854, 1, false},
        {Presenter::BUTTON_STATE_OTHER_ANSWER, 0x1672BA, 0.1, false},
        {Presenter::BUTTON_STATE_DONE, 0x1672BA, 0.1, false},
    };
    EXPECT_EQ(presenter.stateOf(button.get()), std::nullopt);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        // Going through INIT first gives every row the same recorded previous state. After the
        // OTHER_ANSWER row this INIT leaves the button dimmed; the INIT after the loop follows
        // DONE instead and so brings the fill back.
        presenter.renderForState(button, Presenter::BUTTON_STATE_INIT);
        presenter.renderForState(button, row.state);
        EXPECT_EQ(presenter.stateOf(button.get()), row.state);
        EXPECT_EQ(text->textColor(), row.colour);
        EXPECT_DOUBLE_EQ(button->alpha(), row.alpha);
        EXPECT_EQ(fill->visible(), row.fillShown);
    }
    presenter.renderForState(button, Presenter::BUTTON_STATE_INIT);
    EXPECT_EQ(fillState(), initFill()) << "the lower half of the background";
}

// INIT straight after OTHER_ANSWER records the new state but leaves opacity and fill as they were.
// The recorded state is then INIT, so the second INIT is an ordinary one and restores both.
TEST_F(AnswerButtonPresenterTest, InitOnARemovedAnswerKeepsItDimmedUntilTheNextInit) {
    presenter.renderForState(button, Presenter::BUTTON_STATE_INIT);
    presenter.renderForState(button, Presenter::BUTTON_STATE_OTHER_ANSWER);
    presenter.renderForState(button, Presenter::BUTTON_STATE_INIT);
    EXPECT_EQ(presenter.stateOf(button.get()), Presenter::BUTTON_STATE_INIT);
    EXPECT_DOUBLE_EQ(button->alpha(), 0.1);
    EXPECT_EQ(fillState(), "hidden");

    presenter.renderForState(button, Presenter::BUTTON_STATE_INIT);
    EXPECT_DOUBLE_EQ(button->alpha(), 1);
    EXPECT_EQ(text->textColor(), 0x1672BAu);
    EXPECT_EQ(fillState(), initFill());

    presenter.renderForState(button, Presenter::BUTTON_STATE_DONE);
    presenter.renderForState(button, Presenter::BUTTON_STATE_INIT);
    EXPECT_DOUBLE_EQ(button->alpha(), 1) << "only a removed answer stays dimmed";
}

// The hold fill takes the full height, and its left edge sits at bg.x + bg.width * (1 - progress):
// at 0.25 it starts three quarters across and is a quarter wide.
TEST_F(AnswerButtonPresenterTest, TheHoldFillGrowsFromTheRightEdge) {
    auto n = [](double v) { return std::to_string(static_cast<int>(std::lround(v))); };
    const std::string h = n(bg.height);
    presenter.renderForState(button, Presenter::BUTTON_STATE_INIT);
    presenter.updateButtonProgress(button, 0);
    EXPECT_TRUE(fill->visible());
    EXPECT_NEAR(fill->x(), bg.x + bg.width, 1e-9);
    EXPECT_NEAR(fill->width(), 0, 1e-9);
    presenter.updateButtonProgress(button, 0.25);
    EXPECT_EQ(fillState(), n(bg.x + bg.width * 0.75) + "," + n(bg.y) + " " + n(bg.width / 4) + "x" + h + " alpha 100");
    presenter.updateButtonProgress(button, 1);
    EXPECT_EQ(fillState(), n(bg.x) + "," + n(bg.y) + " " + n(bg.width) + "x" + h + " alpha 100");
}

// The fade waits 500 ms and then runs for 8000 ms. At 4500 ms the alpha is therefore 4000 / 8000 =
// 0.5, and 8600 ms is just past the end at 8500.
TEST_F(AnswerButtonPresenterTest, TheRightAnswersFillFadesInAfterHalfASecondOverEightSeconds) {
    presenter.stopFadingButtonProgress();  // none yet: nothing happens
    presenter.renderForState(button, Presenter::BUTTON_STATE_INIT);
    presenter.updateButtonProgress(button, 0.6);
    presenter.renderForState(button, Presenter::BUTTON_STATE_RIGHT);
    EXPECT_TRUE(fill->visible());
    EXPECT_DOUBLE_EQ(fill->alpha(), 0);
    loop().advance(500);
    EXPECT_NEAR(fill->alpha(), 0, 0.01);
    loop().advance(4000);
    EXPECT_NEAR(fill->alpha(), 0.5, 0.01) << "linear";
    presenter.stopFadingButtonProgress();
    loop().advance(5000);
    EXPECT_NEAR(fill->alpha(), 0.5, 0.01) << "stopped where it stood";

    presenter.renderForState(button, Presenter::BUTTON_STATE_INIT);
    presenter.renderForState(button, Presenter::BUTTON_STATE_RIGHT);
    loop().advance(8600);
    EXPECT_DOUBLE_EQ(fill->alpha(), 1);
    // This RIGHT starts another fade, which the INIT below must cancel. A fade that survived it
    // would stand at (4000 - 500) / 8000, about 0.44, at the last check instead of 1.
    presenter.renderForState(button, Presenter::BUTTON_STATE_RIGHT);
    loop().advance(2000);
    presenter.renderForState(button, Presenter::BUTTON_STATE_INIT);
    loop().advance(2000);
    EXPECT_DOUBLE_EQ(fill->alpha(), 1) << "a reset fill is no longer faded";
}

TEST_F(AnswerButtonPresenterTest, TextSitsAtFortyOnOneLineAndTwentyOneOnTwo) {
    // Taken before any text is set: the field's width changes with its text, so the middle is the
    // point that must hold.
    const double centre = text->x() + text->width() / 2;
    presenter.displayText(text, "Short");
    EXPECT_EQ(text->text(), "Short");
    EXPECT_EQ(text->numLines(), 1);
    EXPECT_DOUBLE_EQ(text->y(), 40);
    EXPECT_NEAR(text->x() + text->width() / 2, centre, 1) << "auto-sized around its centre";

    presenter.displayText(text, "A title long enough to need a second line on the button");
    EXPECT_GE(text->numLines(), 2);
    EXPECT_DOUBLE_EQ(text->y(), 21);

    presenter.displayText(text, "Back to one");
    EXPECT_DOUBLE_EQ(text->y(), 40);
}

// The default format of the first field shown is kept and given to a later field whose embedded
// fonts are off. After cleanUp() the next field supplies the format from its own settings, while
// its embedded fonts are still switched on.
TEST_F(AnswerButtonPresenterTest, AFieldLeftOnDeviceFontsGetsTheEmbeddedFontsAndTheFirstFormatBack) {
    presenter.displayText(text, "First");
    const auto font = text->defaultTextFormat().font;
    // Without a value here, the comparison further down could pass on two optionals that hold
    // nothing.
    ASSERT_TRUE(font.has_value());
    auto other = ClipLibrary::instance().create("quiz_AnswerButton")->getDescendantAs<TextField>("text");
    other->setEmbedFonts(false);
    TextFormat device;
    device.font = "";
    other->setDefaultTextFormat(device);
    presenter.displayText(other, "Second");
    EXPECT_TRUE(other->embedFonts());
    EXPECT_EQ(other->defaultTextFormat().font, font);
    EXPECT_EQ(other->text(), "Second");

    presenter.cleanUp();
    other->setEmbedFonts(false);
    other->setDefaultTextFormat(device);
    presenter.displayText(other, "Third");  // the cache was dropped: this field gives the format now
    EXPECT_TRUE(other->embedFonts());
    EXPECT_EQ(other->defaultTextFormat().font, std::optional<std::string>(""));
}

}  // namespace
}  // namespace qx
