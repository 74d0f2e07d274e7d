/*
 * Assembles a background, a white content panel with a description, and a header with a menu, and
 * passes the drawn stage to checkStagePicture() in several states. The constructor adds the layers
 * from bottom to top and converts between two units: design pixels inside scaled sprites and stage
 * pixels for their positions. The tests then render the text, change the background, pull the
 * content or toggle the menu, and let the animations finish before taking a picture. Every test
 * runs once for each device in the list at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Matrix.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "profile/BlockReportFixture.h"
#include "profile/screens/ProfileBackground.h"
#include "profile/screens/ProfileBlockReportOptions.h"
#include "profile/screens/ProfileDescription.h"
#include "support/StagePicture.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {
namespace {

// Has to be long enough for more than three lines in a field 520 wide, as the first test asserts
// that it renders collapsed.
constexpr const char* PIECES_DESCRIPTION =
    "Pop and rock fan from the coast. I play every evening after work and never say no to a rematch. "
    "Favourite decades: the eighties and the nineties. Send me your hardest playlists, I am ready!";

// The background, the description block and the more-options menu on a stand-in profile screen
// (a plain header with a back button), drawn headless in English on each device; with
// QX_SCREENSHOT_DIR set the pictures are written there for review.
class ProfileHeaderPiecesPictureTest : public BlockReportFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // GetParam() is static, so it can be called here before the parameter base class has been
    // constructed.
    ProfileHeaderPiecesPictureTest() : BlockReportFixture(GetParam()) {
        // The description is drawn by the text field here (no native text pictures).
        IStageTextFactory::install(nullptr);
        stage->setColor(0xFFFFFF);
        screen = std::make_shared<Sprite>();
        stage->addChild(screen);
        const double ratio = UIUtils::widthScaleRatio;
        const double topOffset = MobileDeviceUtil::getPossibleTopOffset();
        background = std::make_shared<ProfileBackground>();
        background->setScaleX(ratio);
        background->setScaleY(ratio);
        background->convertToRegularBackground();
        // The background is scaled by the ratio, so the stage-pixel offset is divided by it first:
        // an offset of 88 at ratio 2 gives 180 + 44 = 224.
        background->setHeight(180 + topOffset / ratio);
        screen->addChild(background);

        content = std::make_shared<Sprite>();
        content->setScaleX(ratio);
        content->setScaleY(ratio);
        // On a tablet the 640 wide content is centred: a stage 1536 wide at ratio 2 leaves (1536 -
        // 1280) / 2 = 128 on each side. Elsewhere it starts at the left edge.
        content->setX(DeviceUtil::isTablet() ? (UIUtils::stageWidth() - 640 * ratio) / 2 : 0);
        panel = std::make_shared<Sprite>();
        panel->graphics().beginFill(0xFFFFFF);
        panel->graphics().drawRoundRect(0, 0, 580, 420, 24);
        panel->graphics().endFill();
        panel->setX(30);
        content->addChild(panel);
        auto name = std::make_shared<TextField>();
        TextFormat title;
        title.font = "Museo Sans Rounded 900";
        title.size = 34;
        title.color = 0x242527;
        name->setDefaultTextFormat(title);
        name->setWidth(520);
        name->setText("Rita Moreno");
        name->setX(30);
        name->setY(30);
        panel->addChild(name);
        field = std::make_shared<TextField>();
        TextFormat format;
        format.font = "Museo Sans Rounded 500";
        format.size = 24;
        format.color = 0x7A737B;
        field->setDefaultTextFormat(format);
        field->setWordWrap(true);
        field->setMultiline(true);
        field->setWidth(520);
        field->setX(30);
        field->setY(100);
        panel->addChild(field);
        auto fade = std::make_shared<Shape>();
        // All three stops are white and only their alpha differs: clear down to 120/255 of the
        // height, about 38 of 80 pixels, then rising to opaque at the bottom. The quarter turn
        // makes the gradient run downwards, so the last text line fades into the white panel.
        fade->graphics().beginGradientFill(GradientType::Linear, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0, 0, 1},
                                           {0, 120, 255}, Matrix::gradientBox(520, 80, M_PI / 2));
        fade->graphics().drawRect(0, 0, 520, 80);
        fade->graphics().endFill();
        panel->addChild(fade);
        // The block gets no update callback, since nothing here has to be laid out again; the tap
        // in the first test therefore also runs a toggle without one.
        description = std::make_shared<ProfileDescription>(field, fade, nullptr);
        panel->addChild(description);

        header = std::make_shared<Sprite>();
        header->setScaleX(ratio);
        header->setScaleY(ratio);
        header->setY(topOffset);
        auto back = std::make_shared<Shape>();
        // The menu finds the button to hide by this name, as it would on a real header.
        back->setName("backButton");
        back->graphics().lineStyle(6, 0xFFFFFF);
        back->graphics().moveTo(50, 30);
        back->graphics().lineTo(30, 50);
        back->graphics().lineTo(50, 70);
        header->addChild(back);
        // The fill is fully transparent but still gives the header its 640 by 100 extent. Without
        // it the header would measure only as large as the arrow, and the menu is placed by the
        // header's height.
        header->graphics().beginFill(0xFFFFFF, 0);
        header->graphics().drawRect(0, 0, 640, 100);
        header->graphics().endFill();
        // Later children are drawn on top, so the content covers the background and the header
        // covers both.
        screen->addChild(content);
        screen->addChild(header);
        content->setY(topOffset + 100 * ratio);
        menu = std::make_unique<ProfileBlockReportOptions>(*screen);
    }
    // A destructor's body runs before the members are destroyed, so the menu goes while the
    // screen, the header and the fixture's helpers are all still there.
    ~ProfileHeaderPiecesPictureTest() override { menu.reset(); }

    // Pulls the content down by y design pixels, stretching the background as the screen does.
    void pull(double y) {
        const double ratio = UIUtils::widthScaleRatio;
        const double base = 180 + MobileDeviceUtil::getPossibleTopOffset() / ratio;
        // The content moves in stage pixels and the background grows in design pixels, so both
        // cover the same distance: pulling by 560 at ratio 2 moves the content 1120, and the
        // background's extra 560 is drawn as 1120 too.
        content->setY(MobileDeviceUtil::getPossibleTopOffset() + 100 * ratio + y * ratio);
        background->setHeight(base + y);
    }

    void picture(const std::string& name) {
        frames(10);
        // The device and scene make each name unique, for example
        // "profilepieces_ipad_menu-vip-opponent.png".
        test::checkStagePicture(*stage, std::string("profilepieces_") + GetParam() + "_" + name + ".png", 3, 0xFF000000u);
    }

    std::shared_ptr<Sprite> screen;
    std::shared_ptr<ProfileBackground> background;
    std::shared_ptr<Sprite> content;
    std::shared_ptr<Sprite> panel;
    std::shared_ptr<TextField> field;
    std::shared_ptr<ProfileDescription> description;
    std::shared_ptr<Sprite> header;
    std::unique_ptr<ProfileBlockReportOptions> menu;
};

TEST_P(ProfileHeaderPiecesPictureTest, DescriptionCollapsedAndExpanded) {
    description->render(PIECES_DESCRIPTION);
    ASSERT_TRUE(description->isCollapsed());
    picture("description-collapsed");
    // The text field receives the tap, which switches the same message to its full length.
    tap(field);
    ASSERT_FALSE(description->isCollapsed());
    picture("description-expanded");
}

TEST_P(ProfileHeaderPiecesPictureTest, VipBackgroundsPulledDown) {
    description->render(PIECES_DESCRIPTION);
    for (const char* state : {ProfileBackground::ONLY_PROFILE_VIP_STATE, ProfileBackground::CURRENT_USER_VIP_STATE,
                              ProfileBackground::BOTH_VIP_STATE}) {
        // Height and alpha are set again after every conversion, because each one brings new art
        // that they have to act on.
        background->convertToVipBackground(state);
        pull(560);
        background->setAlpha(1);
        picture(std::string("vip-") + state + "-pulled");
    }
    // The loop ends on the BOTH_VIP_STATE art. Back at the base height with alpha 0, its panel is
    // invisible and just the art behind it shows.
    pull(0);
    background->setAlpha(0);
    picture("vip-at-rest");
}

TEST_P(ProfileHeaderPiecesPictureTest, MenuOpen) {
    description->render(PIECES_DESCRIPTION);
    auto scroll = std::make_shared<ScrollController>();
    // Without a game, the block button appears only because the player is passed as blocked.
    menu->toggle(nullptr, ProfileId::createFromId("7"), false, header, scroll, true, "Rita");
    frames(70);
    picture("menu-blocked-stranger");
    // The same call closes the menu; 70 frames let the old pieces go before it is opened with
    // other arguments.
    menu->toggle(nullptr, ProfileId::createFromId("7"), false, header, scroll, true, "Rita");
    frames(70);
    // The background is switched to match the vip argument of the next toggle, so that picture
    // shows the VIP form of both.
    background->convertToVipBackground(ProfileBackground::ONLY_PROFILE_VIP_STATE);
    menu->toggle(rita(), ProfileId::createFromId("7"), true, header, scroll, false, "Rita");
    frames(70);
    picture("menu-vip-opponent");
}

// Three tests on two devices make six runs; each device yields eight pictures, two for the
// description, four for the VIP states and two for the menu.
INSTANTIATE_TEST_SUITE_P(Devices, ProfileHeaderPiecesPictureTest, ::testing::Values("iphone-notch", "ipad"));

}  // namespace
}  // namespace qx::test
