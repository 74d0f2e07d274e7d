/*
 * Draws one full conversation on an iPhone and an iPad profile and checks the layout and the
 * resulting picture. The constructor replaces the base fixture's fixed stage size with that of the
 * device, recomputes the scale ratios and creates the game with the held picture cache. The test
 * then fills the list, brings it into its final state with one failed and one pending send and a
 * loaded picture, and only then measures and draws it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/Game.h"
#include "chat/MeetingInfoMessage.h"
#include "chat/OpponentOnlineMessage.h"
#include "chat/ui/ChatListFixture.h"
#include "chat/ui/ImageChatSlot.h"
#include "core/async/TriggerFuture.h"
#include "platform/DeviceProfile.h"
#include "support/StagePicture.h"

namespace qx {
namespace {

constexpr const char* CHAT_LIST_PICTURE_ME = "42";  // the player
constexpr const char* CHAT_LIST_PICTURE_BOB = "7";  // the opponent

// A laid-out list on the device of the parameter, scaled as the chat screen shows it; with
// QX_SCREENSHOT_DIR set its picture is written there.
class ChatListPictureTest : public test::ChatListFixture, public ::testing::WithParamInterface<const char*> {
protected:
    ChatListPictureTest() {
        // The device scope is a member and so is already in force when this body runs; the current
        // profile is the one named by the test parameter.
        const DeviceProfile& p = DeviceProfile::current();
        stage->setSize(p.screenWidth, p.screenHeight);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        // The ratio is static and may still hold the value of an earlier device, so it is wiped
        // before being computed for this stage.
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        Game::Config config;
        config.stage = stage;
        config.assetCacheManager = cache;
        Game::create(std::move(config));
        pvpStatus = makeStatus("Bob", "OK", true);
    }
    ~ChatListPictureTest() override { Game::resetInstance(); }

    DeviceProfileScope device{GetParam()};
    std::shared_ptr<test::HeldAssetCache> cache = std::make_shared<test::HeldAssetCache>();
};

TEST_P(ChatListPictureTest, ALaidOutConversation) {
    const double twoDaysAgo = NOW - 2 * 86400;
    const double yesterday = NOW - 86400;
    const Value delivery = items({
        MeetingInfoMessage::createForDisplaying("bestMatch", Value(twoDaysAgo - 600), CHAT_LIST_PICTURE_ME),
        text(CHAT_LIST_PICTURE_BOB, twoDaysAgo, "hey! ready for a rematch?"),
        text(CHAT_LIST_PICTURE_BOB, twoDaysAgo + 30, "I've been practising the 80s playlist all week"),
        text(CHAT_LIST_PICTURE_ME, yesterday, "you're on. see https://example.com/scores."),
        text(CHAT_LIST_PICTURE_ME, yesterday + 60, "gg", quizContext("completed", 5200, 4800)),
        image(CHAT_LIST_PICTURE_BOB, NOW - 600, "https://cdn.example/photo.jpg", 1024, 768),
        Value(OpponentOnlineMessage::getInstance()),
    });
    auto holder = std::make_shared<Sprite>();
    // Both axes use the width ratio, which keeps the proportions of text and pictures.
    holder->setScaleX(UIUtils::widthScaleRatio);
    holder->setScaleY(UIUtils::widthScaleRatio);
    stage->addChild(holder);
    list = std::make_shared<ChatScreenContent>(pvpStatus, Value(), &listener);
    holder->addChild(list);
    list->updateChatScreen(delivery, false);
    auto failing = std::make_shared<TriggerFuture>();
    // The first message is failed below and the second is never settled, so the picture shows both
    // a failed send and one still under way.
    list->createFakeMessage("one more?", failing);
    list->createFakeMessage("sending this now", std::make_shared<TriggerFuture>());
    failing->fail(Value("NETWORK"));
    list->repositionChatElements();
    // The generous range takes in the picture bubble, which then requests its picture. The answer
    // must follow, because it reaches only loads that are already waiting.
    list->updateVisibleCells(0, 4000);
    cache->answer("https://cdn.example/photo.jpg", 1024, 768);
    // Seven delivered items plus the two messages created locally.
    ASSERT_EQ(list->chatSlots().size(), 9u);
    auto picture = element<ImageChatSlot>(5);
    ASSERT_TRUE(picture && picture->bitmap());

    // Every element inside the stage's width; the list fits the screen.
    for (const auto& e : list->chatSlots()) {
        const Rectangle box = e->getBounds(stage.get());
        // One unit of tolerance on each side allows for rounding in the scaled bounds.
        EXPECT_GE(box.x, -1) << e->y();
        EXPECT_LE(box.right(), stage->stageWidth() + 1) << e->y();
    }
    // As the screen shows it: scrolled to the newest at the bottom.
    const Rectangle all = list->getBounds(stage.get());
    // Leaves 20 units below the newest item. With a stage height of 1136 and a list ending at
    // 1300, the holder moves to -184 and the list ends at 1116.
    if (all.bottom() > stage->stageHeight()) holder->setY(stage->stageHeight() - all.bottom() - 20);

    auto bitmap = test::stageSizedPicture(*stage, 0xFFFFFFFFu);
    const std::string file = std::string("chat_list_") + GetParam() + ".png";
    test::savePicture(*bitmap, file);
    test::expectColours(*bitmap, 10, file, 6);
}

INSTANTIATE_TEST_SUITE_P(Devices, ChatListPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx
