#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "chat/ChatController.h"
#include "chat/services/ChatService.h"
#include "chat/services/VonoMessage.h"
#include "chat/ui/ChatOptionsScreen.h"
#include "chat/ui/ChatScreen.h"
#include "chat/ui/ChatScreenContent.h"
#include "chat/ui/commentBox/ChatScreenCommentBox.h"
#include "chat/ui/commentBox/KeyboardUpState.h"
#include "e2e/LocalServerFixture.h"
#include "platform/textinput/NativeTextInput.h"
#include "profile/ProfileController.h"
#include "profile/screens/ProfileScreen.h"
#include "pvp/PvPStatus.h"
#include "server/IPvPController.h"
#include "support/FakePushNotificationBridge.h"
#include "support/QtTextInputDriver.h"
#include "platform/DeviceProfile.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/MobileStageText.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {
namespace {

// Ann opens her chat with Bob from their game, types and sends a text; Bob's answer reaches her
// screen with the next refresh.
class ChatScreenFlowTest : public LocalServerFixture {
protected:
    // The texts the chat screen's list holds, oldest first.
    static std::vector<std::string> listed(const ChatScreen& screen) {
        std::vector<std::string> out;
        if (!screen.chatScreen()) return out;
        if (const Value::List* items = screen.chatScreen()->messages().asList())
            for (const Value& item : *items)
                if (auto message = item.as<VonoMessage>(); message && message->rawData().isText())
                    out.push_back(message->rawData().toText());
        return out;
    }
    static bool holds(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Ann signs in and opens her chat with the opponent from their game.
    void openChatWith(const Player& opponent) {
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        PvPStatusPtr game;
        ASSERT_TRUE(until([&] {
            IPvPController* pvp = IPvPController::installed();
            game = pvp ? pvp->getPvpStatus(opponent.id) : nullptr;
            return game != nullptr;
        }));
        ChatController::instance()->showChat(opponent.id, std::nullopt, false, game);
    }
    // The chat with the opponent, built, its native input in place.
    void openChatInputWith(const Player& opponent, std::shared_ptr<ChatScreen>& screen,
                           std::shared_ptr<MobileStageText>& stageText) {
        ASSERT_NO_FATAL_FAILURE(openChatWith(opponent));
        ASSERT_TRUE(until([&] {
            auto shown = current<ChatScreen>();
            return shown && shown->contentBuilt() && !shown->loadingOverlay() && Game::getNativeTextById(ChatScreenCommentBox::CHAT_TEXTINPUT);
        })) << currentScreenName();
        screen = current<ChatScreen>();
        stageText = std::dynamic_pointer_cast<MobileStageText>(Game::getNativeTextById(ChatScreenCommentBox::CHAT_TEXTINPUT)->stageText());
        ASSERT_TRUE(stageText && stageText->nativeInput());
    }
};

TEST_F(ChatScreenFlowTest, ATypedTextIsSentAndShownAndTheAnswerArrivesWithTheRefresh) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));

    std::shared_ptr<ChatScreen> screen;
    std::shared_ptr<MobileStageText> stageText;
    ASSERT_NO_FATAL_FAILURE(openChatInputWith(bob, screen, stageText));
    auto input = Game::getNativeTextById(ChatScreenCommentBox::CHAT_TEXTINPUT);
    input->assignFocus();
    ASSERT_TRUE(until([&] { return dynamic_cast<KeyboardUpState*>(screen->chatBox()->currentCommentBoxState()); }));
    run(1500);
    QtTextInputDriver::type(*stageText->nativeInput(), "hello bob");
    run(100);
    QtTextInputDriver::pressEnter(*stageText->nativeInput());

    ASSERT_TRUE(until([&] {
        const localserver::Json& chats = serverState()["chats"];
        for (const auto& [key, chat] : chats.items())
            for (const auto& m : chat["messages"])
                if (m.value("data", "") == "hello bob" && m.value("fromUserId", "") == ann.id) return true;
        return false;
    }));
    ASSERT_TRUE(until([&] { return holds(listed(*screen), "hello bob"); }));
    EXPECT_EQ(input->text(), "") << "the input is emptied";

    const localserver::Json answer = call(bob, "api/v3/chat/send", {{"type", "text"}, {"data", "hi ann!"}, {"otherUserId", ann.id}});
    ASSERT_FALSE(answer.contains("error")) << answer.dump();
    ASSERT_TRUE(until([&] { return holds(listed(*screen), "hi ann!"); }, ChatScreen::REFRESH_INTERVAL_MS + 2000))
        << "within one refresh";
    EXPECT_EQ(current<ChatScreen>(), screen);
}

// The window's Android device has no soft keyboard that comes up: the focused input's bar stays
// at the bottom of the stage, the photo panel's blue under it out of sight, and the text goes.
TEST_F(ChatScreenFlowTest, OnAndroidTheFocusedBarStaysAtTheBottomWithoutAKeyboard) {
    DeviceProfileScope android("android");
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));

    std::shared_ptr<ChatScreen> screen;
    std::shared_ptr<MobileStageText> stageText;
    ASSERT_NO_FATAL_FAILURE(openChatInputWith(bob, screen, stageText));
    const double down = screen->chatBox()->y();
    auto input = Game::getNativeTextById(ChatScreenCommentBox::CHAT_TEXTINPUT);
    input->assignFocus();
    ASSERT_TRUE(until([&] { return dynamic_cast<KeyboardUpState*>(screen->chatBox()->currentCommentBoxState()); }));
    run(1500);  // past the keyboard's measurement
    EXPECT_DOUBLE_EQ(screen->chatBox()->y(), down);
    screenshot(shotName("chat-typing"));
    QtTextInputDriver::type(*stageText->nativeInput(), "hello bob");
    run(100);
    EXPECT_DOUBLE_EQ(screen->chatBox()->y(), down);
    QtTextInputDriver::pressEnter(*stageText->nativeInput());
    ASSERT_TRUE(until([&] { return holds(listed(*screen), "hello bob"); }));
}

// With the device's notifications off, a send brings the chat screen's notifications question,
// which closes the keyboard first, as on a phone: the input gives up the keyboard, takes none of
// the keys typed while the popup is up, and does not take the focus back by itself when it shows
// again after it (typing into the closed box drew the text over its hint and lost it: Return did
// not send). A click into the field types again, hides the hint and sends on Return.
TEST_F(ChatScreenFlowTest, APopupAfterTheKeyboardClosedLeavesTheInputClosedAndThenWorking) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    auto device = std::make_shared<FakePushNotificationBridge>();
    device->permission = false;
    pushNotifications = device;
    std::shared_ptr<ChatScreen> screen;
    std::shared_ptr<MobileStageText> stageText;
    ASSERT_NO_FATAL_FAILURE(openChatInputWith(bob, screen, stageText));
    auto input = Game::getNativeTextById(ChatScreenCommentBox::CHAT_TEXTINPUT);
    const NativeTextInput& native = *stageText->nativeInput();
    const auto typing = [&] { return dynamic_cast<KeyboardUpState*>(screen->chatBox()->currentCommentBoxState()) != nullptr; };
    const auto hint = [&] {
        return screen->chatBox()->chatBox() ? screen->chatBox()->chatBox()->getDescendantAs<TextField>("text") : nullptr;
    };
    const auto sentTexts = [&] {
        std::vector<std::string> out;
        for (const auto& [key, chat] : serverState()["chats"].items())
            for (const auto& m : chat["messages"])
                if (m.value("fromUserId", "") == ann.id) out.push_back(m.value("data", ""));
        return out;
    };
    // The player clicks the input's field: the box gives the input the focus.
    const auto clickTheField = [&] {
        ASSERT_TRUE(hint());
        hint()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        ASSERT_TRUE(until(typing));
        run(1500);
    };
    ASSERT_NO_FATAL_FAILURE(clickTheField());
    EXPECT_FALSE(currentScreenManager()->getCurrentPopUp());
    QtTextInputDriver::type(native, "hello bob");
    QtTextInputDriver::pressEnter(native);
    ASSERT_TRUE(until([&] { return sentTexts().size() == 1; }));
    ASSERT_TRUE(until([&] { return popupShows("CHAT_NOTIFS_OFF_POPUP_TEXT"); })) << "the send asks about notifications";
    run(500);
    EXPECT_FALSE(native.hasFocus()) << "the keyboard closed before the popup";
    EXPECT_FALSE(QtTextInputDriver::hasKeyboardFocus(native));
    EXPECT_FALSE(typing());
    QtTextInputDriver::typeOnKeyboard("typed behind the popup", true);
    run(100);
    EXPECT_EQ(input->text(), "") << "the keys typed over the popup reach no input";
    ASSERT_TRUE(tapInPopup("noButton"));
    ASSERT_TRUE(until([&] { return !currentScreenManager()->getCurrentPopUp(); }));
    run(500);
    // Shown again, the input is handed the window's focus by the toolkit: it gives it back.
    QtTextInputDriver::focusIn(native, false);
    run(100);
    EXPECT_FALSE(native.hasFocus());
    EXPECT_FALSE(typing());
    EXPECT_EQ(input->text(), "");
    EXPECT_TRUE(hint() && hint()->visible());

    ASSERT_NO_FATAL_FAILURE(clickTheField());
    QtTextInputDriver::type(native, "once more");
    run(100);
    EXPECT_FALSE(hint()->visible()) << "no hint under the text";
    QtTextInputDriver::pressEnter(native);
    ASSERT_TRUE(until([&] { return sentTexts().size() == 2; })) << "Return sends";
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"hello bob", "once more"}));
    EXPECT_EQ(input->text(), "");
    EXPECT_TRUE(typing()) << "the keyboard stays open for the next text";
}

// Back from the chat's options, the input is drawn over the messages again, as it was before.
TEST_F(ChatScreenFlowTest, BackFromTheOptionsTheInputStandsOverTheMessages) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    for (int i = 0; i < 12; ++i)
        ASSERT_FALSE(call(bob, "api/v3/chat/send", {{"type", "text"}, {"data", "text " + std::to_string(i)}, {"otherUserId", ann.id}})
                         .contains("error"));
    std::shared_ptr<ChatScreen> screen;
    std::shared_ptr<MobileStageText> stageText;
    ASSERT_NO_FATAL_FAILURE(openChatInputWith(bob, screen, stageText));
    ASSERT_TRUE(until([&] { return holds(listed(*screen), "text 11") && screen->scroll(); }));
    run(1000);
    const auto inputOverMessages = [&] {
        return screen->chatBox()->parent() == screen.get() && screen->scrollableContent()->parent() == screen.get() &&
               screen->getChildIndex(screen->chatBox()) > screen->getChildIndex(screen->scrollableContent());
    };
    ASSERT_TRUE(inputOverMessages()) << "on arrival";

    ASSERT_TRUE(tap("chatSettings"));
    ASSERT_TRUE(until([&] { return current<ChatOptionsScreen>() != nullptr; })) << currentScreenName();
    run(1000);
    currentScreenManager()->showPreviousScreen();
    ASSERT_TRUE(until([&] { return current<ChatScreen>() == screen && !screen->loadingOverlay(); })) << currentScreenName();
    run(3000);
    EXPECT_TRUE(inputOverMessages()) << "back from the options";
    screenshot(shotName("chat-back-from-options"));
}

// Bob wrote Ann 130 texts: her chat opens at the newest, builds only what it shows, and
// scrolls up to the first text, the older pages fetched on the way, without the rows in view
// jumping while the texts above them are built.
TEST_F(ChatScreenFlowTest, ALongChatOpensAtTheNewestAndScrollsUpToTheFirstTextWithoutJumps) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    constexpr int texts = 130;
    for (int i = 0; i < texts; ++i) {
        std::string body = "text " + std::to_string(i);
        if (i % 4 == 0) body += " that goes on for a while, long enough to take a second line or a third";
        const localserver::Json sent = call(bob, "api/v3/chat/send", {{"type", "text"}, {"data", body}, {"otherUserId", ann.id}});
        ASSERT_FALSE(sent.contains("error")) << sent.dump();
    }

    ASSERT_NO_FATAL_FAILURE(openChatWith(bob));
    std::shared_ptr<ChatScreen> screen;
    ASSERT_TRUE(until([&] {
        screen = current<ChatScreen>();
        return screen && screen->contentBuilt() && !screen->loadingOverlay() && screen->scroll() &&
               holds(listed(*screen), "text " + std::to_string(texts - 1));
    })) << currentScreenName();
    ChatScreenContent& list = *screen->chatScreen();
    EXPECT_LT(list.builtElementCount(), 30) << "the newest texts only";
    const auto view = [&] { return screen->scroll()->scrollRect()->y; };
    EXPECT_GT(view(), 0) << "the view stands at the newest text";

    for (int step = 0; step < 400 && !(view() <= 0 && !list.hasMoreMessage()); ++step) {
        std::vector<std::pair<ChatElementPtr, double>> shown;
        for (const auto& e : list.chatSlots())
            if (e->active()) shown.emplace_back(e, e->y() - view());
        const double by = std::min(view(), 250.0);
        screen->scroll()->scrollToXY(0, view() - by);
        screen->scroll()->dispatchEvent(std::make_shared<Event>(ScrollController::SCROLL_POSITION_CHANGE));
        if (screen->isUpdatingChat()) {
            // An older page: the earlier view comes back to the top when it arrives.
            ASSERT_TRUE(until([&] { return !screen->isUpdatingChat(); }));
            continue;
        }
        for (const auto& [e, onScreen] : shown) ASSERT_NEAR(e->y() - view(), onScreen + by, 1e-6) << "step " << step;
    }
    const std::vector<std::string> all = listed(*screen);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& t) { return t.rfind("text ", 0) == 0; }), texts);
    EXPECT_FALSE(list.hasMoreMessage());
    EXPECT_LE(view(), 0);
    ASSERT_FALSE(list.chatSlots().empty());
    EXPECT_TRUE(list.chatSlots().front()->active()) << "the first text is in view";
    EXPECT_LT(list.builtElementCount(), 2 * texts);
}

// Ann, in her chat with Bob, opens her chat with Carl without going back to the list: from a
// player's page or straight from the chat, as a tapped message notice would.
enum class SecondChatWay { ThroughTheProfile, Straight };

class ChatSwitchFlowTest : public ChatScreenFlowTest, public testing::WithParamInterface<SecondChatWay> {
protected:
    static std::string headerName(const ChatScreen& screen) { return textOf(screen.header(), "headerText"); }
    // The texts Ann sent, each with the other player of its conversation.
    std::vector<std::pair<std::string, std::string>> sentByAnn(const Player& ann) const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& [key, chat] : serverState()["chats"].items()) {
            std::string other;
            for (const auto& player : chat["players"])
                if (player.get<std::string>() != ann.id) other = player.get<std::string>();
            for (const auto& m : chat["messages"])
                if (m.value("fromUserId", "") == ann.id) out.emplace_back(other, m.value("data", ""));
        }
        return out;
    }
    // Looked at each frame: the chat on display lists "from <player>[, ...]" texts of the player
    // its header names only; what it listed of another player's is kept in mixed.
    void look(const std::shared_ptr<ChatScreen>& screen) {
        if (!screen) return;
        const std::string name = headerName(*screen);
        for (const std::string& text : listed(*screen))
            if (text.rfind("from ", 0) == 0 && text.substr(5, text.find(',') - 5) != name) mixed.insert(name + " lists " + text);
    }
    std::set<std::string> mixed;
    // Ann, who has played Bob and Carl; each has written her "from <his name>".
    Player ann, bob, carl;
    void meetBobAndCarl() {
        ann = createPlayer("ann@example.com", "ann");
        bob = createPlayer("bob@example.com", "bob");
        carl = createPlayer("carl@example.com", "carl");
        ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
        ASSERT_NO_FATAL_FAILURE(playRound(carl, ann));
        ASSERT_NO_FATAL_FAILURE(say(bob, "from bob"));
        ASSERT_NO_FATAL_FAILURE(say(carl, "from carl"));
    }
    // Ann's chat with Bob, on display with his text.
    std::shared_ptr<ChatScreen> first;
    std::shared_ptr<MobileStageText> stageText;
    void openBobsChat() {
        ASSERT_NO_FATAL_FAILURE(openChatInputWith(bob, first, stageText));
        ASSERT_TRUE(until([&] { return holds(listed(*first), "from bob"); }));
    }
    // Carl's page, loaded.
    void openCarlsPage() {
        ProfileController::instance()->showProfileFromId(carl.id);
        ASSERT_TRUE(until([&] {
            auto profile = current<ProfileScreen>();
            return profile && !profile->isLoading();
        })) << currentScreenName();
    }
    // A text to Ann, sent on the server.
    void say(const Player& who, const std::string& text) {
        const localserver::Json sent = call(who, "api/v3/chat/send", {{"type", "text"}, {"data", text}, {"otherUserId", ann.id}});
        ASSERT_FALSE(sent.contains("error")) << sent.dump();
    }
};

TEST_P(ChatSwitchFlowTest, TheSecondChatShowsOnlyItsPlayerAndTakesTheRepliesAndTheFirstStaysItsOwn) {
    ASSERT_NO_FATAL_FAILURE(meetBobAndCarl());
    auto device = std::make_shared<FakePushNotificationBridge>();
    pushNotifications = device;

    ASSERT_NO_FATAL_FAILURE(openBobsChat());
    ASSERT_EQ(headerName(*first), "bob");
    ASSERT_GE(screensShown.size(), 2u);
    const std::string beforeTheChats = screensShown[screensShown.size() - 2];

    if (GetParam() == SecondChatWay::ThroughTheProfile) {
        ASSERT_NO_FATAL_FAILURE(openCarlsPage());
        ASSERT_TRUE(tap("chatButton"));
    } else {
        ChatController::instance()->showChat(carl.id);
    }
    std::shared_ptr<ChatScreen> second;
    ASSERT_TRUE(until([&] {
        look(current<ChatScreen>());
        second = current<ChatScreen>();
        return second && second != first && second->contentBuilt() && !second->loadingOverlay() &&
               holds(listed(*second), "from carl") && Game::getNativeTextById(ChatScreenCommentBox::CHAT_TEXTINPUT);
    })) << currentScreenName() << " showing " << (current<ChatScreen>() ? headerName(*current<ChatScreen>()) : "")
        << (mixed.empty() ? "" : ", " + *mixed.begin());
    EXPECT_EQ(headerName(*second), "carl");
    EXPECT_EQ(second->pvpStatus()->getOpponentId(), carl.id);
    EXPECT_FALSE(holds(listed(*second), "from bob"));

    // Ann answers in the chat on display, its slide in over: the text goes to Carl.
    run(1000);
    screenshot(shotName(GetParam() == SecondChatWay::Straight ? "chat-second-straight" : "chat-second-through-profile"));
    auto input = Game::getNativeTextById(ChatScreenCommentBox::CHAT_TEXTINPUT);
    auto secondText = std::dynamic_pointer_cast<MobileStageText>(input->stageText());
    ASSERT_TRUE(secondText && secondText->nativeInput());
    input->assignFocus();
    ASSERT_TRUE(until([&] { return dynamic_cast<KeyboardUpState*>(second->chatBox()->currentCommentBoxState()); }));
    run(1500);
    QtTextInputDriver::type(*secondText->nativeInput(), "hi carl");
    run(100);
    QtTextInputDriver::pressEnter(*secondText->nativeInput());
    ASSERT_TRUE(until([&] { return !sentByAnn(ann).empty(); }));
    EXPECT_EQ(sentByAnn(ann), (std::vector<std::pair<std::string, std::string>>{{carl.id, "hi carl"}}));

    // Bob writes while Carl's chat is open, his notice arriving in the app: neither it nor a
    // refresh, which brings Carl's next text, shows Bob's in Carl's chat.
    ASSERT_NO_FATAL_FAILURE(say(bob, "from bob"));
    device->notificationReceived.dispatch(Value::object({{"type", "chat"},
                                                         {"quavixId", bob.id},
                                                         {"sentAt", serverClock.nowSeconds()},
                                                         {"groupId", "thread-bob"},
                                                         {"aps", Value::object({{"thread-id", "thread-bob"}})},
                                                         {"fullMessage", "from bob, noticed"}}));
    ASSERT_TRUE(until([&] {
        look(current<ChatScreen>());
        VonoChatPtr chat = ChatService::instance().getChatFor(bob.id);
        // One copy of the list: each call of messages() makes another.
        const VonoChat::Messages held = chat ? chat->messages() : VonoChat::Messages();
        return std::any_of(held.begin(), held.end(), [](const VonoMessagePtr& m) {
            return m->rawData().isText() && m->rawData().toText() == "from bob, noticed";
        });
    })) << "the notice reached Bob's chat";
    ASSERT_NO_FATAL_FAILURE(say(carl, "from carl"));
    const auto count = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::count(texts.begin(), texts.end(), text);
    };
    ASSERT_TRUE(until([&] {
        look(current<ChatScreen>());
        return count(listed(*second), "from carl") == 2;
    }, ChatScreen::REFRESH_INTERVAL_MS + 5000));
    run(ChatScreen::REFRESH_INTERVAL_MS);
    look(current<ChatScreen>());

    // Back to Bob's chat (through his page, or opened again where back from Carl's leads, as
    // Carl's took the place of Bob's): his header over his texts, his new one with the next refresh.
    ASSERT_TRUE(tap("backButton"));
    std::shared_ptr<ChatScreen> bobs = first;
    if (GetParam() == SecondChatWay::ThroughTheProfile) {
        ASSERT_TRUE(until([&] { return current<ProfileScreen>() != nullptr; })) << currentScreenName();
        currentScreenManager()->showPreviousScreen();
    } else {
        ASSERT_TRUE(until([&] { return currentScreenName() == beforeTheChats; })) << currentScreenName();
        run(1000);
        ChatController::instance()->showChat(bob.id);
        ASSERT_TRUE(until([&] { return current<ChatScreen>() != nullptr; })) << currentScreenName();
        bobs = current<ChatScreen>();
    }
    ASSERT_TRUE(until([&] {
        look(current<ChatScreen>());
        return current<ChatScreen>() == bobs && count(listed(*bobs), "from bob") == 2;
    }, ChatScreen::REFRESH_INTERVAL_MS + 5000)) << currentScreenName();
    EXPECT_EQ(headerName(*bobs), "bob");
    EXPECT_FALSE(holds(listed(*bobs), "from carl"));
    EXPECT_FALSE(holds(listed(*bobs), "hi carl"));
    EXPECT_EQ(mixed, std::set<std::string>{});
}

// Carl writes as Ann opens his chat from Bob's, his notice arriving while his page is current (no
// chat on display) or in the very turn his chat is opened, before its first fetch: his chat, once
// built, lists that text after his earlier one, from its first fetch on (not the periodic refresh's).
TEST_P(ChatSwitchFlowTest, ANoticeArrivingAsTheSecondChatOpensIsListedInIt) {
    ASSERT_NO_FATAL_FAILURE(meetBobAndCarl());
    auto device = std::make_shared<FakePushNotificationBridge>();
    pushNotifications = device;
    ASSERT_NO_FATAL_FAILURE(openBobsChat());

    // The server holds Carl's text before its notice leaves, with the notice's sent time.
    const auto carlWrites = [&] {
        const localserver::Json sent =
            call(carl, "api/v3/chat/send", {{"type", "text"}, {"data", "from carl, noticed"}, {"otherUserId", ann.id}});
        ASSERT_TRUE(sent.contains("message")) << sent.dump();
        device->notificationReceived.dispatch(Value::object({{"type", "chat"},
                                                             {"quavixId", carl.id},
                                                             {"sentAt", sent.at("message").at("sentAt").get<double>()},
                                                             {"groupId", "thread-carl"},
                                                             {"aps", Value::object({{"thread-id", "thread-carl"}})},
                                                             {"fullMessage", "from carl, noticed"}}));
    };
    if (GetParam() == SecondChatWay::ThroughTheProfile) {
        ASSERT_NO_FATAL_FAILURE(openCarlsPage());
        ASSERT_NO_FATAL_FAILURE(carlWrites());
        ASSERT_TRUE(tap("chatButton"));
    } else {
        ChatController::instance()->showChat(carl.id);
        ASSERT_NO_FATAL_FAILURE(carlWrites());
    }
    std::shared_ptr<ChatScreen> second;
    ASSERT_TRUE(until([&] {
        look(current<ChatScreen>());
        second = current<ChatScreen>();
        return second && second != first && second->contentBuilt() && !second->loadingOverlay() &&
               holds(listed(*second), "from carl, noticed");
    }, ChatScreen::REFRESH_INTERVAL_MS / 2))
        << currentScreenName() << ": " << testing::PrintToString(second ? listed(*second) : std::vector<std::string>{});
    run(1000);
    look(current<ChatScreen>());
    EXPECT_EQ(listed(*second), (std::vector<std::string>{"from carl", "from carl, noticed"}));
    EXPECT_EQ(headerName(*second), "carl");
    EXPECT_EQ(mixed, std::set<std::string>{});
}

// From Bob's chat Ann looks at Carl's page and his head-to-head and comes back to Bob's chat;
// the window then loses the focus and takes it again, which refreshes the chat on display.
TEST_F(ChatSwitchFlowTest, BackFromAnotherPlayersStatsTheFirstChatStaysItsOwn) {
    ASSERT_NO_FATAL_FAILURE(meetBobAndCarl());
    ASSERT_NO_FATAL_FAILURE(openBobsChat());

    ASSERT_NO_FATAL_FAILURE(openCarlsPage());
    ASSERT_TRUE(tap("statsButton"));
    ASSERT_TRUE(until([&] { return currentScreenName() == "StatsScreen"; })) << currentScreenName();
    run(2000);
    currentScreenManager()->showPreviousScreen();
    ASSERT_TRUE(until([&] { return current<ProfileScreen>() != nullptr; })) << currentScreenName();
    currentScreenManager()->showPreviousScreen();
    ASSERT_TRUE(until([&] {
        look(current<ChatScreen>());
        return current<ChatScreen>() == first;
    })) << currentScreenName();
    run(1000);
    application->deactivate();
    run(1000);
    const auto fetches = [&] {
        return std::count_if(serverLog.begin(), serverLog.end(),
                             [](const std::string& line) { return line.find("api/v3/chat/messages") != std::string::npos; });
    };
    const auto before = fetches();
    application->activate();
    // The refresh's answer taken (no fetch of the chat on its way), the chat on display is looked
    // at for a while after it.
    const std::string fetchUrl = serverUrl() + "api/v3/chat/messages";
    ASSERT_TRUE(until([&] {
        look(current<ChatScreen>());
        return fetches() > before && transport.numOpen(fetchUrl) == 0;
    })) << "the focus refreshes the chat";
    const TimeMs lookedUntil = loop().now() + 1000;
    ASSERT_TRUE(until([&] {
        look(current<ChatScreen>());
        return loop().now() >= lookedUntil;
    }));
    EXPECT_EQ(current<ChatScreen>(), first);
    EXPECT_EQ(headerName(*first), "bob");
    EXPECT_TRUE(holds(listed(*first), "from bob"));
    EXPECT_EQ(mixed, std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Ways, ChatSwitchFlowTest,
                         testing::Values(SecondChatWay::ThroughTheProfile, SecondChatWay::Straight),
                         [](const testing::TestParamInfo<SecondChatWay>& info) {
                             return info.param == SecondChatWay::Straight ? "straight" : "throughTheProfile";
                         });

}  // namespace
}  // namespace qx::test
