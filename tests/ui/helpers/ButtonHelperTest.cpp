/*
 * Checks the press feedback that ButtonHelper gives to clips, pictures and text fields. A test
 * builds an object, sets it up, moves a simulated pointer over the stage and reads the frame,
 * alpha, tint or text colour. Feedback begins with a press on the object or its proxy and ends
 * when the pointer slides off or is released, wherever that happens. Set-up buttons are kept in a
 * list reached through static calls, so the counts checked here rely on earlier tests having left
 * nothing in it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/ClipFixture.h"

namespace qx {
namespace {

class ButtonHelperTest : public test::ClipFixture {};

TEST_F(ButtonHelperTest, FrameButtonShowsClickedWhilePressedAndNormalAfterAReleaseAnywhere) {
    auto button = labelledClip(0, 0);
    ButtonHelper::setupButton(button);
    EXPECT_FALSE(button->isPlaying());
    // With its children shut out, the clip itself is the target of a press, whichever part of the
    // drawing is hit.
    EXPECT_FALSE(button->mouseChildren());
    EXPECT_TRUE(button->buttonMode());

    press(10, 10);
    EXPECT_EQ(button->currentFrame(), 2);
    // Released far away: the slide-off and the stage-wide release bring it back.
    move(400, 800);
    release(400, 800);
    EXPECT_EQ(button->currentFrame(), 1);

    press(10, 10);
    release(500, 900);  // no move in between: only the stage-wide release
    EXPECT_EQ(button->currentFrame(), 1);
}

TEST_F(ButtonHelperTest, ClipWithoutLabelsUsesFrameTwoWhilePressedAndFrameOneAtRest) {
    auto button = clip(4);
    // Frame 3 is neither the pressed nor the resting frame, so the result shows that rest means
    // frame 1, not the frame found at set-up.
    button->gotoAndStop(3);
    ButtonHelper::setupButton(button);
    press(10, 10);
    EXPECT_EQ(button->currentFrame(), 2);
    release(10, 10);
    EXPECT_EQ(button->currentFrame(), 1);
}

TEST_F(ButtonHelperTest, SafeGoLabelStopsAtTheLabelOrItsFallbackFrame) {
    struct Case {
        std::vector<std::pair<std::string, int>> labels;
        std::string label;
        int expected;
    };
    // An existing label wins, as "saved" does with frame 4. A missing "clicked" falls back to
    // frame 2, and a missing "disabled" or an unknown label to frame 1, even on a clip with no
    // labels.
    const std::vector<Case> cases = {
        {{{"normal", 1}, {"clicked", 2}, {"saved", 4}}, "saved", 4},
        {{{"normal", 1}}, "clicked", 2},
        {{{"normal", 1}}, "disabled", 1},
        {{}, "anything", 1},
    };
    for (const auto& c : cases) {
        auto mc = clip(5, c.labels);
        // The clip is playing and on frame 3, which no case expects, so each case needs both a
        // real jump and a real stop.
        mc->gotoAndPlay(3);
        ButtonHelper::safeGoLabel(mc.get(), c.label);
        EXPECT_EQ(mc->currentFrame(), c.expected) << c.label;
        EXPECT_FALSE(mc->isPlaying()) << c.label;
    }
    ButtonHelper::safeGoLabel(nullptr, "normal");  // nothing happens
}

TEST_F(ButtonHelperTest, DisablingWithoutDisabledLabelShowsNormalAndIgnoresPressesOnAProxy) {
    // This clip has no "disabled" label, so the disabled look falls back to frame 1, the same as
    // normal.
    auto button = clip(2, {{"normal", 1}, {"clicked", 2}});
    auto proxy = box(0, 200);
    ButtonHelper::setupButton(button, proxy);
    EXPECT_FALSE(ButtonHelper::getDisabled(button.get()));

    ButtonHelper::setDisabled(button, true);
    EXPECT_TRUE(ButtonHelper::getDisabled(button.get()));
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_FALSE(button->mouseEnabled());
    // The point lies on the proxy (y from 200 to 250) and outside the button (y up to 50). The
    // button's own mouseEnabled flag therefore can't be what holds this press back; disabling has
    // to cover the proxy too.
    press(10, 210);
    EXPECT_EQ(button->currentFrame(), 1);
    release(10, 210);

    // Enabling needs no new set-up: the handlers on the proxy work again at the next press.
    ButtonHelper::setDisabled(button, false);
    EXPECT_TRUE(button->mouseEnabled());
    press(10, 210);
    EXPECT_EQ(button->currentFrame(), 2);
}

TEST_F(ButtonHelperTest, DisablingWithDisabledLabelShowsIt) {
    auto button = labelledClip();
    ButtonHelper::setupButton(button);
    ButtonHelper::setDisabled(button, true);
    EXPECT_EQ(button->currentFrame(), 3);
    // Enabling brings the normal frame back by itself, without waiting for a press or release.
    ButtonHelper::setDisabled(button, false);
    EXPECT_EQ(button->currentFrame(), 1);
}

TEST_F(ButtonHelperTest, SecondSetUpReplacesTheFirst) {
    auto button = labelledClip();
    ButtonHelper::setupButton(button);
    // The alpha set-up removes the frame feedback instead of adding to it: a press now leaves the
    // frame at 1 and only fades the clip. The button is also listed once, not twice.
    ButtonHelper::setupAlphaButton(button, nullptr, 0.3);
    press(10, 10);
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(button->alpha(), 0.3);
    release(10, 10);
    EXPECT_DOUBLE_EQ(button->alpha(), 1);
    EXPECT_EQ(ButtonHelper::activeButtons().size(), 1u);
}

TEST_F(ButtonHelperTest, LeavingTheStageDropsTheFeedbackUntilSetUpAgain) {
    auto button = labelledClip();
    ButtonHelper::setupButton(button);
    ASSERT_EQ(ButtonHelper::activeButtons().size(), 1u);

    // Removal takes away the handlers and the list entry, and coming back doesn't restore them.
    // Code that takes a button off the stage and reuses it has to call setupButton again.
    stage->removeChild(button);
    EXPECT_TRUE(ButtonHelper::activeButtons().empty());
    EXPECT_FALSE(ButtonHelper::hasHandlers(button.get()));
    stage->addChild(button);
    press(10, 10);
    EXPECT_EQ(button->currentFrame(), 1);
    release(10, 10);

    ButtonHelper::setupButton(button);
    press(10, 10);
    EXPECT_EQ(button->currentFrame(), 2);
}

TEST_F(ButtonHelperTest, ButtonSetUpOffStageBecomesActiveOnArrival) {
    auto button = labelledClip(0, 0, false);
    // Set-up before arrival is remembered, unlike set-up before a removal. The button enters the
    // list when it reaches the stage.
    ButtonHelper::setupButton(button);
    EXPECT_TRUE(ButtonHelper::activeButtons().empty());
    // The answer changes from false to true once the button has arrived, although the fixture gave
    // the stage to UIUtils before the test began.
    EXPECT_FALSE(ButtonHelper::initStage());
    stage->addChild(button);
    EXPECT_EQ(ButtonHelper::activeButtons(), std::vector<DisplayObjectPtr>{button});
    EXPECT_TRUE(ButtonHelper::initStage());
}

TEST_F(ButtonHelperTest, DestroyedButtonLeavesActiveButtons) {
    auto holder = std::make_shared<Sprite>();
    stage->addChild(holder);
    {
        auto button = labelledClip(0, 0, false);
        holder->addChild(button);
        ButtonHelper::setupButton(button);
        // The button leaves the stage here, and the test's last reference to it goes at the end of
        // this scope. Neither the list nor the stage-wide release may touch it after that.
        holder->removeChildren();
    }
    EXPECT_TRUE(ButtonHelper::activeButtons().empty());
    release(0, 0);  // the stage-wide release meets nothing gone
}

TEST_F(ButtonHelperTest, OneFrameOrForcedClipBecomesAnAlphaButtonWithAWarning) {
    auto single = clip(1, {}, 0, 0);
    auto forced = labelledClip(0, 300);
    ButtonHelper::setupButton(single);
    // The third argument asks for alpha feedback even though this clip has a "clicked" frame, so a
    // press fades it and leaves it on frame 1.
    ButtonHelper::setupButton(forced, nullptr, true);
    EXPECT_TRUE(logged("has no clicked state, set up alpha button"));

    press(10, 10);
    EXPECT_DOUBLE_EQ(single->alpha(), ButtonHelper::DEFAULT_ALPHA_BUTTON_VALUE);
    release(10, 10);
    EXPECT_DOUBLE_EQ(single->alpha(), 1);
    press(10, 310);
    // The literal pins the value of the default constant used a few lines up.
    EXPECT_DOUBLE_EQ(forced->alpha(), 0.6);
    EXPECT_EQ(forced->currentFrame(), 1);
}

TEST_F(ButtonHelperTest, AlphaOfZeroMeansTheDefault) {
    auto s = box(0, 0);
    // Zero would make the pressed object vanish, so it is read as "not given" and replaced by 0.6.
    ButtonHelper::setupAlphaButton(s, nullptr, 0);
    press(5, 5);
    EXPECT_DOUBLE_EQ(s->alpha(), 0.6);
}

TEST_F(ButtonHelperTest, TintButtonTintsWhilePressedThroughItsProxy) {
    auto picture = box(0, 0);
    auto row = box(0, 400, 600, 100);
    ButtonHelper::setupTintHitState(picture, row);
    // The point is inside the row but right of the picture, which is 100 wide, so the tint can
    // only come through the proxy.
    press(300, 450);
    EXPECT_NEAR(picture->colorTransform().redMultiplier, 0.6, 1e-9);
    // Pressed, a channel c becomes 0.6 * c + 102, a mix of 40 % white: black 0 rises to 102, while
    // white stays at 153 + 102 = 255.
    EXPECT_NEAR(picture->colorTransform().redOffset, 0.4 * 255, 1e-6);
    // Sliding off the row clears the tint while the pointer is still down.
    move(300, 1000);
    EXPECT_NEAR(picture->colorTransform().redMultiplier, 1, 1e-9);
    EXPECT_NEAR(picture->colorTransform().redOffset, 0, 1e-9);
}

TEST_F(ButtonHelperTest, TextLinkTakesItsRestingColourAtTheFirstReleaseAnywhere) {
    auto field = std::make_shared<TextField>();
    field->setText("Link");
    field->setTextColor(0x123456);
    field->setX(0);
    field->setY(0);
    stage->addChild(field);
    ButtonHelper::setupTextFieldActingLikeButton(field, true);
    // Set-up alone doesn't recolour the field. Its own colour stays until a release reaches the
    // stage, even one far from the field.
    EXPECT_EQ(field->textColor(), 0x123456u);
    tap(600, 1100);
    EXPECT_EQ(field->textColor(), ButtonHelper::TEXT_COLOR_WHITE_NORMAL);
}

TEST_F(ButtonHelperTest, TextActingLikeButtonRecoloursTheFieldWhileTheClipIsPressed) {
    auto button = box(0, 0);
    auto field = std::make_shared<TextField>();
    button->addChild(field);
    ButtonHelper::setupTextActingLikeButton(button, field);
    // The press lands on the clip and the colour changes on the field, so the two needn't be the
    // same object.
    press(5, 5);
    EXPECT_EQ(field->textColor(), ButtonHelper::TEXT_COLOR_DARK_CLICKED);
    release(5, 5);
    EXPECT_EQ(field->textColor(), ButtonHelper::TEXT_COLOR_DARK_NORMAL);
}

TEST_F(ButtonHelperTest, MissingObjectsAreClientErrors) {
    ButtonHelper::setupButton(nullptr);
    ButtonHelper::registerHandlers(nullptr, {}, {}, {});
    ASSERT_EQ(clientLogs.entries.size(), 2u);
    EXPECT_EQ(clientLogs.entries[0].errorId, ErrorType::ERROR_GAME_STATE_GENERAL.id());
    // Finding the text at position 0 checks only the start of the message and leaves the rest free
    // to change.
    EXPECT_EQ(clientLogs.entries[0].message.rfind("Null passed to setupButton: ", 0), 0u);
    EXPECT_EQ(clientLogs.entries[1].message.rfind("Null passed to registerHandlers: ", 0), 0u);
}

TEST_F(ButtonHelperTest, EmptyReleaseHandlerIsLeftAloneByTheStageRelease) {
    auto s = box(0, 0);
    int presses = 0;
    // Only the press handler is given. Calling an empty std::function throws, so the release has
    // to skip handlers that aren't set.
    ButtonHelper::registerHandlers(s, [&] { ++presses; }, {}, {});
    tap(5, 5);
    EXPECT_EQ(presses, 1);
    // After removal a tap no longer reaches the handler, and the object has left the list as well.
    ButtonHelper::removeExistingHandlers(s.get());
    tap(5, 5);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(ButtonHelper::activeButtons().empty());
}

TEST_F(ButtonHelperTest, HeaderActionSitsAtTheRightOfTheHeader) {
    auto header = box(0, 0, 640, 100);
    auto action = std::make_shared<Sprite>();
    auto field = std::make_shared<TextField>();
    field->setName("textfield");
    // The action draws nothing itself, so its width is that of the field.
    field->setWidth(120);
    field->setHeight(40);
    action->addChild(field);
    ButtonHelper::setupHeaderActionActingLikeButton(action, header);
    EXPECT_EQ(action->parent(), header.get());
    EXPECT_EQ(field->defaultTextFormat().align, TextAlign::Right);
    // The action ends 30 short of the header's right edge: 640 - 120 - 30 = 490.
    EXPECT_DOUBLE_EQ(action->x(), header->width() - 120 - 30);
    EXPECT_DOUBLE_EQ(action->y(), 0);
    EXPECT_TRUE(action->cacheAsBitmap());
}

// A pill button as drawn: a shadow and a face 60 high with round ends, the face 6 lower on its
// pressed frame, and a label that code placed lower for a second line.
TEST_F(ButtonHelperTest, AGrownFaceKeepsItsRoundEndsAndItsLayoutOnThePressedFrame) {
    auto button = labelledClip(0, 0);
    button->removeChildren();
    const auto pill = [](const char* name, double y) {
        auto drawing = std::make_shared<Shape>();
        drawing->setName(name);
        drawing->graphics().beginFill(0x23DB93);
        // A corner size of 60 on a height of 60 makes each end a half circle of radius 30. That
        // leaves no straight part in the height, which is why the stretchable band of the grid has
        // to be so thin.
        drawing->graphics().drawRoundRect(0, 0, 300, 60, 60);
        drawing->graphics().endFill();
        drawing->setY(y);
        return drawing;
    };
    auto shadow = pill("shadow", 8);
    auto face = pill("face", 0);
    auto label = std::make_shared<TextField>();
    label->setName("label");
    label->setY(12);
    MovieClip::ChildState pressed;
    pressed.y = 6;
    button->addChild(shadow);
    button->addTimelineChild(shadow, 1, 3, {});
    button->addChild(face);
    // The timeline puts the face at y 0 on frame 1 and at y 6 on frame 2. Changing frame applies
    // these states again, so a layout set only once would be lost at the first press.
    button->addTimelineChild(face, 1, 3, {{1, {}, false}, {2, pressed, false}});
    button->addChild(label);
    MovieClip::ChildState labelPressed;
    labelPressed.y = 18;
    MovieClip::ChildState labelAtRest;
    labelAtRest.y = 12;
    button->addTimelineChild(label, 1, 3, {{1, labelAtRest, false}, {2, labelPressed, false}});
    // Code moves the label 18 below its timeline position of 12. This comes before growFace, which
    // has to keep the new place as the resting one.
    label->setY(30);

    // Shadow and face grow from 60 to 100.
    ButtonHelper::growFace(button, 40);
    ASSERT_TRUE(face->scale9Grid());
    // Only the straight middle stretches: the round ends keep their size.
    EXPECT_LE(face->scale9Grid()->height, 4);
    const auto check = [&](double faceY, double labelY) {
        EXPECT_NEAR(face->getBounds(button.get()).height, 100, 0.5);
        EXPECT_NEAR(face->getBounds(button.get()).top(), faceY, 0.5);
        EXPECT_NEAR(shadow->getBounds(button.get()).height, 100, 0.5);
        EXPECT_NEAR(label->y(), labelY, 0.01);
    };
    check(0, 30);
    ButtonHelper::setupButton(button);
    press(10, 10);
    ASSERT_EQ(button->currentFrame(), 2);
    // The label keeps the timeline's own step between frames, 18 - 12 = 6, and adds it to its new
    // place: 30 + 6 = 36, not the 18 written in the timeline.
    check(6, 36);
    release(10, 10);
    ASSERT_EQ(button->currentFrame(), 1);
    // Back at rest the label returns to 30, where the code put it, not to the timeline's 12.
    check(0, 30);
}

}  // namespace
}  // namespace qx
