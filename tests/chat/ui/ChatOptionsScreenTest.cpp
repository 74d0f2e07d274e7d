/*
 * Tests how the chat options screen behaves: its rows, the way back to the chat, the notification
 * switch and the erase popup. Most tests call open, which has the chat controller show the screen
 * and then answers the pending request for the opponent's online state, on which the rows and the
 * switch depend. Taps are followed by a number of frames so that transitions can finish before
 * anything is checked. Server requests stay open until a test responds, which lets it look at the
 * switch both before and after the answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chat/services/ChatService.h"
#include "chat/ui/ChatOptionsScreen.h"
#include "chat/ui/EraseChatPopup.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/TextField.h"
#include "server/ProfileDetailsOnline.h"
#include "ui/helpers/MoreHeader.h"
#include "chat/ui/ChatScreenFixture.h"
#include "support/RecordingScreen.h"
#include "ui/NativeApplicationBackButtonUtil.h"

namespace qx::test {
namespace {

constexpr const char* CHAT_OPTIONS_NOTIFS = "api/v3/chat/notifs/enable";

// The options of the chat with "7", opened by the chat controller; the online state is answered
// by the fake profile controller.
class ChatOptionsScreenTest : public ChatScreenFixture {
protected:
    ChatOptionsScreenTest() {
        // The block popup and the report screen are another folder's.
        standIns.screen("BlockUserPopup");
        standIns.screen("ReportUserScreen");
        // The back button handling is global, so the destructor switches it off again for the
        // tests that follow.
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    }
    ~ChatOptionsScreenTest() override { NativeApplicationBackButtonUtil::initBackButtonForAndroid(false); }
    ScreenStandIns standIns;
    // Without withChat the opponent has no conversation; without answerOnline the fetch stays
    // pending so that a test can fail it. It can be called more than once in a test: the answer
    // goes to the latest fetch, which belongs to the screen just opened.
    std::shared_ptr<ChatOptionsScreen> open(bool withChat = true, bool answerOnline = true) {
        if (withChat) ChatService::instance().getChatFor(OPPONENT, true);
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(60);
        chats().showChatOptions(pvpStatus, Value("result"));
        frames(60);
        auto screen = std::dynamic_pointer_cast<ChatOptionsScreen>(screens->getCurrentScreen());
        // ASSERT cannot be used in a function that returns a value, so a wrong screen is reported
        // here and null goes back to the caller.
        EXPECT_TRUE(screen);
        if (answerOnline && !profiles.onlineFetches.empty())
            profiles.onlineFetches.back().future->complete(Value(std::make_shared<ProfileDetailsOnline>(
                Value::object({{"isOnline", false}, {"lastOnline", NOW - 3 * 3600}}), std::string(OPPONENT))));
        frames(5);
        return screen;
    }
    // The switch's label now ("On", "Off" or a frame between).
    static std::string position(const ChatOptionsScreen& screen) {
        const auto& clip = screen.notificationsSwitch();
        // The switch does not exist until the online details have arrived.
        if (!clip) return "<none>";
        if (clip->currentFrame() == clip->frameOfLabel("On")) return "On";
        if (clip->currentFrame() == clip->frameOfLabel("Off")) return "Off";
        return "moving";
    }
    bool currentIs(const char* name) const {
        auto current = screens->getCurrentScreen();
        return current && ClassName::implements(*current, name);
    }
    bool popupIs(const char* name) const {
        auto popup = screens->getCurrentPopUp();
        return popup && ClassName::implements(*popup, name);
    }
};

TEST_F(ChatOptionsScreenTest, TheOpponentRowTellsHowLongAgoAndEachRowReachesItsControllerCall) {
    auto screen = open();
    ASSERT_TRUE(screen->hasOnlineDetails());
    EXPECT_EQ(screen->getTrackingName(), "chat options");
    const std::string offline = screen->profileButton()->getDescendantAs<TextField>("onlineDescription")->text();
    // Last seen 3 * 3600 seconds before NOW, so the text must contain a 3; the rest of the wording
    // is left open.
    EXPECT_NE(offline.find("3"), std::string::npos) << offline;
    EXPECT_EQ(screen->profileButton()->getDescendantAs<TextField>("fullName")->text(), "Bob");

    tap(screen->profileButton());
    ASSERT_EQ(profiles.profilesShown.size(), 1u);
    EXPECT_EQ(profiles.profilesShown[0], pvpStatus);
    ASSERT_EQ(screen->actionRows().size(), 3u);
    struct Case {
        std::size_t row;
        const char* popup;
    };
    // Rows 0 and 1 open popups over this screen, and each is removed before the next tap. Row 2
    // comes last because it leaves the screen altogether.
    for (const Case& c : {Case{0, "EraseChatPopup"}, Case{1, "BlockUserPopup"}}) {
        tap(screen->actionRows()[c.row]);
        frames(30);
        EXPECT_TRUE(popupIs(c.popup)) << c.popup;
        screens->removePopup();
    }
    tap(screen->actionRows()[2]);
    frames(60);
    EXPECT_TRUE(currentIs("ReportUserScreen"));
}

TEST_F(ChatOptionsScreenTest, BackReturnsToTheChatAndReloadsIt) {
    auto screen = open();
    // Counted before the tap because opening the screen may already have sent such requests; only
    // the difference matters.
    const int before = requestsTo("api/v3/chat/status");
    tap(screen->header()->backButton());
    frames(60);
    EXPECT_FALSE(currentIs("ChatOptionsScreen"));
    EXPECT_EQ(requestsTo("api/v3/chat/status"), before + 1);
}

TEST_F(ChatOptionsScreenTest, TheSwitchTappedTwiceSendsOffThenOnAndEndsOn) {
    auto screen = open();
    EXPECT_EQ(position(*screen), "On");
    screen->tapSwitch();
    frames(30);
    // No response has been given yet: the switch moves at once and does not wait for the server.
    EXPECT_EQ(position(*screen), "Off");
    EXPECT_EQ(fieldOf(CHAT_OPTIONS_NOTIFS, "newMessageNotif"), "false");
    screen->tapSwitch();
    frames(30);
    EXPECT_EQ(fieldOf(CHAT_OPTIONS_NOTIFS, "newMessageNotif"), "true");
    EXPECT_EQ(requestsTo(CHAT_OPTIONS_NOTIFS), 2);
    // Both requests are still open, so each needs its own response. The switch must end in the
    // state of the second tap after both have come in.
    ASSERT_TRUE(respond(CHAT_OPTIONS_NOTIFS, Value::object()));
    ASSERT_TRUE(respond(CHAT_OPTIONS_NOTIFS, Value::object()));
    frames(30);
    EXPECT_EQ(position(*screen), "On");
    EXPECT_TRUE(screen->chatNotificationsEnabled());
}

TEST_F(ChatOptionsScreenTest, AFailedRequestMovesTheSwitchBack) {
    auto screen = open();
    screen->tapSwitch();
    frames(30);
    // The request itself is answered, but its body carries an error, which must count as a failure
    // and undo the early move of the switch.
    ASSERT_TRUE(respond(CHAT_OPTIONS_NOTIFS, Value::object({{"error", "SERVER_ERROR"}})));
    frames(30);
    EXPECT_EQ(position(*screen), "On") << "a failure does not read as a change";
    EXPECT_TRUE(screen->chatNotificationsEnabled());
}

TEST_F(ChatOptionsScreenTest, WithoutAConversationTheSwitchStartsOffAndSendsNothing) {
    auto noChat = open(false);
    EXPECT_EQ(position(*noChat), "Off");
    const int before = requestsTo(CHAT_OPTIONS_NOTIFS);
    noChat->tapSwitch();
    frames(30);
    // Compared with the count from before the tap, so the test does not depend on what opening the
    // screen sends.
    EXPECT_EQ(requestsTo(CHAT_OPTIONS_NOTIFS), before);
    EXPECT_EQ(position(*noChat), "Off");
}

TEST_F(ChatOptionsScreenTest, WithoutTheOnlineStateOnlyTheHeaderAndTheRowShowAndTurningAsksNoMore) {
    auto screen = open(true, false);
    ASSERT_EQ(profiles.onlineFetches.size(), 1u);
    // This fails the fetch that open left pending. The profile button must remain, while the
    // switch and the action rows are not built.
    profiles.onlineFetches[0].future->fail(Value("SERVER_ERROR"));
    frames(5);
    EXPECT_TRUE(screen->profileButton());
    EXPECT_FALSE(screen->notificationsSwitch());
    EXPECT_TRUE(screen->actionRows().empty());

    auto answered = open();
    const std::size_t fetches = profiles.onlineFetches.size();
    // Turning the device makes the screen lay itself out again. The rows must still be there
    // afterwards, without another fetch.
    OrientationChangeListener::orientationChanged().dispatch();
    frames(5);
    EXPECT_EQ(profiles.onlineFetches.size(), fetches) << "the details are reused";
    EXPECT_EQ(answered->actionRows().size(), 3u);
}

TEST_F(ChatOptionsScreenTest, OnlyACloseThroughTheEraseButtonErases) {
    // The order matters because erasedChats keeps its entries across both rounds: closing by key
    // must leave it at 0, and the button then brings it to 1.
    for (const bool viaButton : {false, true}) {
        auto popup = std::make_shared<EraseChatPopup>(pvpStatus);
        screens->setCurrentPopUp(popup);
        frames(60);
        if (viaButton)
            tap(popup->clip()->getChildByName("yesButton"));
        else
            NativeApplicationBackButtonUtil::onKeyDown(std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, 16777238));
        frames(60);
        EXPECT_TRUE(popup->isRemoved());
        EXPECT_EQ(profiles.erasedChats.size(), viaButton ? 1u : 0u);
    }
}

}  // namespace
}  // namespace qx::test
