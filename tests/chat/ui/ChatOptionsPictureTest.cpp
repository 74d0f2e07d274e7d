/*
 * Draws the chat options screen, three chat popups and the two message bubbles on an iPhone and an
 * iPad profile and checks a picture of each. Every test first puts an empty sprite in place as the
 * current screen, then shows its subject and lets frames pass before the picture is taken. Both
 * helpers name the picture file after the device and the subject, so the names must differ within
 * a device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chat/services/ChatService.h"
#include "chat/ui/ChatErasedPopup.h"
#include "chat/ui/ChatOptionsScreen.h"
#include "chat/ui/EraseChatPopup.h"
#include "chat/ui/InGameMessageBubble.h"
#include "chat/ui/InGameMoreMessagesBubble.h"
#include "chat/ui/InfoBannedUserPopup.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "server/ProfileDetailsOnline.h"
#include "chat/ui/ChatScreenFixture.h"
#include "support/StagePicture.h"

namespace qx::test {
namespace {

// The chat options, the chat popups and the result screen's bubbles drawn headless in English on
// each device; with QX_SCREENSHOT_DIR set the pictures are written there for review.
class ChatOptionsPictureTest : public ChatScreenFixture, public ::testing::WithParamInterface<const char*> {
protected:
    ChatOptionsPictureTest() : ChatScreenFixture(GetParam()) {}

    void picture(const std::string& name) {
        frames(10);
        test::checkStagePicture(*stage, std::string("chatoptions_") + GetParam() + "_" + name + ".png", 3, 0xFF000000u);
    }
    template <class T>
    void popup(std::shared_ptr<T> shown, const std::string& name) {
        // Sixty frames let the popup finish opening before it is drawn. It is then removed and
        // given ten more frames, so that the next popup starts on an empty screen.
        screens->setCurrentPopUp(shown);
        frames(60);
        picture(name);
        screens->removePopup();
        frames(10);
    }
};

TEST_P(ChatOptionsPictureTest, OptionsScreen) {
    // The conversation is created before the screen opens; without one the notification switch
    // would start as off.
    ChatService::instance().getChatFor(OPPONENT, true);
    screens->setCurrentScreen(std::make_shared<Sprite>());
    frames(30);
    chats().showChatOptions(pvpStatus, Value());
    frames(60);
    // Stops here when no fetch was made, since back() on an empty vector is undefined.
    ASSERT_FALSE(profiles.onlineFetches.empty());
    // The opponent is offline and was last seen three hours, or 10800 seconds, before NOW. The
    // answer comes before the picture because the rows and the switch appear only with these
    // details.
    profiles.onlineFetches.back().future->complete(Value(std::make_shared<ProfileDetailsOnline>(
        Value::object({{"isOnline", false}, {"lastOnline", NOW - 3 * 3600}}), std::string(OPPONENT))));
    picture("options");
}

TEST_P(ChatOptionsPictureTest, Popups) {
    screens->setCurrentScreen(std::make_shared<Sprite>());
    frames(30);
    popup(std::make_shared<EraseChatPopup>(pvpStatus), "erase-chat-popup");
    popup(std::make_shared<ChatErasedPopup>("Bob", "chat erased popup"), "chat-erased-popup");
    popup(std::make_shared<InfoBannedUserPopup>(), "info-banned-popup");
}

TEST_P(ChatOptionsPictureTest, BubblesExpandedAndCollapsed) {
    screens->setCurrentScreen(std::make_shared<Sprite>());
    frames(30);
    // The result screen's blue behind the bubbles.
    auto backdrop = std::make_shared<Shape>();
    backdrop->graphics().beginFill(0x20A7FC, 1);
    backdrop->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    backdrop->graphics().endFill();
    // Added before the bubbles, so it lies beneath them.
    stage->addChild(backdrop);
    auto single = std::make_shared<InGameMessageBubble>("That last round was close, rematch tomorrow?");
    auto more = std::make_shared<InGameMoreMessagesBubble>(
        Value::object({{"firstChallengeMessage", "You got lucky on the 80s playlist"}, {"numUnreadMessagesLeft", 2}}));
    // The first pair spells out its type so that both bubbles can be handled as sprites in one
    // list. Positions are given unscaled: at a ratio of 2, the bubble at 300 is placed at x 40 and
    // y 600.
    for (const auto& [bubble, y] : {std::pair<std::shared_ptr<Sprite>, double>{single, 300}, {more, 500}}) {
        bubble->setScaleX(UIUtils::scaleRatio);
        bubble->setScaleY(UIUtils::scaleRatio);
        bubble->setX(20 * UIUtils::scaleRatio);
        bubble->setY(y * UIUtils::scaleRatio);
        stage->addChild(bubble);
    }
    picture("bubbles-expanded");
    // The same two bubbles stay on the stage and are collapsed in place; thirty frames pass so
    // that the second picture shows them at rest.
    single->collapse();
    more->collapse();
    frames(30);
    picture("bubbles-collapsed");
}

INSTANTIATE_TEST_SUITE_P(Devices, ChatOptionsPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx::test
