/*
 * Tests picture bubbles from request to display, along with taps on them and the plain status
 * items of the list. Some tests put a single bubble on the stage and switch it active by hand;
 * others show a whole list and let its visible range do that. Either way the bubble asks the
 * game's asset cache for its picture, and the held cache gives the test control over when and how
 * that load ends. Time moves only when a test advances the loop, which makes the delay of the
 * loading wheel exact.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "chat/MeetingInfoMessage.h"
#include "chat/OpponentOnlineMessage.h"
#include "chat/PendingConfirmationImageMessage.h"
#include "chat/ui/ChatListFixture.h"
#include "chat/ui/ChatMeetingStatus.h"
#include "chat/ui/ChatOnlineStatus.h"
#include "chat/ui/ImageChatSlot.h"
#include "core/async/TriggerFuture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

constexpr const char* CHAT_PICTURE_BUBBLE_ME = "42";  // the player
constexpr const char* CHAT_PICTURE_BUBBLE_BOB = "7";  // the opponent

class ChatPictureBubbleTest : public test::ChatListFixture {
protected:
    ChatPictureBubbleTest() {
        Game::Config config;
        config.stage = stage;
        config.assetCacheManager = cache;
        // The cache member is already built when this body runs, and the game must have it before
        // a bubble requests a picture. The destructor resets the game so that the next test gets
        // its own cache.
        Game::create(std::move(config));
    }
    ~ChatPictureBubbleTest() override { Game::resetInstance(); }

    // The bubble is returned inactive; nothing is loaded until the test activates it.
    std::shared_ptr<ImageChatSlot> picture(bool isUser, const VonoMessagePtr& message) {
        auto slot = std::make_shared<ImageChatSlot>(isUser, message, "", "Bob", false, "", CHAT_PICTURE_BUBBLE_ME, CHAT_PICTURE_BUBBLE_BOB);
        stage->addChild(slot);
        return slot;
    }
    void ms(double milliseconds) { loop().advance(milliseconds); }

    std::shared_ptr<test::HeldAssetCache> cache = std::make_shared<test::HeldAssetCache>();
};

TEST_F(ChatPictureBubbleTest, ThumbnailsAreCappedAt300OnTheLongestSide) {
    struct Case {
        double width, height, shownWidth, shownHeight;
    };
    // The longer side decides the factor and the other side follows: 2048 x 1024 is scaled by 300
    // / 2048 to 300 x 150, and 100 x 600 by one half to 50 x 300. Smaller pictures such as 200 x
    // 100 are not enlarged, and a size of zero stays zero.
    for (const Case& c : {Case{2048, 1024, 300, 150}, Case{200, 100, 200, 100}, Case{400, 400, 300, 300},
                          Case{100, 600, 50, 300}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ImageChatSlot slot(false, image(CHAT_PICTURE_BUBBLE_BOB, NOW - 5, "https://cdn/p.jpg", c.width, c.height), "", "Bob", false);
        EXPECT_DOUBLE_EQ(slot.shownWidth(), c.shownWidth);
        EXPECT_DOUBLE_EQ(slot.shownHeight(), c.shownHeight);
    }
}

TEST_F(ChatPictureBubbleTest, AnActiveBubbleLoadsItsPictureAndDropsItWhenDeactivated) {
    auto slot = picture(false, image(CHAT_PICTURE_BUBBLE_BOB, NOW - 5, "https://cdn/p.jpg", 2048, 1024));
    EXPECT_TRUE(cache->loads.empty()) << "nothing loads before activation";
    // The bubble takes its width from the size in the message, so the layout is settled before the
    // picture arrives.
    EXPECT_EQ(slot->bubbleRect().width, 300);
    slot->setActive(true);
    ASSERT_EQ(cache->loads, std::vector<std::string>{"https://cdn/p.jpg"});
    ms(100);
    cache->answer("https://cdn/p.jpg");
    // The answer came after 100 ms; waiting another 300 passes the 250 ms mark and shows that the
    // wheel does not turn up afterwards.
    ms(300);
    EXPECT_FALSE(slot->loadingWheel()) << "a quick load shows no wheel";
    ASSERT_TRUE(slot->bitmap());
    // The cache answers with 640 x 320 here, not the 2048 x 1024 of the message; the bitmap is
    // still fitted to the bubble's 300 x 150.
    EXPECT_DOUBLE_EQ(slot->bitmap()->width(), 300);
    EXPECT_DOUBLE_EQ(slot->bitmap()->height(), 150);
    EXPECT_TRUE(slot->bitmap()->mask());
    EXPECT_FALSE(slot->playButton());
    slot->setActive(false);
    EXPECT_FALSE(slot->bitmap());
    slot->setActive(true);
    // The bitmap was dropped on deactivation, so activating again has to request it a second time.
    EXPECT_EQ(cache->loads.size(), 2u) << "loaded again";
    ms(250);
    ASSERT_TRUE(slot->loadingWheel()) << "a slow load shows the wheel after 250 ms";
    cache->answer("https://cdn/p.jpg");
    EXPECT_FALSE(slot->loadingWheel());
    EXPECT_TRUE(slot->bitmap());
}

TEST_F(ChatPictureBubbleTest, ALateOrFailedLoadShowsNothingAndAnAnimationGetsThePlayButton) {
    // Marked before the load is answered, so that the bubble finds the address animated when it
    // places the picture.
    cache->animated.insert("https://cdn/anim.gif");
    auto slot = picture(false, image(CHAT_PICTURE_BUBBLE_BOB, NOW - 5, "https://cdn/anim.gif", 200, 100));
    slot->setActive(true);
    slot->setActive(false);
    // The cache still holds the future of the deactivated bubble, so this completes a load that
    // nobody wants any more. It also clears the waiting list, which leaves only the next load for
    // the failure below.
    cache->answer("https://cdn/anim.gif");
    EXPECT_FALSE(slot->bitmap()) << "it came after the deactivation";
    slot->setActive(true);
    cache->fail("https://cdn/anim.gif");
    EXPECT_FALSE(slot->bitmap());
    EXPECT_TRUE(logged("ImageChatSlot failed to load bitmap"));
    // After a failure, deactivating and activating again starts a fresh load, which this time
    // succeeds.
    slot->setActive(false);
    slot->setActive(true);
    cache->answer("https://cdn/anim.gif");
    ASSERT_TRUE(slot->playButton());
    // The play button is placed at the middle of the 200 x 100 picture.
    EXPECT_EQ(slot->playButton()->x(), 100);
    EXPECT_EQ(slot->playButton()->y(), 50);
}

TEST_F(ChatPictureBubbleTest, OnlyWebAddressesAreLoaded) {
    for (const char* url : {"file:///etc/passwd", "FILE:C:/x.png", "javascript:alert(1)", "", "/local/p.png", "http:/bad"}) {
        SCOPED_TRACE(url);
        auto slot = picture(false, image(CHAT_PICTURE_BUBBLE_BOB, NOW - 5, url, 200, 100));
        slot->setActive(true);
        EXPECT_TRUE(cache->loads.empty());
        EXPECT_FALSE(slot->bitmap());
    }
    auto web = picture(false, image(CHAT_PICTURE_BUBBLE_BOB, NOW - 5, "HTTP://cdn/p.png", 200, 100));
    web->setActive(true);
    EXPECT_EQ(cache->loads.size(), 1u);
}

TEST_F(ChatPictureBubbleTest, APictureBeingSentShowsItsOwnPictureAndKeepsIt) {
    // The attachment brings its own bitmap, so the bubble has something to show without the cache;
    // 400 x 400 is reduced to 300 x 300 as for received pictures.
    auto attachment = std::make_shared<ImageDisplayAttachment>("/tmp/p.jpg", 400, 400, "gallery",
                                                               std::make_shared<BitmapData>(400, 400, false, 0xFF00FF00));
    auto upload = std::make_shared<TriggerProgressor>();
    auto item = PendingConfirmationImageMessage::createForSending(attachment, upload);
    auto slot = picture(true, item);
    ASSERT_TRUE(slot->bitmap()) << "shown before any activation";
    EXPECT_DOUBLE_EQ(slot->bitmap()->width(), 300);
    slot->setActive(true);
    // For a received picture this would drop the bitmap. Here it must stay, because there is no
    // web address to load it from again.
    slot->setActive(false);
    EXPECT_TRUE(slot->bitmap());
    EXPECT_TRUE(cache->loads.empty());
}

TEST_F(ChatPictureBubbleTest, ATapOnALoadedPictureOpensTheViewerAndAFailedUploadResends) {
    auto received = image(CHAT_PICTURE_BUBBLE_BOB, NOW - 50, "https://cdn/p.jpg", 200, 100);
    auto attachment = std::make_shared<ImageDisplayAttachment>("/tmp/p.jpg", 40, 40, "gallery",
                                                               std::make_shared<BitmapData>(40, 40, false, 0xFF00FF00));
    auto& content = show(items({Value(received)}));
    auto upload = std::make_shared<TriggerProgressor>();
    content.createFakeImageMessage(attachment, Value(), upload);
    // The delivered picture comes first and the one created locally is appended after it.
    auto slot = element<ImageChatSlot>(0), pending = element<ImageChatSlot>(1);
    ASSERT_TRUE(slot && pending);
    // Activates the bubbles in view, which starts the load of the received picture. Without it the
    // answer below would find nothing waiting.
    content.updateVisibleCells(0, 1136);
    slot->chatBubble()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // The flag is set when the viewer opens, so the test uses it to tell whether a tap had an
    // effect.
    EXPECT_FALSE(content.skipRefreshOnReturn) << "still loading: the tap is ignored";
    cache->answer("https://cdn/p.jpg");
    slot->chatBubble()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_TRUE(content.skipRefreshOnReturn);
    // Only after the upload has failed does a tap on this bubble mean sending again.
    upload->fail(Value("UPLOAD_FAILED"));
    pending->chatBubble()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // The whole list is compared, so the two taps on the received picture must not have reached
    // the listener.
    EXPECT_EQ(listener.calls, std::vector<std::string>{"sendImage (retry)"});
}

TEST_F(ChatPictureBubbleTest, StatusItemsTakeNoTapsAndTheMeetingDateShowsWhenKnown) {
    // Replaced before the list is shown, because the list receives the status when it is
    // constructed.
    pvpStatus = makeStatus("Bob", "OK", true);
    show(items({MeetingInfoMessage::createForDisplaying("random", Value(NOW - 3 * 86400), CHAT_PICTURE_BUBBLE_BOB),
                Value(OpponentOnlineMessage::getInstance())}));
    auto meeting = element<ChatMeetingStatus>(0);
    auto online = element<ChatOnlineStatus>(1);
    ASSERT_TRUE(meeting && online);
    EXPECT_EQ(meeting->textfield()->text(), "You met Bob in a random match");
    ASSERT_TRUE(meeting->timeTextfield());
    // The expected label comes from the same function that formats the dates of the list, so this
    // checks which moment is shown and not how it is written.
    EXPECT_EQ(meeting->timeTextfield()->text(), ChatElement::getDisplayedDateFromTimestamp(NOW - 3 * 86400));
    EXPECT_FALSE(meeting->mouseEnabled() || meeting->mouseChildren());
    EXPECT_FALSE(online->mouseEnabled() || online->mouseChildren());
    EXPECT_FALSE(online->timeTextfield());
    EXPECT_EQ(online->textfield()->text(), "Bob is online now");
    // The first list is taken down by hand, since show only replaces the pointer to it.
    list->destroy();
    stage->removeChild(list);
    show(items({MeetingInfoMessage::createForDisplaying("random", Value(), CHAT_PICTURE_BUBBLE_BOB)}));
    EXPECT_FALSE(element<ChatMeetingStatus>(0)->timeTextfield()) << "no date: no label";
}

}  // namespace
}  // namespace qx
