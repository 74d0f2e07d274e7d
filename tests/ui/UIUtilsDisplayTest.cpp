/*
 * Checks the UIUtils helpers that act on display objects: screenshots, layout, frame labels, tree
 * walks, tints, picture loading, clicks, focus and delays. The fixture gives UIUtils a stage of
 * 100 by 200 and a fake sound manager that records what was played, and counts each frame the loop
 * runs. Work that takes several frames is driven by advancing the loop by hand, so a callback's
 * frame can be compared with that count. The other tests call a helper and read the objects back
 * at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/CoreFixture.h"
#include "support/FakeSoundManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIColor.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

class UIUtilsDisplayTest : public test::CoreFixture {
protected:
    // Members are initialised before this body runs, so the stage and the sounds exist when their
    // addresses are handed over. The counter is connected here, ahead of any listener that a test
    // adds.
    UIUtilsDisplayTest() {
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(stage->stageWidth());
        UIUtils::setStageHeight(stage->stageHeight());
        UIUtils::setSoundManager(&sounds);
        frames = loop().enterFrame().add([this] { ++frameCount; });
    }
    // Runs the loop frame by frame until done or the limit.
    void runFrames(int limit, const std::function<bool()>& done) {
        // The condition is tested before each step, so no frame runs after the one that met it.
        // The limit ends the loop when the condition is never met, and the test then fails on its
        // expectations instead of hanging.
        for (int i = 0; i < limit && !done(); ++i) loop().advance(17);
    }
    static std::shared_ptr<Sprite> sized(double width) {
        auto s = std::make_shared<Sprite>();
        s->graphics().beginFill(0);
        s->graphics().drawRect(0, 0, width, 10);
        s->graphics().endFill();
        return s;
    }
    // Starts stopped on frame 1, which carries no label, so a jump to "intro" or "outro" always
    // shows in currentFrame.
    static std::shared_ptr<MovieClip> clip() {
        auto c = std::make_shared<MovieClip>();
        c->setTotalFrames(10);
        c->addFrameLabel("intro", 3);
        c->addFrameLabel("outro", 8);
        c->gotoAndStop(1);
        return c;
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 200);
    test::FakeSoundManager sounds;
    int frameCount = 0;
    // Declared last and so destroyed first: the connection ends before frameCount, which its
    // callback writes, goes away.
    ScopedConnection frames;
};

TEST_F(UIUtilsDisplayTest, TheScreenshotCallsBackOnTheTwentyFirstFrameWithTheSourceShownAgain) {
    auto source = UIUtils::getSprite(50, 50, 0xFF0000, 1);
    stage->addChild(source);
    BitmapDataPtr picture;
    int calledAt = -1;
    // The callback writes to locals by reference, which holds because the frames are run below,
    // within this same scope.
    UIUtils::takeScreenshot(source, [&](const BitmapDataPtr& data) {
        picture = data;
        calledAt = frameCount;
    });
    EXPECT_EQ(sounds.played, std::vector<std::string>{ISoundManager::SOUND_CAMERA});
    // The source is hidden while its picture stands in for it, and is shown again by the time the
    // callback has run.
    EXPECT_FALSE(source->visible());
    ASSERT_EQ(stage->numChildren(), 3);  // the source, the picture, the white overlay
    runFrames(40, [&] { return picture != nullptr; });
    EXPECT_EQ(calledAt, 21);
    EXPECT_TRUE(source->visible());
    EXPECT_EQ(stage->numChildren(), 1);
    ASSERT_TRUE(picture);
    // The picture covers the whole stage, not just the source of 50 by 50: (10, 10) falls on the
    // source and (80, 150) outside it.
    EXPECT_EQ(picture->width(), 100);
    EXPECT_EQ(picture->getPixel(10, 10), 0xFF0000u);
    EXPECT_EQ(picture->getPixel(80, 150), 0xFFFFFFu);  // the background colour
}

TEST_F(UIUtilsDisplayTest, AScreenshotStoppedEarlyNeverCallsBack) {
    auto source = UIUtils::getSprite(50, 50, 0xFF0000, 1);
    stage->addChild(source);
    bool called = false;
    Connection step = UIUtils::takeScreenshot(source, [&](const BitmapDataPtr&) { called = true; }, 0x20A7FC);
    loop().advance(17 * 5);
    // The returned connection is the handle for giving up. 5 frames have passed, and the 30 that
    // follow would reach the 21st if the steps were still running.
    step.disconnect();
    loop().advance(17 * 30);
    EXPECT_FALSE(called);
}

TEST_F(UIUtilsDisplayTest, GroupsAreCentredWithTheirMargin) {
    auto icon = sized(40), text = sized(200);
    UIUtils::centerGroupInContainer({icon, text}, 10, 400);
    // The group takes 40 + 10 + 200 = 250 of 400, which leaves 75 on each side. The text starts at
    // 75 + 40 + 10 = 125.
    EXPECT_EQ(icon->x(), 75);
    EXPECT_EQ(text->x(), 125);
}

TEST_F(UIUtilsDisplayTest, TargetFrames) {
    struct Case {
        int value, maximum, maxFrame, frame;
    };
    // The frame is the share of the maximum times the last frame: 5 / 10 * 20 = 10. Frames count
    // from 1, so a value of 0 gives 1, and so does a maximum of zero or less, which has no share
    // to compute.
    const Case cases[] = {{50, 100, 100, 50}, {0, 100, 100, 1},  {100, 100, 100, 100},
                          {5, 10, 20, 10},    {7, 0, 100, 1},    {7, -3, 100, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.maximum));
        EXPECT_EQ(UIUtils::getTargetFrame(c.value, c.maximum, c.maxFrame), c.frame);
    }
}

TEST_F(UIUtilsDisplayTest, FrameLabels) {
    auto c = clip();
    EXPECT_TRUE(UIUtils::hasFrameLabel(*c, "outro"));
    EXPECT_EQ(UIUtils::getFrameNumberForLabel(*c, "outro"), 8);
    EXPECT_EQ(UIUtils::getFrameNumberForLabel(*c, "missing"), -1);
    // An unknown label is reported by the result alone; the clip stays on its frame.
    EXPECT_FALSE(UIUtils::stopAtFrameLabel(*c, "missing"));
    EXPECT_EQ(c->currentFrame(), 1);
    EXPECT_TRUE(UIUtils::stopAtFrameLabel(*c, "intro"));
    EXPECT_EQ(c->currentFrame(), 3);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_TRUE(UIUtils::playFromFrameLabel(*c, "outro"));
    EXPECT_TRUE(c->isPlaying());

    auto outer = clip();
    auto inner = clip();
    auto maskClip = clip();
    outer->addChild(inner);
    // A mask is attached apart from the children, so a walk over children alone would leave it
    // playing.
    outer->setMask(maskClip);
    for (auto& m : {outer, inner, maskClip}) m->gotoAndPlay(5);
    UIUtils::stopChildrenAtFirstFrame(*outer);
    for (auto& m : {outer, inner, maskClip}) {
        EXPECT_EQ(m->currentFrame(), 1);
        EXPECT_FALSE(m->isPlaying());
    }
}

TEST_F(UIUtilsDisplayTest, TreeOperations) {
    Sprite box;
    std::vector<std::shared_ptr<Sprite>> children;
    for (int i = 0; i < 5; ++i) children.push_back(box.addChild(sized(10)));
    // The second argument names the one child to keep; without it the container is emptied.
    UIUtils::removeChildren(box, children[0].get());
    ASSERT_EQ(box.numChildren(), 1);
    EXPECT_EQ(box.getChildAt(0), children[0]);
    UIUtils::removeChildren(box);
    EXPECT_EQ(box.numChildren(), 0);

    auto outer = std::make_shared<Sprite>();
    auto panel = outer->addChild(std::make_shared<Sprite>());
    auto button = panel->addChild(sized(10));
    Sprite unrelated;
    EXPECT_TRUE(UIUtils::isInTree(*button, outer.get()));
    EXPECT_TRUE(UIUtils::isInTree(*button, panel.get()));
    EXPECT_FALSE(UIUtils::isInTree(*button, &unrelated));
    EXPECT_FALSE(UIUtils::isInTree(*button, nullptr));
    // An object does not count as part of its own tree; only its ancestors do.
    EXPECT_FALSE(UIUtils::isInTree(*outer, outer.get()));

    outer->setScaleX(2);
    panel->setScaleX(0.25);
    button->setScaleX(3);
    // The scales multiply along the parents: 2 * 0.25 * 3 = 1.5. A null object gives the neutral
    // 1.
    EXPECT_DOUBLE_EQ(UIUtils::getGlobalScale(button.get()), 1.5);
    EXPECT_EQ(UIUtils::getGlobalScale(nullptr), 1);
    // Off the stage the topmost ancestor's own scale is left out: 10 * 3 * 0.25 = 7.5, cut to a
    // whole 7. On the stage the factor 2 counts too, which gives 15.
    EXPECT_EQ(UIUtils::getGlobalWidth(*button), 7);  // 7.5 in the topmost ancestor's coordinates
    stage->addChild(outer);
    EXPECT_EQ(UIUtils::getGlobalWidth(*button), 15);

    UIUtils::removeFromParent(button);
    EXPECT_EQ(button->parent(), nullptr);
    // The button has no parent any more; a second removal and a null object are both accepted.
    UIUtils::removeFromParent(button);
    UIUtils::removeFromParent(nullptr);
}

TEST_F(UIUtilsDisplayTest, SortByXOrdersRightToLeft) {
    std::vector<std::shared_ptr<DisplayObject>> items;
    for (double x : {10, 50, 30}) {
        items.push_back(sized(5));
        items.back()->setX(x);
    }
    // sortByX returns a signed number and std::sort wants a yes or no, so "below zero" is read as
    // "comes first".
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return UIUtils::sortByX(*a, *b) < 0; });
    EXPECT_EQ(items[0]->x(), 50);
    EXPECT_EQ(items[1]->x(), 30);
    EXPECT_EQ(items[2]->x(), 10);
}

TEST_F(UIUtilsDisplayTest, TintsAndShapes) {
    Sprite s;
    // The amount is held between 0 and 1. 1.5 acts as 1: the object's own red is multiplied by 0
    // and the tint's 255 is added. -1 acts as 0 and gives the identity transform.
    UIUtils::applyTint(s, 0xFF0000, 1.5);
    EXPECT_EQ(s.colorTransform().redMultiplier, 0);
    EXPECT_EQ(s.colorTransform().redOffset, 255);
    UIUtils::applyTint(s, 0xFF0000, -1);
    EXPECT_EQ(s.colorTransform(), ColorTransform());

    EXPECT_EQ(UIUtils::grayscaleFilter(), UIUtils::grayscaleFilter());

    // A colour of 0 stands for the default, white. 0x000001 is the nearest value that is taken as
    // given.
    for (std::uint32_t colour : {0u, 0x000001u}) {
        auto background = UIUtils::createDefaultBackground(colour);
        stage->addChild(background);
        const auto picture = stage->snapshot();
        EXPECT_EQ(picture->getPixel(50, 100), colour == 0 ? 0xFFFFFFu : 0x000001u);
        EXPECT_EQ(background->width(), 100);
        stage->removeChild(background);
    }
    Sprite content;
    content.addChild(UIUtils::getSprite(10, 10, 0, 1));
    content.addChild(UIUtils::createPaddingShape(300));
    // The padding counts from the container's top and not from the end of the content: the bounds
    // reach 301, not 310.
    EXPECT_DOUBLE_EQ(content.height(), 301);

    auto sprite = UIUtils::getSprite(30, 20, 0x00FF00, 0.5, 4, 6);
    EXPECT_EQ(sprite->x(), 4);
    EXPECT_EQ(sprite->width(), 30);
}

TEST_F(UIUtilsDisplayTest, PicturesGoOnTopOfTheHiddenChildren) {
    auto container = std::make_shared<Sprite>();
    auto placeholder = container->addChild(sized(10));
    auto data = std::make_shared<BitmapData>(8, 8);
    auto loader = UIUtils::loadRectangularPicture(40, 30, 5, 6);
    auto first = loader(data, container);
    // Each call hides what the container already holds and adds its bitmap on top, so the second
    // picture hides the first. Nothing is removed: placeholder, first and second sit at 0, 1 and
    // 2.
    auto second = loader(data, container);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(placeholder->visible());
    EXPECT_FALSE(first->visible());
    EXPECT_TRUE(second->visible());
    EXPECT_EQ(container->getChildAt(2), second);
    EXPECT_EQ(second->width(), 40);
    EXPECT_EQ(second->height(), 30);
    EXPECT_EQ(second->x(), 5);
    EXPECT_TRUE(second->smoothing());
    // A Shape cannot hold children, so there is nowhere to put the picture and the loader returns
    // null.
    EXPECT_EQ(loader(data, std::make_shared<Shape>()), nullptr);
    EXPECT_EQ(UIUtils::defaultArtworkPictureLoader()(data, container)->width(), 150);
}

TEST_F(UIUtilsDisplayTest, ClicksPlayTheButtonSoundAndFocusMoves) {
    auto button = sized(10);
    std::vector<std::size_t> calls;
    UIUtils::addClickListener(button, [&](const std::shared_ptr<InteractiveObject>& o, const std::vector<Value>& args) {
        EXPECT_EQ(o, button);
        calls.push_back(args.size());
    }, {Value(1), Value("two")});
    // triggerClick only builds the function; the click happens when it is called on the next line.
    auto click = UIUtils::triggerClick(button);
    click();
    EXPECT_EQ(calls, std::vector<std::size_t>{2});
    EXPECT_EQ(sounds.played, std::vector<std::string>{ISoundManager::SOUND_BUTTON_CLICK});

    auto first = stage->addChild(std::make_shared<TextField>());
    auto second = stage->addChild(std::make_shared<TextField>());
    std::vector<std::string> focus;
    // Only the first field's loss and the second's gain are listened to, so giving focus to the
    // first adds nothing to the list.
    first->addEventListener(DisplayEventType::FOCUS_OUT, [&] { focus.push_back("first out"); });
    second->addEventListener(DisplayEventType::FOCUS_IN, [&] { focus.push_back("second in"); });
    stage->setFocus(first);
    UIUtils::switchFocusTo(second)();
    EXPECT_EQ(stage->focus(), second);
    EXPECT_EQ(focus, (std::vector<std::string>{"first out", "second in"}));
}

TEST_F(UIUtilsDisplayTest, DelaysCountFramesAndEndWithTheirOwner) {
    int calledAt = -1;
    UIUtils::delayWithFrames([&] { calledAt = frameCount; }, 3);
    auto owner = std::make_shared<int>(0);
    bool ownedCalled = false;
    UIUtils::delayWithFrames([&] { ownedCalled = true; }, 2, owner);
    // The delay must not keep its owner alive. This drops the test's reference before any frame
    // has run, and the call due on frame 2 is then left out.
    owner.reset();
    runFrames(10, [] { return false; });
    EXPECT_EQ(calledAt, 3);
    EXPECT_FALSE(ownedCalled);
}

TEST_F(UIUtilsDisplayTest, PropertiesAndColours) {
    Sprite s;
    // A key that matches no property is passed over, and the others are still applied.
    UIUtils::setProperties(s, Value::object({{"x", 12}, {"alpha", 0.5}, {"unknown", 3}}));
    EXPECT_EQ(s.x(), 12);
    EXPECT_EQ(s.alpha(), 0.5);
    UIUtils::setDisplayObjectFromRect(s, Rectangle{1, 2, 30, 40});
    EXPECT_EQ(s.y(), 2);

    TextField f;
    f.setText("Coins");
    UIColor::setTextColor(f, UIColor::RED);
    EXPECT_EQ(f.textColor(), UIColor::RED);
    EXPECT_EQ(UIColor::OVERLAY_COLOR, 0x20A7FCu);
}

}  // namespace
}  // namespace qx
