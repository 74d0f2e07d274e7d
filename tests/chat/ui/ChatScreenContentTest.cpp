/*
 * Hands made-up deliveries to a chat list and checks which elements it builds, where they stand
 * and what taps on them report. A test fills the list through show() and may then call
 * updateChatScreen() with a further delivery, createFakeMessage() for a text under way, or
 * updateVisibleCells() to move the view. Results are read from the list's elements and from the
 * calls recorded by listener and chatController. The elements also depend on pvpStatus, so a test
 * that needs another status replaces it before show(). Exact gaps are checked between neighbours,
 * from the bottom of one element to the top of the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/MeetingInfoMessage.h"
#include "chat/OpponentOnlineMessage.h"
#include "chat/PendingConfirmationMessage.h"
#include "chat/ui/ChatMeetingStatus.h"
#include "chat/ui/ChatOnlineStatus.h"
#include "chat/ui/ImageChatSlot.h"
#include "chat/ui/TextChatSlot.h"
#include "chat/ui/ChatListFixture.h"
#include "core/async/TriggerFuture.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

constexpr const char* CHAT_SCREEN_CONTENT_ME = "42";  // the player
// The id comes back in recorded calls such as "profile:7" and "ChatController.markMsgAsRead:7", so
// a change here must be made in those strings too.
constexpr const char* CHAT_SCREEN_CONTENT_BOB = "7";  // the opponent

class ChatScreenContentTest : public test::ChatListFixture {
protected:
    // Same day as NOW (22:13 UTC), minutes apart.
    static double today(int minutesAgo) { return NOW - 60.0 * minutesAgo; }
    // The click goes straight to the target without a hit test, so a hidden target receives it as
    // well; the profile test relies on this.
    static void tap(const DisplayObjectPtr& target) {
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // A long conversation whose texts the height estimate misjudges: narrow letters, wide ones,
    // and blank lines.
    static Value longConversation(int count) {
        // Senders change every two messages: 0 and 1 are the player's, 2 and 3 the opponent's, 4
        // and 5 the player's again, so the list holds both grouped and ungrouped neighbours. Times
        // rise by a minute and end one minute before NOW. Message 0 meets all three conditions and
        // gets both letter runs and the blank lines.
        Value items = Value::list();
        for (int i = 0; i < count; ++i) {
            std::string body = "line " + std::to_string(i);
            if (i % 3 == 0) body += " " + std::string(60, 'i');
            if (i % 7 == 0) body += " " + std::string(40, 'W');
            if (i % 11 == 0) body += "\n\n\nend";
            items.push(Value(text((i / 2) % 2 ? CHAT_SCREEN_CONTENT_BOB : CHAT_SCREEN_CONTENT_ME, NOW - 60.0 * (count - i), body)));
        }
        return items;
    }
    // Describes the built elements in list order, one word for each. An element of none of these
    // types adds nothing, so the result can be shorter than chatSlots().
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const auto& e : list->chatSlots()) {
            if (std::dynamic_pointer_cast<ChatMeetingStatus>(e)) out.push_back("meeting");
            else if (std::dynamic_pointer_cast<ChatOnlineStatus>(e)) out.push_back("online");
            else if (auto s = std::dynamic_pointer_cast<ChatSlot>(e)) out.push_back(std::string(s->isUser() ? "me:" : "bob:") +
                                                                                     (std::dynamic_pointer_cast<ImageChatSlot>(e) ? "picture" : "text"));
        }
        return out;
    }
};

TEST_F(ChatScreenContentTest, SameSenderTextsOfOneDayAreGroupedAndOthersSpacedBy20) {
    // The three texts cover both cases: 30 and 29 minutes ago share a sender, while the one 20
    // minutes ago comes from the other side.
    auto& content = show(items({text(CHAT_SCREEN_CONTENT_BOB, today(30), "hi"), text(CHAT_SCREEN_CONTENT_BOB, today(29), "there"), text(CHAT_SCREEN_CONTENT_ME, today(20), "hello")}));
    auto first = element<ChatSlot>(0), second = element<ChatSlot>(1), third = element<ChatSlot>(2);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->y(), ChatScreenContent::TOP_MARGIN);
    // Grouping pulls the second bubble up by 25 over the end of the first, whose time is hidden;
    // the second gives up its picture. One time and one picture thus remain for the pair.
    EXPECT_DOUBLE_EQ(second->y(), first->y() + first->height() - 25);
    EXPECT_FALSE(first->timeTextfield()->visible());
    EXPECT_FALSE(second->picture()->visible());
    // A change of sender is not grouped.
    EXPECT_DOUBLE_EQ(third->y(), second->y() + second->height() + 20);
    EXPECT_TRUE(second->timeTextfield()->visible());
    EXPECT_TRUE(third->picture()->visible());
    EXPECT_TRUE(content.chatMessageContainer()->getChildByName(ChatScreenContent::TOP_MARKER));
    EXPECT_EQ(content.chatMessageContainer()->x(), 320);
}

TEST_F(ChatScreenContentTest, AContextBubbleIsNeverGroupedWith30BeforeAnd20After) {
    // All three have one sender and lie a minute apart, so without the quiz context they would be
    // grouped with a gap of -25. The context alone has to prevent that on both sides of the quiz.
    show(items({text(CHAT_SCREEN_CONTENT_ME, today(30), "a"), text(CHAT_SCREEN_CONTENT_ME, today(29), "gg", quizContext("completed", 5, 5)), text(CHAT_SCREEN_CONTENT_ME, today(28), "b")}));
    auto a = element<ChatSlot>(0), quiz = element<ChatSlot>(1), b = element<ChatSlot>(2);
    ASSERT_TRUE(a && quiz && b);
    ASSERT_TRUE(quiz->isQuiz());
    EXPECT_DOUBLE_EQ(quiz->y(), a->y() + a->height() + 30);
    EXPECT_DOUBLE_EQ(b->y(), quiz->y() + quiz->height() + 20);
    EXPECT_TRUE(a->timeTextfield()->visible());
    EXPECT_TRUE(quiz->picture()->visible());
    EXPECT_TRUE(b->picture()->visible());
}

TEST_F(ChatScreenContentTest, ANewDayGetsADateHeaderWith45BeforeAndMinus40After) {
    const double yesterday = NOW - 86400;
    // The how-you-met item and the first text share a day, two days before NOW; the next texts
    // fall on the two days after it. Each later day must therefore open with a header, but the
    // first must not.
    show(items({MeetingInfoMessage::createForDisplaying("random", Value(yesterday - 86400), CHAT_SCREEN_CONTENT_BOB),
                text(CHAT_SCREEN_CONTENT_BOB, yesterday - 86400, "day one"), text(CHAT_SCREEN_CONTENT_BOB, yesterday, "day two"), text(CHAT_SCREEN_CONTENT_ME, today(5), "today")}));
    auto meeting = element(0);
    auto one = element<ChatSlot>(1), two = element<ChatSlot>(2), three = element<ChatSlot>(3);
    ASSERT_TRUE(meeting && one && two && three);
    EXPECT_FALSE(meeting->isFirstOfDay) << "the first element";
    EXPECT_FALSE(one->isFirstOfDay) << "right after the how-you-met item";
    EXPECT_FALSE(one->dateTextfield());
    ASSERT_TRUE(two->isFirstOfDay);
    ASSERT_TRUE(two->dateTextfield());
    EXPECT_EQ(two->dateTextfield()->text(), ChatElement::getDisplayedDateFromTimestamp(yesterday));
    EXPECT_FALSE(two->timeTextfield()->visible());
    EXPECT_TRUE(two->picture()->visible()) << "a first-of-day bubble is not grouped";
    // The usual 20 plus 45 for the date header gives a gap of 65.
    EXPECT_DOUBLE_EQ(two->y(), one->y() + one->height() + 20 + 45);
    ASSERT_TRUE(three->isFirstOfDay);
    // The bubble above has a header itself, which takes 40 off the gap after it: 20 - 40 + 45
    // leaves 25. Two headers in a row are the only case here where both corrections meet.
    EXPECT_DOUBLE_EQ(three->y(), two->y() + two->height() + 20 - 40 + 45);
}

TEST_F(ChatScreenContentTest, TheMoreMessagesWheelMovesTheStartTo100) {
    auto& content = show(items({text(CHAT_SCREEN_CONTENT_BOB, today(3), "hi")}), true);
    ASSERT_TRUE(content.loadingWheel());
    EXPECT_EQ(content.loadingWheel()->y(), 45);
    EXPECT_EQ(element(0)->y(), 100);
    EXPECT_TRUE(content.hasMoreMessage());
    // The text is created anew, which makes this a different delivery. With the object already
    // held, the list would skip the update and keep its earlier hasMore value, wheel included.
    content.updateChatScreen(items({text(CHAT_SCREEN_CONTENT_BOB, today(3), "hi")}), false);
    EXPECT_FALSE(content.loadingWheel());
    EXPECT_EQ(element(0)->y(), 25);
}

TEST_F(ChatScreenContentTest, ARedeliveryOfTheSameItemsNeitherRebuildsNorMarksRead) {
    auto hi = text(CHAT_SCREEN_CONTENT_BOB, today(3), "hi");
    const Value delivery = items({MeetingInfoMessage::createForDisplaying("random", Value(1), CHAT_SCREEN_CONTENT_BOB), Value(hi),
                                  Value(OpponentOnlineMessage::getInstance())});
    auto& content = show(delivery, true);
    ASSERT_EQ(chatController.calls, std::vector<std::string>{"ChatController.markMsgAsRead:7"});
    const int builds = content.buildCount();
    // A marker value: reading the messages sets the count to 0, so a 4 that is still there shows
    // that no read took place.
    pvpStatus->previousOpponentUnreadMessages = 4;
    struct Case {
        const char* what;
        Value delivery;
    };
    // Messages are compared by identity, but the how-you-met item is left out of the comparison:
    // the second case brings one with another kind, time and sender and still counts as the same
    // delivery.
    const Case same[] = {
        {"the same objects", items({delivery[0], Value(hi), delivery[2]})},
        {"a new how-you-met item", items({MeetingInfoMessage::createForDisplaying("bestMatch", Value(9), CHAT_SCREEN_CONTENT_ME), Value(hi),
                                          delivery[2]})},
    };
    for (const Case& c : same) {
        SCOPED_TRACE(c.what);
        content.updateChatScreen(c.delivery, false);
        EXPECT_EQ(content.buildCount(), builds);
        // The deliveries say false, yet the value from show() stays, because a skipped delivery is
        // ignored as a whole, its flag included.
        EXPECT_TRUE(content.hasMoreMessage());
        EXPECT_EQ(chatController.calls.size(), 1u);
        EXPECT_EQ(pvpStatus->previousOpponentUnreadMessages, 4);
    }
    // An equal copy is another message: the list is built again and read.
    content.updateChatScreen(items({delivery[0], Value(text(CHAT_SCREEN_CONTENT_BOB, today(3), "hi")), delivery[2]}), false);
    EXPECT_EQ(content.buildCount(), builds + 1);
    EXPECT_FALSE(content.hasMoreMessage());
    EXPECT_EQ(chatController.calls.back(), "ChatController.markMsgAsRead:7");
    EXPECT_EQ(pvpStatus->previousOpponentUnreadMessages, 0);
}

TEST_F(ChatScreenContentTest, AFailedPendingTextSurvivesTheNextDeliveryAndResendsOnATap) {
    auto hi = text(CHAT_SCREEN_CONTENT_BOB, today(3), "hi");
    auto& content = show(items({Value(hi)}));
    auto failing = std::make_shared<TriggerFuture>();
    auto sent = std::make_shared<TriggerFuture>();
    // Both texts appear at once, before their futures are settled; the futures then decide which
    // one outlives the next delivery.
    auto lost = content.createFakeMessage("are you there?", failing);
    auto delivered = content.createFakeMessage("sent one", sent);
    EXPECT_EQ(kinds(), (std::vector<std::string>{"bob:text", "me:text", "me:text"}));
    failing->fail(Value("NETWORK"));
    sent->complete(Value());
    // The refresh brings the server's copy of the sent one; the failed one is kept at the end.
    auto copy = text(CHAT_SCREEN_CONTENT_ME, today(1), "sent one");
    content.updateChatScreen(items({Value(hi), Value(copy)}), false);
    // Three remain: the held text, the server's copy and the failed one. The completed pending
    // text is gone, since the copy has taken over for it.
    ASSERT_EQ(content.messages().size(), 3u);
    EXPECT_EQ(content.messages()[2].as<PendingConfirmationMessage>(), lost);
    auto failedSlot = element<TextChatSlot>(2);
    ASSERT_TRUE(failedSlot);
    EXPECT_TRUE(failedSlot->isFailed());
    EXPECT_FALSE(failedSlot->picture()->visible()) << "a failed item counts as pending";
    EXPECT_EQ(failedSlot->timeTextfield()->text(), "Not sent. Tap to try again");
    // The same delivery again changes nothing.
    const int builds = content.buildCount();
    // The failed text is not part of the delivery, so the comparison must not take its presence in
    // the list for a change.
    content.updateChatScreen(items({Value(hi), Value(copy)}), false);
    EXPECT_EQ(content.buildCount(), builds);
    tap(failedSlot->chatBubble());
    EXPECT_EQ(listener.calls, std::vector<std::string>{"sendText:are you there? (retry)"});
    // The listener gets the very message that failed, not only its text, so the resend can be tied
    // to the bubble already shown.
    EXPECT_EQ(listener.lastRetried, lost);
}

// Two sends of one text failed, one of them after the server kept it: its copy (a server record,
// without the send's stamp) takes the place of one failed bubble; an equal text the list held
// before is another message.
TEST_F(ChatScreenContentTest, AFailedTextWhoseServerCopyArrivesShowsOnce) {
    // Its text equals that of the two sends below, so matching on the text alone would wrongly
    // remove a failed bubble.
    auto earlier = text(CHAT_SCREEN_CONTENT_ME, today(10), "ok?");
    auto& content = show(items({Value(earlier)}));
    auto kept = std::make_shared<TriggerFuture>();
    auto lost = std::make_shared<TriggerFuture>();
    content.createFakeMessage("ok?", kept);
    content.createFakeMessage("ok?", lost);
    kept->fail(Value("REQUEST_TIMEOUT"));
    lost->fail(Value("NETWORK"));
    const auto failed = [&] {
        int n = 0;
        for (const auto& e : list->chatSlots())
            if (auto slot = std::dynamic_pointer_cast<TextChatSlot>(e); slot && slot->isFailed()) ++n;
        return n;
    };
    EXPECT_EQ(failed(), 2);
    // Only the text held before the sends comes back, so nothing new can stand for a failed one
    // and both must stay.
    content.updateChatScreen(items({Value(earlier)}), false);
    EXPECT_EQ(kinds(), (std::vector<std::string>{"me:text", "me:text", "me:text"})) << "the text held before is no copy";
    EXPECT_EQ(failed(), 2);
    auto copy = text(CHAT_SCREEN_CONTENT_ME, today(1), "ok?");
    content.updateChatScreen(items({Value(earlier), Value(copy)}), false);
    EXPECT_EQ(kinds(), (std::vector<std::string>{"me:text", "me:text", "me:text"}));
    EXPECT_EQ(failed(), 1) << "the copy stands for one of the two";
    // Delivered messages come first and the failed one follows: earlier text, copy, remaining
    // failure.
    EXPECT_EQ(content.messages()[1].as<VonoTextMessage>(), copy);
}

TEST_F(ChatScreenContentTest, SidesFollowTheSenderAndTheOnlineItemOnlyWhileOnline) {
    // A text without a sender takes the side of the text before it. The first has none before it
    // and falls on the player's side; the third follows one from "7" and stays on the opponent's.
    auto& content = show(items({text("", today(9), "no sender yet"), text(CHAT_SCREEN_CONTENT_BOB, today(8), "bob"), text("", today(7), "still bob"),
                                Value(OpponentOnlineMessage::getInstance()), text(CHAT_SCREEN_CONTENT_ME, today(6), "me")}));
    EXPECT_EQ(kinds(), (std::vector<std::string>{"me:text", "bob:text", "bob:text", "me:text"}));
    // The elements around the left-out marker are laid out as neighbours.
    auto still = element<ChatSlot>(2), me = element<ChatSlot>(3);
    EXPECT_DOUBLE_EQ(me->y(), still->y() + still->height() + 20);
    pvpStatus->setIsOpponentOnline(true);
    // Going online brings no delivery. Laying out the held messages again is enough, because the
    // marker stayed among them while it had no element.
    content.displayMessageList();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"me:text", "bob:text", "bob:text", "online", "me:text"}));
}

TEST_F(ChatScreenContentTest, TheOpponentNameLosesAFinalFullStop) {
    struct Case {
        const char* name;
        const char* shown;
    };
    // Only a stop at the very end is dropped, so the one inside "Dr. B" stays. A name that is
    // nothing but a stop is kept, as it would otherwise be empty.
    for (const Case& c : {Case{"Bob.", "Bob is online now"}, Case{".", ". is online now"}, Case{"Dr. B", "Dr. B is online now"}}) {
        SCOPED_TRACE(c.name);
        pvpStatus = makeStatus(c.name, "OK", true);
        show(items({Value(OpponentOnlineMessage::getInstance())}));
        auto online = element<ChatOnlineStatus>(0);
        ASSERT_TRUE(online);
        EXPECT_EQ(online->textfield()->text(), c.shown);
        // show() puts a new list in place for the next case, so this one is destroyed and taken
        // off the stage first.
        list->destroy();
        stage->removeChild(list);
    }
}

TEST_F(ChatScreenContentTest, TapsShowLinksAndOpenProfilesOfShownPicturesOnly) {
    show(items({text(CHAT_SCREEN_CONTENT_BOB, today(9), "look http://example.com/a. and https://b.org/x)"), text(CHAT_SCREEN_CONTENT_BOB, today(8), "no link")}));
    auto links = element<TextChatSlot>(0), plain = element<TextChatSlot>(1);
    tap(links->chatBubble());
    tap(plain->chatBubble());
    // The full stop and the bracket after the addresses are cut off, and both links arrive in one
    // call. The tap on the bubble without a link adds no call.
    EXPECT_EQ(listener.calls, std::vector<std::string>{"links:http://example.com/a https://b.org/x"});
    listener.calls.clear();
    tap(links->picture());
    tap(plain->picture());  // grouped: hidden
    EXPECT_EQ(listener.calls, std::vector<std::string>{"profile:7"});
}

TEST_F(ChatScreenContentTest, TheEmptyStateShowsWhenAnOpenChatHoldsNoTextOrPicture) {
    struct Case {
        const char* state;
        bool withMessage;
        bool shown;
    };
    // The online marker is in every delivery and does not count as content: with state "OK" the
    // hint still shows until a real text joins it. A blocked chat gets no hint even when it is
    // empty.
    for (const Case& c : {Case{"OK", false, true}, Case{"OK", true, false}, Case{"UserBlocked", false, false}}) {
        SCOPED_TRACE(std::string(c.state) + (c.withMessage ? " with a message" : ""));
        pvpStatus = makeStatus("Bob", c.state);
        Value delivery = items({Value(OpponentOnlineMessage::getInstance())});
        if (c.withMessage) delivery.push(Value(text(CHAT_SCREEN_CONTENT_BOB, today(2), "hi")));
        auto& content = show(delivery);
        ASSERT_EQ(content.emptyStateText() != nullptr, c.shown);
        if (c.shown) { EXPECT_EQ(content.emptyStateText()->text(), "No messages yet. Say hello to Bob!"); }
        list->destroy();
        stage->removeChild(list);
    }
}

TEST_F(ChatScreenContentTest, TheEmptyStateStandsUnderTheStatusItems) {
    pvpStatus = makeStatus("Bob", "OK", true);
    auto& content = show(items({MeetingInfoMessage::createForDisplaying("random", Value(NOW - 3600), CHAT_SCREEN_CONTENT_BOB),
                                Value(OpponentOnlineMessage::getInstance())}));
    ASSERT_TRUE(content.emptyStateText());
    ASSERT_EQ(kinds(), (std::vector<std::string>{"meeting", "online"}));
    // Both bounds are taken in the list's coordinates, so they can be compared whichever container
    // holds the text or the elements.
    const Rectangle empty = content.emptyStateText()->getBounds(list.get());
    for (const auto& e : content.chatSlots()) EXPECT_GE(empty.top(), e->getBounds(list.get()).bottom()) << "below every item";
}

TEST_F(ChatScreenContentTest, AChallengeWithoutChatStatusShowsNothingAndNonMessagesAreSkipped) {
    auto& content = show(items({Value("stray text"), text(CHAT_SCREEN_CONTENT_BOB, today(2), "hi")}));
    EXPECT_EQ(kinds(), std::vector<std::string>{"bob:text"});
    EXPECT_TRUE(logged("Weird message"));
    // A status that was given no data has no chat status, and then even a valid text yields
    // neither an element nor the empty-state hint.
    auto bare = std::make_shared<PvPStatus>();
    list = std::make_shared<ChatScreenContent>(bare, Value(), &listener);
    stage->addChild(list);
    list->updateChatScreen(items({text(CHAT_SCREEN_CONTENT_BOB, today(2), "hi")}), false);
    ASSERT_FALSE(bare->getChatStatus());
    EXPECT_TRUE(list->chatSlots().empty());
    EXPECT_FALSE(list->emptyStateText());
    (void)content;
}

TEST_F(ChatScreenContentTest, OnlyElementsNearTheVisibleBandAreActive) {
    Value many = Value::list();
    // Alternating senders keep the bubbles ungrouped, and the times, 60 down to 31 minutes ago,
    // keep them within one day.
    for (int i = 0; i < 30; ++i) many.push(Value(text(i % 2 ? CHAT_SCREEN_CONTENT_BOB : CHAT_SCREEN_CONTENT_ME, today(60 - i), "line " + std::to_string(i))));
    auto& content = show(many);
    const double band = content.maxChatSlotHeight();
    content.updateVisibleCells(0, 500);
    for (const auto& e : content.chatSlots()) {
        // The view is widened by one tallest slot on both sides. If that were 200, an element at
        // 640 with height 50 would end at 690, and 690 - 200 = 490 still lies within 500; one
        // ending at 710 would not.
        const bool near = e->y() + band >= 0 && e->y() + e->height() - band <= 500;
        EXPECT_EQ(e->active(), near) << e->y();
    }
    EXPECT_TRUE(element(0)->active());
    EXPECT_FALSE(element(29)->active());
    content.updateVisibleCells(5000, 6000);
    EXPECT_FALSE(element(0)->active());
    EXPECT_FALSE(element(0)->visible()) << "a deactivated element is hidden";
}

TEST_F(ChatScreenContentTest, AnotherDeliveryKeepsTheHeldElementsAndBuildsOnlyTheNewOne) {
    const Value held = longConversation(200);
    auto& content = show(held);
    const std::vector<ChatElementPtr> before = content.chatSlots();
    const int built = content.builtElementCount();
    EXPECT_LT(built, 30) << "only the newest are built";
    EXPECT_TRUE(content.isMeasured(before.size() - 1));
    EXPECT_FALSE(content.isMeasured(0));

    Value more = Value::list(*held.asList());
    // The last of the 200 held texts is also the opponent's and a minute old, so the new one joins
    // its group. The neighbour's time must then be hidden although that element is kept and not
    // built again.
    more.push(Value(text(CHAT_SCREEN_CONTENT_BOB, NOW - 1, "one more")));
    content.updateChatScreen(more, false);
    ASSERT_EQ(content.chatSlots().size(), before.size() + 1);
    // Pointers are compared, so an equal element built afresh would fail.
    for (std::size_t i = 0; i < before.size(); ++i) ASSERT_EQ(content.chatSlots()[i], before[i]) << i;
    EXPECT_EQ(content.builtElementCount(), built + 1);
    // Grouped with the text before it, of the same sender and day.
    auto previous = element<ChatSlot>(before.size() - 1), last = element<ChatSlot>(before.size());
    ASSERT_TRUE(previous && last);
    EXPECT_FALSE(previous->timeTextfield()->visible());
    EXPECT_FALSE(last->picture()->visible());
    EXPECT_DOUBLE_EQ(last->y(), previous->y() + previous->height() - 25);
    EXPECT_GE(content.chatMessageContainer()->height(), last->y() + last->height() - 1);
}

TEST_F(ChatScreenContentTest, FarElementsAreBuiltAsTheyComeNearAndTheRowsInViewStayInPlace) {
    auto& content = show(longConversation(200));
    double view = 0;
    double moved = 0;
    // The list reports by how much a corrected height shifted the rows, and the handler moves the
    // view by the same amount, as a scroller would. This can happen inside updateVisibleCells(),
    // so view may differ after each call.
    ScopedConnection follow = content.layoutChanged.add([&](double dy) {
        view += dy;
        moved += std::abs(dy);
    });
    // The view walks up from the newest texts; each step, the rows it showed keep their place
    // on the screen, whatever the elements built above them measure.
    view = content.chatMessageContainer()->height() - 1136;
    content.updateVisibleCells(view, view + 1136);
    while (view > 0) {
        std::vector<std::pair<ChatElementPtr, double>> shown;
        for (const auto& e : content.chatSlots())
            if (e->active()) shown.emplace_back(e, e->y() - view);
        // The last step is cut to end at 0. A correction during it can lift view above 0 again,
        // and the loop then goes on.
        const double step = std::min(view, 400.0);
        view -= step;
        content.updateVisibleCells(view, view + 1136);
        // With a row at 1000 and the view at 600, it shows at 400. A step of 400 puts the view at
        // 200; if heights above grow by 30, row and view become 1030 and 230, and the row shows at
        // 800, which is 400 + 400.
        for (const auto& [e, onScreen] : shown) ASSERT_NEAR(e->y() - view, onScreen + step, 1e-6);
    }
    // Without at least one correction, the check in the loop would pass without having tested
    // anything.
    EXPECT_GT(moved, 0) << "the estimates were corrected on the way";
    EXPECT_TRUE(content.isMeasured(0));
    EXPECT_EQ(element(0)->y(), ChatScreenContent::TOP_MARGIN);

    // Once every element is measured, the places follow from the heights alone: a list that
    // measured them from the top down puts every element where this one does.
    const std::vector<ChatElementPtr> upward = content.chatSlots();
    std::vector<double> places;
    for (const auto& e : upward) places.push_back(e->y());
    auto downward = std::make_shared<ChatScreenContent>(pvpStatus, Value(), &listener);
    stage->addChild(downward);
    downward->updateChatScreen(content.messages(), false);
    // Windows of 1136 moved by 500 overlap, so no stretch of the list is passed over and every
    // element gets measured.
    for (double top = 0; top < content.chatMessageContainer()->height(); top += 500) downward->updateVisibleCells(top, top + 1136);
    ASSERT_EQ(downward->chatSlots().size(), places.size());
    for (std::size_t i = 0; i < places.size(); ++i) EXPECT_DOUBLE_EQ(downward->chatSlots()[i]->y(), places[i]) << i;
    EXPECT_LT(content.builtElementCount(), 2 * 200) << "each element built about once";
    downward->destroy();
}

}  // namespace
}  // namespace qx
