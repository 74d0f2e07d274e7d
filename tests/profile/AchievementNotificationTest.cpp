/*
 * Follows the achievement toast from its picture name to its removal. The first test feeds picture
 * names straight to the function that turns them into addresses. The second runs once per device:
 * a toast is queued through the screen manager, measured right after it is placed, given its
 * picture by answering the recorded request, drawn, and then run past the end of its clip. The
 * order matters there, since the frames run before the drawing also count towards the clip's
 * length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/FileSystem.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "profile/AchievementsFixture.h"

namespace qx::test {
namespace {

TEST(AchievementPictureAddress, OnlyAPlainFileNameMakesAnAddress) {
    const std::string base = AchievementController::achievementPictureBaseUrl();
    EXPECT_TRUE(base.ends_with("/images/achievements/80x80/")) << base;
    struct Case {
        const char* image;
        bool loads;
    };
    // The accepted names consist of letters, digits, "_", "-" and ".", but "." and ".." are
    // refused although they use nothing else. A percent sign is refused as such, so an encoded
    // separator never reaches the address to be decoded later.
    const std::vector<Case> cases = {{"duel1.png", true},        {"highscore3.png", true},  {"", false},
                                     {"../secret.png", false},   {"a/b.png", false},        {"a\\b.png", false},
                                     {"duel1.png?x=1", false},   {"duel1.png#top", false},  {"..", false},
                                     {"https://evil.invalid/x.png", false},
                                     // Escaped separators, line breaks, blanks and tabs.
                                     {"%2E%2E%2Fsecret.png", false}, {"..%2Fsecret.png", false},
                                     {"duel1%2Fx.png", false},       {"duel1.png%3Fx", false},
                                     {"duel1.png\r\nX-Evil: 1", false}, {"duel1\n.png", false},
                                     {"duel 1.png", false},          {"duel1\t.png", false},
                                     {".", false},                   {"name_That-Tune2.png", true}};
    for (const Case& c : cases) {
        const std::optional<std::string> url = AchievementNotification::pictureUrlOf(c.image);
        EXPECT_EQ(url.has_value(), c.loads) << c.image;
        // The name is appended as it stands, without escaping; that works because names with
        // characters in need of it give no address.
        if (url) { EXPECT_EQ(*url, base + c.image); }
    }
}

// A toast put on the notification layer of each device, its picture answered by the scripted
// transport; with QX_SCREENSHOT_DIR set the stage is written there once the toast has come down.
class AchievementNotificationTest : public AchievementsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    AchievementNotificationTest() : AchievementsFixture(GetParam()) {}
};

TEST_P(AchievementNotificationTest, TheToastIsPlacedCentredLoadsItsPictureAndLeavesWhenItsClipEnds) {
    show(std::make_shared<AchievementsScreen>(Value("7")))->setAchievementsList(Value::list(
        {level("ACHIEVEMENT_DUEL", 0, 1, 1, true, true), level("ACHIEVEMENT_DUEL", 1, 1, 10)}));
    // No frame runs between this call and toast(), so with nothing else waiting the toast has to
    // be in the layer as soon as it is queued.
    screens->queueAchievementNotification("Name That Tune: II", "nameThatTune2.png");
    auto notification = toast();
    ASSERT_TRUE(notification);
    const MovieClipPtr& clip = notification->clip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->totalFrames(), 158);
    // The clip itself is scaled by s: its own x is in stage units and carries the factor, while
    // positions inside it are unscaled, hence stageWidth / s for the background.
    const double s = UIUtils::widthScaleRatio;
    const double stageWidth = UIUtils::stageWidth();
    EXPECT_DOUBLE_EQ(clip->scaleX(), s);
    EXPECT_DOUBLE_EQ(clip->y(), 0);
    auto background = clip->getDescendant("content.background");
    auto icon = clip->getDescendant("content.achievement.iconAnimation");
    auto title = clip->getDescendantAs<TextField>("content.achievement.title");
    ASSERT_TRUE(background && icon && title);
    EXPECT_EQ(title->text(), "Name That Tune: II");
    // Icon and title are centred as one group. With an icon 60 wide and a text of 140, half is
    // 100: the icon starts 100 left of the centre, the title 40 left of it, and the text ends 100
    // right of it.
    const double half = (AchievementNotification::ICON_WIDTH + title->textWidth()) / 2;
    if (DeviceUtil::isTablet()) {
        EXPECT_DOUBLE_EQ(clip->x(), AchievementNotification::TABLET_X * s);
        EXPECT_NEAR(background->width(), stageWidth / s, 0.01);
        // On a tablet the group's centre lies one icon width left of the background's middle.
        EXPECT_NEAR(icon->x(), background->width() / 2 - AchievementNotification::ICON_WIDTH - half, 0.01);
    } else {
        EXPECT_DOUBLE_EQ(clip->x(), stageWidth / 2 + AchievementNotification::PADDING_OFF_CENTER_X * s);
        EXPECT_NEAR(icon->x(), AchievementNotification::PHONE_GROUP_CENTRE - half, 0.01);
    }
    EXPECT_DOUBLE_EQ(title->x(), icon->x() + AchievementNotification::ICON_WIDTH);
    EXPECT_EQ(notification->safeAreaBand() != nullptr, MobileDeviceUtil::isIOSWithSafeArea());
    EXPECT_EQ(sounds.played.back(), AchievementNotification::SOUND);

    const std::string url = AchievementController::achievementPictureBaseUrl() + "nameThatTune2.png";
    ASSERT_EQ(requestsTo(url), 1);
    const auto png = FileSystem::readFile(std::string(QX_ASSETS_DIR) + "/images/nameThatTune2.png");
    ASSERT_TRUE(png);
    // Only the open connection for this picture is answered; other requests stay as they are.
    for (auto& connection : http.sent)
        if (connection->isOpen() && connection->request.url == url) connection->respond(*png);
    frames(30);
    auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(
        clip->getDescendant("content.achievement.iconAnimation.imageContainer.image"));
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->numChildren(), 1) << "the picture at the container's top left";

    // Only the top 200 pixel rows are sampled for colours, so the list further down can't make up
    // for a toast that isn't drawn.
    picture(GetParam(), "achievement-toast", 200);

    // Together with the 30 frames above this makes 170, more than the clip's 158.
    frames(140);
    EXPECT_FALSE(notification->parent()) << "gone once the clip has ended";
    EXPECT_TRUE(toasts().empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, AchievementNotificationTest, ::testing::Values("iphone", "iphone-notch", "ipad"));

}  // namespace
}  // namespace qx::test
