#include "core/native/KeyboardManager.h"

#include <gtest/gtest.h>

#include "core/native/desktop/DesktopKeyboardBridge.h"
#include "support/CoreFixture.h"
#include "support/FakeKeyboardBridge.h"

namespace qx {
namespace {

// A keyboard service on an Android stage of 720 by 1280 that the test can turn.
class KeyboardManagerTest : public test::CoreFixture {
protected:
    KeyboardManagerTest() { DeviceProfile::setCurrent(DeviceProfile::named("android")); }

    void landscape() { stage = {1280, 720}; }

    ScreenPoint stage{720, 1280};
    std::shared_ptr<test::FakeKeyboardBridge> bridge = std::make_shared<test::FakeKeyboardBridge>();
    KeyboardManager keyboard{bridge, [this] { return stage; }};
};

TEST_F(KeyboardManagerTest, WithNothingRememberedTheLowerHalfOfTheStage) {
    EXPECT_FALSE(keyboard.hasSavedKeyboardSize());
    EXPECT_EQ(keyboard.getKeyboardRect(), (ScreenRect{0, 640, 720, 640}));
    landscape();
    EXPECT_EQ(keyboard.getKeyboardRect(), (ScreenRect{0, 360, 1280, 360}));
}

TEST_F(KeyboardManagerTest, AMeasureIsRememberedFromATenthOfTheStageOn) {
    const struct {
        double height;
        bool remembered;
    } cases[] = {{0, false}, {100, false}, {127.9, false}, {128, true}, {600, true}};
    for (const auto& c : cases) {
        keyboard.forgetKeyboardRect();
        bridge->measures(1280 - c.height, c.height);
        keyboard.saveKeyboardRectToMemory();
        EXPECT_EQ(keyboard.hasSavedKeyboardSize(), c.remembered) << c.height;
        if (c.remembered) {
            EXPECT_EQ(keyboard.getKeyboardRect(), (ScreenRect{0, 1280 - c.height, 0, c.height}));
        }
    }
}

TEST_F(KeyboardManagerTest, PortraitServesLandscapeUntilLandscapeIsMeasured) {
    bridge->measures(680, 600);
    keyboard.saveKeyboardRectToMemory();
    landscape();
    EXPECT_TRUE(keyboard.hasSavedKeyboardSize());
    EXPECT_EQ(keyboard.getKeyboardRect(), (ScreenRect{0, 680, 0, 600}));

    bridge->measures(320, 400);
    keyboard.saveKeyboardRectToMemory();
    EXPECT_EQ(keyboard.getKeyboardRect(), (ScreenRect{0, 320, 0, 400}));
    stage = {720, 1280};
    EXPECT_EQ(keyboard.getKeyboardRect(), (ScreenRect{0, 680, 0, 600}));

    bridge->measured.reset();  // a failed measurement changes nothing
    keyboard.saveKeyboardRectToMemory();
    EXPECT_EQ(keyboard.getKeyboardRect(), (ScreenRect{0, 680, 0, 600}));

    keyboard.forgetKeyboardRect();
    EXPECT_FALSE(keyboard.hasSavedKeyboardSize());
    landscape();
    EXPECT_FALSE(keyboard.hasSavedKeyboardSize());
}

TEST_F(KeyboardManagerTest, ALandscapeMeasureAloneDoesNotServePortrait) {
    landscape();
    bridge->measures(320, 400);
    keyboard.saveKeyboardRectToMemory();
    EXPECT_TRUE(keyboard.hasSavedKeyboardSize());
    stage = {720, 1280};
    EXPECT_FALSE(keyboard.hasSavedKeyboardSize());
    EXPECT_EQ(keyboard.getKeyboardRect(), (ScreenRect{0, 640, 720, 640}));
}

TEST_F(KeyboardManagerTest, OniOSTheTableOfScreensAndNoMeasuring) {
    DeviceProfile unlisted = DeviceProfile::named("iphone-notch");
    unlisted.name = "unlisted";
    unlisted.screenWidth = 1170;
    unlisted.screenHeight = 2532;
    const struct {
        DeviceProfile profile;
        ScreenRect rect;
    } cases[] = {
        {DeviceProfile::named("iphone"), {0, 819, 750, 515}},
        {DeviceProfile::named("ipad"), {0, 1420, 1536, 628}},
        {DeviceProfile::named("iphone-notch"), {0, 1436, 1125, 1000}},
        {unlisted, {0, 1266, 1170, 1266}},  // missing from the table: the fallback
    };
    for (const auto& c : cases) {
        DeviceProfile::setCurrent(c.profile);
        KeyboardManager ios(bridge);  // the stage is the profile's screen
        bridge->measures(0, 900);
        ios.saveKeyboardRectToMemory();
        ios.forgetKeyboardRect();
        EXPECT_TRUE(ios.hasSavedKeyboardSize()) << c.profile.name;
        EXPECT_EQ(ios.getKeyboardRect(), c.rect) << c.profile.name;
    }
    EXPECT_EQ(bridge->measureCount, 0);
}

TEST_F(KeyboardManagerTest, NoticesArriveUnchangedAndSizeChangesOnlyReachTheDebugLog) {
    Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
    std::vector<std::string> seen;
    keyboard.keyboardWillShow().add([&](const ScreenRect& r) { seen.push_back("will " + std::to_string(int(r.y))); });
    keyboard.keyboardDidShow().add([&](const ScreenRect& r) { seen.push_back("did " + std::to_string(int(r.height))); });
    keyboard.keyboardDidHide().add([&] { seen.push_back("hide"); });
    bridge->willShow.dispatch({0, 700, 720, 580});
    bridge->didShow.dispatch({0, 700, 720, 580});
    bridge->sizeChanged.dispatch({0, 650, 720, 630});
    bridge->didHide.dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"will 700", "did 580", "hide"}));
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("[Debug] - KeyboardManager"), std::string::npos);
}

TEST_F(KeyboardManagerTest, WindowModesGoToTheBridgeAndWithoutOneAnswersAreNeutral) {
    bridge->navBar = true;
    bridge->multilineHeight = 96;
    keyboard.setKeyboardAdjustDefault();
    keyboard.setKeyboardAdjustNothing();
    keyboard.setKeyboardStateUnchanged();
    keyboard.resetFullScreen(true);
    keyboard.resetFullScreen();
    EXPECT_EQ(bridge->modes, (std::vector<std::string>{"adjustDefault", "adjustNothing", "stateUnchanged",
                                                       "fullScreenWithBars", "fullScreen"}));
    EXPECT_TRUE(keyboard.isNavBarDisplayed());
    EXPECT_EQ(keyboard.getMultilineTextViewHeight(), 96);

    KeyboardManager none(nullptr);  // the profile's screen: 1080 by 2400
    none.saveKeyboardRectToMemory();
    none.resetFullScreen();
    EXPECT_FALSE(none.isNavBarDisplayed());
    EXPECT_EQ(none.getMultilineTextViewHeight(), 0);
    EXPECT_EQ(none.getKeyboardRect(), (ScreenRect{0, 1200, 1080, 1200}));
}

// The simulated keyboard comes with the focus of native text inputs.
class DesktopKeyboardTest : public test::CoreFixture {
protected:
    void record(IKeyboardManager& k) {
        k.keyboardWillShow().add([this](const ScreenRect& r) { seen.push_back({"willShow", r}); });
        k.keyboardDidShow().add([this](const ScreenRect& r) { seen.push_back({"didShow", r}); });
        k.keyboardDidHide().add([this] { seen.push_back({"didHide", {}}); });
    }

    std::vector<std::pair<std::string, ScreenRect>> seen;
};

TEST_F(DesktopKeyboardTest, FocusShowsTheProfilesKeyboardAndTheLastBlurHidesIt) {
    DeviceProfile::setCurrent(DeviceProfile::named("android"));  // 1080 by 2400, keyboard 900 high
    auto bridge = std::make_shared<DesktopKeyboardBridge>();
    KeyboardManager keyboard(bridge);
    record(keyboard);
    const ScreenRect up{0, 1500, 1080, 900};

    keyboard.saveKeyboardRectToMemory();  // down: nothing to remember
    EXPECT_FALSE(keyboard.hasSavedKeyboardSize());

    bridge->textInputFocused();
    bridge->textInputFocused();  // focus moves to a second input before the first one's blur
    bridge->textInputBlurred();
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, ScreenRect>>{{"willShow", up}, {"didShow", up}}));
    EXPECT_TRUE(bridge->isKeyboardUp());
    keyboard.saveKeyboardRectToMemory();
    EXPECT_EQ(keyboard.getKeyboardRect(), (ScreenRect{0, 1500, 0, 900}));

    bridge->textInputBlurred();
    bridge->textInputBlurred();  // an unbalanced blur changes nothing
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].first, "didHide");
    EXPECT_FALSE(bridge->isKeyboardUp());

    bridge->textInputFocused();
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(DesktopKeyboardTest, AProfileWithoutASoftKeyboardNeverShowsOne) {
    DeviceProfile::setCurrent(DeviceProfile::named("desktop"));
    auto bridge = std::make_shared<DesktopKeyboardBridge>();
    KeyboardManager keyboard(bridge);
    record(keyboard);
    bridge->textInputFocused();
    keyboard.saveKeyboardRectToMemory();
    bridge->textInputBlurred();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(keyboard.getKeyboardRect(), (ScreenRect{0, 568, 640, 568}));
}

TEST_F(DesktopKeyboardTest, TheKeyboardSitsAtTheBottomOfTheStageGiven) {
    DeviceProfile::setCurrent(DeviceProfile::named("iphone"));  // keyboard 515 high
    DesktopKeyboardBridge bridge([] { return ScreenPoint{1334, 750}; });
    std::optional<ScreenRect> shown;
    bridge.keyboardDidShow().add([&](const ScreenRect& r) { shown = r; });
    bridge.textInputFocused();
    EXPECT_EQ(shown, (ScreenRect{0, 235, 1334, 515}));
    EXPECT_EQ(bridge.measureKeyboard(), shown);
}

}  // namespace
}  // namespace qx
