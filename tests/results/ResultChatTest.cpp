#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "platform/display/MouseEvent.h"
#include "results/GameHeader.h"
#include "results/ResultScreen.h"
#include "server/UserStatusService.h"
#include "support/ClassNameStandIns.h"
#include "support/FakeChatController.h"
#include "support/FakeMessageBubble.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ResultFixture.h"

namespace qx::test {
namespace {

class ResultChatTest : public ResultFixture {
protected:
    ResultChatTest() {
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
        UserStatusService::setHomeTipComplete();
        auto make = [](const std::vector<Value>& args) -> ObjectPtr {
            return std::make_shared<FakeMessageBubble>(args.empty() ? Value() : args.front());
        };
        standIns.addWithArguments<FakeMessageBubble>(IInGameMessageBubble::SINGLE, "chat", make);
        standIns.add(typeid(MoreBubble), IInGameMessageBubble::MORE, "chat", nullptr, [](const std::vector<Value>& args) -> ObjectPtr {
            return std::make_shared<MoreBubble>(args.empty() ? Value() : args.front());
        });
    }
    ~ResultChatTest() override {
        if (screen && !screen->isCleanedUp()) screen->cleanUp();
        if (screen && screen->parent()) screen->parent()->removeChild(screen);
        NativeApplicationBackButtonUtil::unregisterBackCallback();
    }
    // Adds nothing but a type of its own, so typeid can tell the two registrations apart.
    struct MoreBubble : FakeMessageBubble {
        using FakeMessageBubble::FakeMessageBubble;
    };

    // A round against opponent with that message and unread count, shown until its rows settled.
    void show(const std::string& message, int unread, const std::string& opponent = OPPONENT, bool filtered = false,
              bool isPrevious = false) {
        auto quiz = round(std::vector<Answers>(5), true, false, 120, 40, opponent, message);
        screen = std::make_shared<ResultScreen>(presenter(quiz, challenge(quiz, unread, opponent), isPrevious), Value(),
                                                filtered, false);
        stage->addChild(screen);
        seconds(8);
    }
    // The single bubble is looked for first, so it is the one reported if both exist.
    std::string bubble() const {
        if (auto single = std::dynamic_pointer_cast<FakeMessageBubble>(screen->inGameMessage()))
            return "single:" + Json::stringify(single->argument);
        if (auto more = std::dynamic_pointer_cast<FakeMessageBubble>(screen->inGameMoreMessages()))
            return "more:" + Json::stringify(more->argument);
        return "none";
    }
    // Dispatches straight to the target without a hit test; localX is in the target's own
    // coordinates.
    static void tapAt(const DisplayObjectPtr& target, double localX) {
        const Point at = target->localToGlobal({localX, 10});
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true, at, Point{localX, 10}));
    }

    ClassNameStandIns standIns;
    // Declared before chat, which takes its address, so the list is built first and destroyed
    // last.
    std::vector<std::string> chatCalls;
    FakeChatController chat{&chatCalls};
    std::shared_ptr<ResultScreen> screen;
};

TEST_F(ResultChatTest, TheUnreadCountAndTheMessageChooseTheBubble) {
    struct Case {
        const char* name;
        const char* message;
        int unread;
        std::string opponent;
        bool filtered;
        const char* bubble;
        bool markedRead;
    };
    // The unread count includes the message being shown: 2 unread leave numUnreadMessagesLeft at 1
    // and 3 leave 2, while 0 or 1 gives the single bubble. A bot gets no single bubble but does
    // get the other kind. Marking as read goes with the single bubble alone.
    const Case cases[] = {
        {"no unread", "hi there", 0, OPPONENT, false, R"(single:"hi there")", true},
        {"one unread", "hi there", 1, OPPONENT, false, R"(single:"hi there")", true},
        {"two unread", "hi there", 2, OPPONENT, false,
         R"(more:{"firstChallengeMessage":"hi there","numUnreadMessagesLeft":1})", false},
        {"empty message", "", 3, OPPONENT, false, "none", false},
        {"bot, single", "beep", 0, BOT, false, "none", false},
        {"bot, more", "beep", 3, BOT, false, R"(more:{"firstChallengeMessage":"beep","numUnreadMessagesLeft":2})", false},
        {"filtered", "hi there", 0, OPPONENT, true, "none", false},
        {"filtered, more", "hi there", 4, OPPONENT, true, "none", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The controller records into the same list for all cases, so a call left from the
        // previous case would count as this one's.
        chatCalls.clear();
        show(c.message, c.unread, c.opponent, c.filtered);
        EXPECT_EQ(bubble(), c.bubble);
        const bool marked = std::find(chatCalls.begin(), chatCalls.end(), "ChatController.markMsgAsRead:" + c.opponent) != chatCalls.end();
        EXPECT_EQ(marked, c.markedRead);
        screen->cleanUp();
        stage->removeChild(screen);
    }
}

TEST_F(ResultChatTest, TheBubbleCollapsesAfterItsDelayAndATapExpandsOrReplies) {
    show("hi there", 0);
    auto b = std::dynamic_pointer_cast<FakeMessageBubble>(screen->inGameMessage());
    ASSERT_TRUE(b);
    seconds(ResultScreen::BUBBLE_COLLAPSE_DELAY);
    EXPECT_FALSE(b->expanded);
    chatCalls.clear();
    // The same spot does two things: on the collapsed bubble a tap expands it and makes no chat
    // call; once expanded, it opens the chat.
    tapAt(b, 500);
    EXPECT_TRUE(b->expanded) << "a collapsed bubble expands";
    EXPECT_TRUE(chatCalls.empty());
    tapAt(b, 300);
    EXPECT_TRUE(chatCalls.empty()) << "left of the reply button";
    tapAt(b, 500);
    // 1600000000 is the createdAt that round() gives the quiz.
    EXPECT_EQ(chatCalls, std::vector<std::string>{"ChatController.showChat:opp,1600000000,status"});
}

TEST_F(ResultChatTest, InTheFastFlowTheBubbleSitsLevelWithTheHeadersProfileArea) {
    show("hi there", 0);
    ASSERT_EQ(screen->flow(), ResultScreen::Flow::Fast);
    ASSERT_TRUE(screen->inGameMessage());
    const auto& header = screen->gameResultHeader();
    auto profile = header->child("profileInfo");
    ASSERT_TRUE(profile);
    // Both offsets are scaled: with the header at 10, the profile area at 20 and a scale of 0.5,
    // the bubble belongs at 15.
    EXPECT_DOUBLE_EQ(screen->inGameMessage()->y(), (header->y() + profile->y()) * header->scaleY());
}

TEST_F(ResultChatTest, OnlyTheFirstChatOpeningOfACurrentRoundCarriesTheChatId) {
    show("", 0);
    screen->onChatClicked();
    screen->onChatClicked();
    EXPECT_EQ(chatCalls, (std::vector<std::string>{"ChatController.showChat:opp,1600000000,status",
                                                   "ChatController.showChat:opp,none,status"}));
    screen->cleanUp();
    stage->removeChild(screen);
    chatCalls.clear();
    // With isPrevious set, even the first opening must send none in place of the id.
    show("", 0, OPPONENT, false, true);
    screen->onChatClicked();
    EXPECT_EQ(chatCalls, std::vector<std::string>{"ChatController.showChat:opp,none,status"}) << "a previous round";
}

}  // namespace
}  // namespace qx::test
