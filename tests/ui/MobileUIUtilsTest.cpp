/*
 * Checks the phone helpers for audio mode, scrolling, panel positions, tall screens and a coin
 * placed inside a text. The fixture sets a 750 by 1334 stage and then computes the scale ratios,
 * which the panel positions are multiplied by. A test switches the device by putting a profile
 * into scope. Audio modes and scroll settings go to fakes that record what they were given.
 */
#include "ui/MobileUIUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "support/CoreFixture.h"
#include "support/FakePlaybackCategorySetter.h"
#include "support/FakeScrollController.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

class MobileUIUtilsTest : public test::CoreFixture {
protected:
    MobileUIUtilsTest() {
        UIUtils::setStageWidth(750);
        UIUtils::setStageHeight(1334);
        UIUtils::computeScaleRatios();
    }
    // An optional lets a test change devices midway: emplace ends the scope it holds before it
    // builds the next.
    std::optional<DeviceProfileScope> profileScope;
    test::FakePlaybackCategorySetter setter;
};

TEST_F(MobileUIUtilsTest, AudioModesReachTheSetterOnIOSOnly) {
    MobileUIUtils::init(&setter);
    MobileUIUtils::makeGameAudibleWhenSilentModeEnabled();
    EXPECT_EQ(MobileUIUtils::audioPlaybackMode(), "media");
    // The 2 puts the switch off: after one step of 17 only the earlier 3 is recorded, and the
    // second step brings the 1. Mode 3 goes with "media" and 1 with "ambient".
    MobileUIUtils::makeGameSilentWhenSilentModeEnabled(2);
    EXPECT_EQ(setter.modes, std::vector<int>{3});
    loop().advance(17);
    EXPECT_EQ(setter.modes, std::vector<int>{3});
    loop().advance(17);
    EXPECT_EQ(setter.modes, (std::vector<int>{3, 1}));
    EXPECT_EQ(MobileUIUtils::audioPlaybackMode(), "ambient");

    profileScope.emplace("android");
    // On Android the call changes neither the setter nor the stored mode, which stays "ambient".
    MobileUIUtils::makeGameAudibleWhenSilentModeEnabled();
    EXPECT_EQ(setter.modes.size(), 2u);
    EXPECT_EQ(MobileUIUtils::audioPlaybackMode(), "ambient");
}

TEST_F(MobileUIUtilsTest, WithoutASetterTheModeChangesAndAnErrorIsLogged) {
    // There is no init in this test, so no setter is known; the mode name changes all the same.
    MobileUIUtils::makeGameAudibleWhenSilentModeEnabled();
    EXPECT_EQ(MobileUIUtils::audioPlaybackMode(), "media");
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].message, "You need to set playback category setter in Main class");
}

TEST_F(MobileUIUtilsTest, VerticalScrollingCoversTheStageBetweenHeaderAndFooter) {
    test::FakeScrollController controller;
    controller.measured = Rectangle{0, 0, 640, 1000};
    auto content = std::make_shared<Sprite>();
    auto container = std::make_shared<Sprite>();
    MobileUIUtils::setupVerticalScrollController(controller, content, container, 100, true, 50);
    EXPECT_FALSE(controller.horizontal);
    EXPECT_EQ(controller.content, content);
    ASSERT_TRUE(controller.viewport && controller.contentRect);
    // The viewport starts below the header and spans the stage: 1334 - 100 - 50 = 1184.
    EXPECT_EQ(*controller.viewport, (Rectangle{0, 100, 750, 1184}));
    // The measured height of 1000 grows by 90 here; the second call, with no header and the flag
    // off, leaves it at 1000.
    EXPECT_EQ(controller.contentRect->height, 1090);
    MobileUIUtils::setupVerticalScrollController(controller, content, container, 0, false);
    EXPECT_EQ(controller.contentRect->height, 1000);
}

TEST_F(MobileUIUtilsTest, PanelsAndHeaders) {
    // The ratio is 750 / 640 = 1.171875, so the 360 * r expected below is 421.875.
    const double r = UIUtils::widthScaleRatio;
    EXPECT_DOUBLE_EQ(MobileUIUtils::getUserPanelTopPosition(true), 18 * r);
    EXPECT_DOUBLE_EQ(MobileUIUtils::getUserPanelTopPosition(false), 43 * r);
    EXPECT_DOUBLE_EQ(MobileUIUtils::getUserPanelMiddlePosition(true), 300 * r);
    Sprite panel;
    panel.graphics().beginFill(0);
    // The drawn rectangle gives the panel its height of 300, which counts as 300 * r = 351.6 in
    // the low-height test.
    panel.graphics().drawRect(0, 0, 100, 300);
    MobileUIUtils::setUserPanelAtMiddle(panel, false);
    EXPECT_DOUBLE_EQ(panel.y(), 360 * r);
    EXPECT_TRUE(MobileUIUtils::isPanelForLowHeight(panel));  // (421.9 + 351.6) / 1334 > 0.33
    // Near the top the sum is small: (21.1 + 351.6) / 1334 is about 0.28, under the limit of 0.33.
    MobileUIUtils::setUserPanelOnTop(panel, true);
    EXPECT_FALSE(MobileUIUtils::isPanelForLowHeight(panel));
    profileScope.emplace("ipad");
    // This far down a phone would be over the limit, but the iPad profile answers false
    // regardless.
    panel.setY(1000);
    EXPECT_FALSE(MobileUIUtils::isPanelForLowHeight(panel));

    Sprite first, header;
    first.setY(33);
    // The header takes its y from the first sprite, while the call sets x on both.
    MobileUIUtils::addShopAdditionalHeader(first, header);
    EXPECT_EQ(first.x(), 125);
    EXPECT_EQ(header.x(), 330);
    EXPECT_EQ(header.y(), 33);
}

TEST_F(MobileUIUtilsTest, ExtraTallScreens) {
    struct Case {
        int width, height;
        bool tall;
    };
    // Height over width is about 2.17 for the first screen and 1.78 for the other two, so common
    // 16:9 screens must not count as tall.
    for (const Case& c : {Case{1125, 2436, true}, Case{1080, 1920, false}, Case{750, 1334, false}}) {
        DeviceProfile p = DeviceProfile::named("iphone");
        p.screenWidth = c.width;
        p.screenHeight = c.height;
        profileScope.emplace(p);
        EXPECT_EQ(MobileUIUtils::isExtraTallScreen(), c.tall) << c.width << "x" << c.height;
    }
}

TEST_F(MobileUIUtilsTest, TheCoinSitsOnTheTokenWhichTurnsYellow) {
    TextField field;
    field.setWidth(400);
    field.setX(10);
    field.setY(20);
    // The "&" has to come through the colouring of the token unchanged.
    field.setText("Win 50 {coin} & more");
    Shape coin;
    MobileUIUtils::positionCoinsInsideTextfield(field, coin, "{coin}");
    const auto at = field.text().find("{coin}");
    ASSERT_NE(at, std::string::npos);
    const auto bounds = field.getCharBoundaries(static_cast<int>(at));
    ASSERT_TRUE(bounds);
    // Character bounds are relative to the field, so its position is added; the coin also sits 5
    // higher than the token.
    EXPECT_DOUBLE_EQ(coin.x(), 10 + bounds->x);
    EXPECT_DOUBLE_EQ(coin.y(), 20 + bounds->y - 5);
    EXPECT_EQ(field.text(), "Win 50 {coin} & more");
    EXPECT_EQ(field.getTextFormat(static_cast<int>(at)).color, 0xFFFF00u);

    TextField other;
    other.setText("No token");
    // Without the token the coin is hidden, so it doesn't stay visible where the last call put it.
    MobileUIUtils::positionCoinsInsideTextfield(other, coin, "{coin}");
    EXPECT_FALSE(coin.visible());
    EXPECT_EQ(other.text(), "No token");
}

}  // namespace
}  // namespace qx
