/*
 * Shows a picture viewer on a simulated stage and checks which address it loads, how the picture
 * is fitted, zoomed, dragged and opened, and how its result settles. Input goes in as gestures,
 * mouse events or direct calls, and time() then advances the loop so that pauses and animations
 * run. Requested pictures wait in the held cache until a test answers them. The fixture creates a
 * Game around the stage and the cache, and takes the viewer and the Game down again after each
 * test.
 */
#include <gtest/gtest.h>

#include "app/Game.h"
#include "chat/ui/BigPictureScreen.h"
#include "chat/ui/BigProfilePictureScreen.h"
#include "chat/ui/ChatListFixture.h"
#include "platform/DeviceProfile.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TransformGestureEvent.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {
namespace {

// A viewer on the 640 x 1136 stage, its picture loads held by the test.
class BigPictureScreenTest : public ChatListFixture {
protected:
    BigPictureScreenTest() {
        TweenHelper::init();
        loop().setFrameRate(60);
        // With all ratios at 1 the expected numbers below are plain stage pixels.
        UIUtils::scaleRatio = UIUtils::widthScaleRatio = UIUtils::heightScaleRatio = 1;
        Game::Config config;
        config.stage = stage;
        // The cache has a default member initialiser, so it exists before this constructor body
        // runs.
        config.assetCacheManager = cache;
        Game::create(std::move(config));
    }
    ~BigPictureScreenTest() override {
        // The viewer is destroyed and taken off the stage while the Game still exists; the Game
        // goes last. The stage belongs to the base fixture, which outlives this body.
        if (viewer) viewer->destroy();
        if (viewer && viewer->parent()) stage->removeChild(viewer.get());
        viewer.reset();
        Game::resetInstance();
    }
    std::shared_ptr<BigPictureScreen> show(std::shared_ptr<BigPictureScreen> made) {
        viewer = std::move(made);
        stage->addChild(viewer);
        return viewer;
    }
    static Value picture(int width, int height) { return Value(std::make_shared<BitmapData>(width, height, false, 0xFF808080)); }
    // Measured in stage coordinates, so the result includes the picture's scale and position.
    Rectangle bounds() const { return viewer->picture()->getBounds(stage.get()); }
    // Advances in steps of 17 ms, about one frame at 60 per second, and rounds up to a whole step:
    // time(140) runs 9 steps, 153 ms.
    void time(TimeMs ms) {
        for (TimeMs t = 0; t < ms; t += 17) loop().advance(17);
    }
    void press(const char* type, double x, double y) {
        stage->dispatchEvent(std::make_shared<MouseEvent>(type, true, Point{x, y}));
    }

    std::shared_ptr<HeldAssetCache> cache = std::make_shared<HeldAssetCache>();
    std::shared_ptr<BigPictureScreen> viewer;
};

TEST_F(BigPictureScreenTest, TheAddressAsksForTheLargeSizeAndOnlyWebAddressesLoad) {
    struct Case {
        const char* given;
        const char* loaded;
    };
    // The size parameter is joined with "?" when the address has no query and with "&" when it has
    // one.
    for (const Case& c : {Case{"https://img.test/p.jpg", "https://img.test/p.jpg?size=2048"},
                          Case{"http://img.test/p?id=3", "http://img.test/p?id=3&size=2048"}}) {
        BigPictureScreen screen{Value(c.given)};
        EXPECT_EQ(screen.picUrl(), std::optional<std::string>(c.loaded));
    }
    EXPECT_FALSE(BigPictureScreen().picUrl());

    show(std::make_shared<BigPictureScreen>(Value("file:///etc/passwd")));
    // This also shows that the viewers built above, which were never put on the stage, requested
    // nothing.
    EXPECT_TRUE(cache->loads.empty());
    show(std::make_shared<BigPictureScreen>(Value("https://img.test/a.png")));
    EXPECT_EQ(cache->loads, std::vector<std::string>{"https://img.test/a.png?size=2048"});
}

TEST_F(BigPictureScreenTest, ASharperPictureReplacesTheFirstAtTheSameWidth) {
    show(std::make_shared<BigPictureScreen>(Value("https://img.test/a.png"), Value(), Value(), picture(100, 100)));
    EXPECT_TRUE(viewer->introDone()->isSuccess()) << "no start rectangle: no opening";
    EXPECT_DOUBLE_EQ(bounds().width, 640);
    EXPECT_DOUBLE_EQ(bounds().x, 0);
    // The 100 x 100 picture is scaled to the stage width of 640, so it is 640 high and centred
    // with its top at 248.
    EXPECT_DOUBLE_EQ(bounds().y, (1136 - 640) / 2.0);
    const DisplayObjectPtr first = viewer->currentBitmap();
    // The new picture is 2048 wide, so its scale has to drop to 640 / 2048 for the shown width to
    // stay 640.
    cache->answer("https://img.test/a.png?size=2048", 2048, 2048);
    EXPECT_EQ(viewer->currentBitmap(), first) << "the same bitmap shows the new picture";
    EXPECT_EQ(std::dynamic_pointer_cast<Bitmap>(first)->bitmapData()->width(), 2048);
    EXPECT_DOUBLE_EQ(bounds().width, 640);
    EXPECT_DOUBLE_EQ(bounds().x, 0);
}

TEST_F(BigPictureScreenTest, ZoomStaysBetweenItsLimitsAndSpringsBackAfterThePause) {
    show(std::make_shared<BigPictureScreen>(Value(), Value(), Value(), picture(320, 320)));
    stage->dispatchEvent(TransformGestureEvent::zoom(3));
    // Two factors of 3 would give 9; the scale stops at 4. The later factor 0.01 would give 0.04
    // and stops at 0.8.
    stage->dispatchEvent(TransformGestureEvent::zoom(3));
    EXPECT_DOUBLE_EQ(viewer->picture()->scaleX(), 4);
    viewer->zoomBy(0.01);
    EXPECT_DOUBLE_EQ(viewer->picture()->scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(viewer->picture()->scaleY(), 0.8);
    press(MouseEvent::MOUSE_DOWN, 300, 500);
    press(MouseEvent::MOUSE_MOVE, 200, 400);
    // A factor of 1 leaves the scale at 0.8, and the 153 ms that follow still lie within the
    // pause.
    viewer->zoomBy(1);
    time(140);
    EXPECT_DOUBLE_EQ(viewer->picture()->scaleX(), 0.8) << "no spring before the pause ends";
    time(700);
    EXPECT_DOUBLE_EQ(viewer->picture()->scaleX(), 1);
    // The drag had moved the picture by 100 both ways; the spring also brings it back to the stage
    // centre, 320 and 568.
    EXPECT_NEAR(viewer->picture()->x(), 320, 1e-6);
    EXPECT_NEAR(viewer->picture()->y(), 568, 1e-6);
}

TEST_F(BigPictureScreenTest, ADraggedPictureSnapsBackToTheNearestEdge) {
    show(std::make_shared<BigPictureScreen>(Value(), Value(), Value(), picture(640, 640)));
    // Zooming about the centre at 320 makes the picture 1280 wide, with its left edge at 320 - 640
    // = -320. A scale of 2 is within the limits, so it stays.
    viewer->zoomBy(2);
    time(700);
    EXPECT_DOUBLE_EQ(bounds().width, 1280);
    // Left edge 30 pixels right of the stage's left edge.
    press(MouseEvent::MOUSE_DOWN, 100, 568);
    // The pointer moves 350 to the right, which takes the left edge from -320 to 30.
    press(MouseEvent::MOUSE_MOVE, 100 + 30 + 320, 568);
    EXPECT_DOUBLE_EQ(bounds().x, 30);
    press(MouseEvent::MOUSE_UP, 450, 568);
    time(700);
    EXPECT_NEAR(bounds().x, 0, 1e-6);
    // The picture is 1280 high around 568, from -72 to 1208, and so still covers the 1136 of the
    // stage.
    EXPECT_NEAR(viewer->picture()->y(), 568, 1e-6) << "vertically nothing to mend";
}

TEST_F(BigPictureScreenTest, ThePictureOpensFromWhereItWasTapped) {
    const Value rect = Value::object({{"x", 100}, {"y", 200}, {"width", 64}, {"height", 64}});
    show(std::make_shared<BigPictureScreen>(Value(), Value(), Value(), picture(320, 320), rect));
    EXPECT_FALSE(viewer->introDone()->isComplete());
    EXPECT_NEAR(bounds().width, 64, 1e-6);
    // The picture's x is its centre: the tapped square starts at 100 and is 64 wide, so 100 + 32 =
    // 132.
    EXPECT_NEAR(viewer->picture()->x(), 132, 1e-6);
    time(600);
    EXPECT_TRUE(viewer->introDone()->isSuccess());
    EXPECT_NEAR(bounds().width, 640, 1e-6);
    EXPECT_NEAR(viewer->picture()->x(), 320, 1e-6);
}

TEST_F(BigPictureScreenTest, TheButtonsAndTheEndSettleTheResult) {
    // Only the confirm key is given here, yet the close button exists too; the confirm button
    // depends on its key.
    show(std::make_shared<BigPictureScreen>(Value(), Value("SELECT_BTN"), Value(), picture(10, 10)));
    ASSERT_TRUE(viewer->closeButton());
    ASSERT_TRUE(viewer->confirmButton());
    EXPECT_TRUE(stage->gestureMode());
    EXPECT_NEAR(viewer->confirmButton()->x() + viewer->confirmButton()->width(), 640, 1e-6) << "at the bar's right";
    viewer->confirmButton()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_TRUE(viewer->saveOrCancel()->isSuccess());
    // The choice ends gesture mode at once, without waiting for the viewer to be removed from the
    // stage.
    EXPECT_FALSE(stage->gestureMode());
    viewer->zoomBy(2);
    EXPECT_DOUBLE_EQ(viewer->picture()->scaleX(), 1) << "no gestures after the end";

    show(std::make_shared<BigPictureScreen>(Value(), Value(), Value("CLOSE_BTN")));
    EXPECT_FALSE(viewer->confirmButton()) << "no confirm key, no confirm button";
    viewer->closeButton()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_TRUE(viewer->saveOrCancel()->isFailure());

    BigPictureScreen dropped;
    // Destroying an undecided viewer settles its result as a failure, so whoever waits on it is
    // not left hanging.
    dropped.destroy();
    EXPECT_TRUE(dropped.saveOrCancel()->isFailure()) << "destroyed before a choice";
}

TEST_F(BigPictureScreenTest, TheProfileVariantLoadsThePlayersLargePicture) {
    BigProfilePictureScreen profile(Value("fb9"), Value("u7"));
    EXPECT_EQ(profile.getTrackingName(), "big profile pic");
    EXPECT_EQ(profile.userId(), "u7");
    // Straight after construction from the two ids there is no address yet, and the result is
    // still open.
    EXPECT_FALSE(profile.picUrl());
    EXPECT_FALSE(profile.saveOrCancel()->isComplete());
}

TEST_F(BigPictureScreenTest, TheBackKeyFailsTheResult) {
    DeviceProfileScope android("android");
    // Back-key handling is set up before the viewer is shown, and the viewer then registers its
    // callback with it.
    NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    show(std::make_shared<BigPictureScreen>(Value(), Value("SELECT_BTN"), Value(), picture(10, 10)));
    // The key event goes straight to the handler, not through the stage.
    NativeApplicationBackButtonUtil::onKeyDown(
        std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK));
    EXPECT_TRUE(viewer->saveOrCancel()->isFailure());
    EXPECT_FALSE(NativeApplicationBackButtonUtil::hasBackCallback()) << "the viewer stopped listening";
    // The handler is shared state, so it is reset before another test can meet it.
    NativeApplicationBackButtonUtil::resetInstance();
}

}  // namespace
}  // namespace qx::test
