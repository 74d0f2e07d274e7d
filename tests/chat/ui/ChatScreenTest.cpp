/*
 * Runs the whole chat screen against scripted HTTP replies and a loop that the tests advance by
 * hand. Most tests open the chat, answer the opening requests, act on the screen and then count
 * requests or read the built rows. A request stays open until a test answers or fails it, so what
 * happens between a send and its reply can be checked as well. The timing tests depend on the
 * order of sends, replies and clock steps, because the refresh timer is moved by what the screen
 * does. Several tests take a request count first and compare against it, since opening the chat
 * makes requests of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "chat/ui/ChatScreenFixture.h"
#include "chat/ui/TextChatSlot.h"
#include "chat/ui/commentBox/KeyboardUpState.h"
#include "chat/ui/commentBox/SaveCancelState.h"
#include "platform/display/BitmapData.h"
#include "core/native/OrientationChangeListener.h"
#include "server/UserFlagsController.h"
#include "support/RecordingScreen.h"
#include "ui/generic/LoadingOverlay.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {
namespace {

class ChatScreenTest : public ChatScreenFixture {
protected:
    // Many texts of Bob's, oldest first, from sent time `from` on.
    static std::vector<Value> texts(int count, double from) {
        std::vector<Value> out;
        // Sent time, body and id all follow from the same number, so texts(30, 100) gives m100 to
        // m129 and texts(20, 50) gives m50 to m69. Two such pages do not overlap, and the second
        // is older throughout.
        for (int i = 0; i < count; ++i)
            out.push_back(record(from + i, OPPONENT, "line " + std::to_string(static_cast<int>(from) + i),
                                 {{"id", "m" + std::to_string(static_cast<int>(from) + i)}}));
        return out;
    }
    // A running total that includes what the opening asked, hence the `asked` baselines in the
    // tests below.
    int statusAsks() const { return requestsTo("api/v3/chat/status"); }
};

TEST_F(ChatScreenTest, TheScreenIsBuiltOnceTheStatusArrivesAndShowsTheMessages) {
    openChat();
    ASSERT_TRUE(screen()) << "registered as ChatScreen";
    EXPECT_TRUE(screen()->loadingOverlay());
    EXPECT_FALSE(screen()->contentBuilt());
    answerOpening({record(10, OPPONENT, "hi ann", {{"id", "a"}})});
    EXPECT_TRUE(screen()->contentBuilt());
    EXPECT_FALSE(screen()->loadingOverlay());
    ASSERT_TRUE(screen()->chatScreen());
    EXPECT_FALSE(screen()->chatScreen()->chatSlots().empty());
    ASSERT_TRUE(screen()->chatBox());
    EXPECT_EQ(screen()->chatBox()->parent(), screen().get());
    EXPECT_TRUE(screen()->chatBox()->visible());
    EXPECT_EQ(screen()->getTrackingName(), "chat");
    EXPECT_EQ(screen()->bgColor(), 0xFFFFFFu);
}

TEST_F(ChatScreenTest, AFailedFirstStatusThenASuccessBuildsTheContent) {
    openChat();
    ASSERT_TRUE(screen());
    // Fails whatever is open instead of picking out the status, so the test does not depend on
    // which requests the opening makes.
    for (auto& c : http.sent)
        if (c->isOpen()) c->failWithStatus(500, "{}");
    frames(2);
    EXPECT_FALSE(screen()->contentBuilt());
    EXPECT_TRUE(screen()->loadingOverlay());
    // Nothing but time passes here: the way out of a failed opening is the ordinary refresh, with
    // the overlay still up until its reply comes.
    loop().advance(ChatScreen::REFRESH_INTERVAL_MS);
    answerOpening();
    EXPECT_TRUE(screen()->contentBuilt()) << "the refresh asks for the content while none was built";
    EXPECT_FALSE(screen()->loadingOverlay());
}

TEST_F(ChatScreenTest, TheRefreshRunsEvery10SecondsAndASendMovesIt) {
    openChat();
    answerOpening();
    const int asked = statusAsks();
    loop().advance(ChatScreen::REFRESH_INTERVAL_MS);
    EXPECT_EQ(statusAsks(), asked + 1);
    // Answers the refresh, so the send below is the sole request the rest of the timeline waits
    // for.
    answerOpening();

    // Counted from the last refresh: the send starts at 5 s, the refresh that was due at 10 s must
    // not come, the send's reply arrives at 12 s and the next refresh is due at 22 s.
    loop().advance(5000);
    FuturePtr sent = screen()->sendTextMessage("hello");
    loop().advance(5000);
    EXPECT_EQ(statusAsks(), asked + 1) << "the send stopped the pending refresh";
    loop().advance(2000);
    ASSERT_TRUE(answerSend("hello"));
    EXPECT_TRUE(sent->isSuccess());
    // Stops at 21.9 s. A timer restarted when the send began would have fired at 15 s, so this
    // check tells a restart at the result from a restart at the start.
    loop().advance(ChatScreen::REFRESH_INTERVAL_MS - 100);
    EXPECT_EQ(statusAsks(), asked + 1);
    loop().advance(100);
    EXPECT_EQ(statusAsks(), asked + 2) << "10 s after the send's result";
}

TEST_F(ChatScreenTest, WhileATextSendIsInFlightTheRefreshSkipsButKeepsItsRhythm) {
    openChat();
    answerOpening();
    const int asked = statusAsks();
    // Sent through the chat service and not through the screen, so the screen has no send of its
    // own that would stop its timer. The refresh does come due, and has to notice the open send by
    // itself.
    FuturePtr elsewhere = chats().sendMessage(pvpStatus, "from elsewhere");
    loop().advance(ChatScreen::REFRESH_INTERVAL_MS);
    EXPECT_EQ(statusAsks(), asked) << "skipped";
    EXPECT_TRUE(screen()->refreshPending()) << "the next step is armed";
    // The send is settled before the second interval runs out, so that step asks again. Exactly
    // one more request shows that the skipped one is not made up for.
    ASSERT_TRUE(answerSend("from elsewhere"));
    loop().advance(ChatScreen::REFRESH_INTERVAL_MS);
    EXPECT_EQ(statusAsks(), asked + 1);
}

TEST_F(ChatScreenTest, BlanksAreNotSentAndTheFirstTextAloneCarriesTheRoundsContext) {
    openChat(std::string("1700000000"));
    answerOpening();
    // Spaces and a tab trim to nothing. The future has already failed when the call returns, with
    // no reply or clock step needed.
    FuturePtr blank = screen()->sendTextMessage("   \t ");
    EXPECT_TRUE(blank->isFailure());
    EXPECT_EQ(requestsTo("api/v3/chat/send"), 0);
    EXPECT_EQ(screen()->additionalContext(), std::optional<std::string>("1700000000")) << "kept by a refused text";

    screen()->profileClicked(OPPONENT);
    EXPECT_EQ(profiles.shownProfiles.size(), 0u) << "profile taps wait for the first text";
    screen()->sendTextMessage("  gg  ");
    // Checked before the server answers: the context goes when the text is accepted for sending,
    // not when the send succeeds.
    EXPECT_FALSE(screen()->additionalContext());
    ASSERT_TRUE(answerSend("gg"));
    EXPECT_EQ(fieldOf("api/v3/chat/send", "data"), std::optional<std::string>("gg")) << "trimmed";
    screen()->sendTextMessage("again");
    EXPECT_FALSE(screen()->additionalContext());
    // The same tap as before the first text. The count goes from 0 to 1, so the earlier tap was
    // dropped and not stored for later.
    screen()->profileClicked(OPPONENT);
    EXPECT_EQ(profiles.shownProfiles.size(), 1u);
}

TEST_F(ChatScreenTest, OlderMessagesAreFetchedOnceNearTheTopAndKeepTheViewInPlace) {
    openChat();
    answerOpening(texts(30, 100), true);
    ASSERT_TRUE(screen()->scroll());
    const auto& position = screen()->scroll()->scrollPosition();
    EXPECT_GT(position.y, ChatScreen::FETCH_TRIGGER_DISTANCE) << "the list stands at its bottom";
    const int pages = requestsTo("api/v3/chat/messages");
    // The event is dispatched by hand after the move, so its listeners run with the new position
    // already in place.
    const auto scrollTo = [&](double y) {
        screen()->scroll()->scrollToXY(0, y);
        screen()->scroll()->dispatchEvent(std::make_shared<Event>(ScrollController::SCROLL_POSITION_CHANGE));
    };
    // Both moves happen before any reply. The second must find the first fetch still under way,
    // which isUpdatingChat() reports until the page has arrived.
    scrollTo(100);
    scrollTo(50);
    EXPECT_EQ(requestsTo("api/v3/chat/messages"), pages + 1) << "once";
    EXPECT_TRUE(screen()->isUpdatingChat());
    const double before = screen()->scroll()->contentBounds()->height;
    ASSERT_TRUE(respond("api/v3/chat/messages", page(texts(20, 50), false)));
    frames(3);
    EXPECT_FALSE(screen()->isUpdatingChat());
    const double after = screen()->scroll()->contentBounds()->height;
    EXPECT_GT(after, before);
    // The new rows go in above the old ones, so the old first row now starts at the amount the
    // content grew. If the height went from 1000 to 1600, the view has to stand at 600, within one
    // pixel.
    EXPECT_NEAR(screen()->scroll()->scrollPosition().y, after - before, 1) << "the earlier view stays at the top";
}

TEST_F(ChatScreenTest, ScrollingUpALongChatKeepsTheRowsInViewWhereTheyAre) {
    openChat();
    std::vector<Value> records;
    // Rows are given different heights on purpose: every third has a long run of letters, every
    // seventh has extra line breaks, and rows such as 0 and 21 have both. A height assumed for a
    // row not yet measured will then often be wrong. The sender changes after every two rows.
    for (int i = 0; i < 150; ++i) {
        std::string body = "line " + std::to_string(i);
        if (i % 3 == 0) body += " " + std::string(60, 'i');
        if (i % 7 == 0) body += "\n\nend";
        records.push_back(record(1000 + i, i % 4 < 2 ? OPPONENT : ME, body));
    }
    answerOpening(records, false);
    ASSERT_TRUE(screen()->scroll());
    ChatScreenContent& list = *screen()->chatScreen();
    // With 150 messages loaded, fewer than 40 may have been built, so the rows further up are
    // still unmeasured when the scrolling starts.
    EXPECT_LT(list.builtElementCount(), 40) << "the newest only";
    const auto view = [&] { return screen()->scroll()->scrollRect()->y; };
    const auto scrollBy = [&](double dy) {
        screen()->scroll()->scrollToXY(0, view() + dy);
        screen()->scroll()->dispatchEvent(std::make_shared<Event>(ScrollController::SCROLL_POSITION_CHANGE));
    };
    // Adds up how far the view ends from where the step asked it to be. From 1000 a step of 300
    // asks for 700; if the rows above turn out 12 taller than assumed, the view stands at 712 and
    // this grows by 12.
    double followed = 0;
    // Climbs to the very top in steps of at most 300. The last step is only what remains, so the
    // view never aims below 0.
    while (view() > 0) {
        std::vector<std::pair<ChatElementPtr, double>> shown;
        for (const auto& e : list.chatSlots())
            if (e->active()) shown.emplace_back(e, e->y() - view());
        const double before = view();
        const double step = std::min(before, 300.0);
        scrollBy(-step);
        followed += std::abs(view() - (before - step));
        // Going up by 300 moves a row that stood 40 below the view's top edge to 340. That must
        // hold even when the view was corrected in the same step, and the tolerance lets no
        // visible jump through.
        for (const auto& [e, onScreen] : shown) ASSERT_NEAR(e->y() - view(), onScreen + step, 1e-6);
    }
    // Guards the test itself: had no row differed from its assumed height, the loop above would
    // have passed without trying the correction.
    EXPECT_GT(followed, 0) << "the view followed elements measured above it";
    // At the top even the oldest element is measured, so the scroll height must agree with the
    // real bottom of the rows, cut to whole pixels.
    EXPECT_TRUE(list.isMeasured(0));
    EXPECT_EQ(screen()->scroll()->contentBounds()->height,
              std::trunc(list.chatMessageContainer()->getBounds(screen()->scrollableContent().get()).bottom()));
}

TEST_F(ChatScreenTest, TheNotificationsPopupShowsOncePerPlayer) {
    fakes.push->deviceNotifications = false;
    openChat();
    answerOpening();
    screen()->sendTextMessage("one");
    // The two delays run one after the other, first the keyboard's and then the popup's, so their
    // sum is what has to pass.
    loop().advance(ChatScreen::NOTIFICATION_KEYBOARD_DELAY_MS + ChatScreen::NOTIFICATION_POPUP_DELAY_MS);
    frames(30);
    EXPECT_TRUE(screens->getCurrentPopUp());
    EXPECT_TRUE(SessionProxy::instance().getUser()->hasFlag(UserFlagsController::SEEN_CHAT_NOTIFICATIONS_POPUP));
    // Removed so that a popup found after the second text could only be a new one. The flag on the
    // user stays set.
    screens->removePopup();
    frames(30);
    screen()->sendTextMessage("two");
    loop().advance(2000);
    EXPECT_FALSE(screens->getCurrentPopUp());
}

TEST_F(ChatScreenTest, ARandomEncounterWithStrangersFilteredShowsThePanelAndNoBox) {
    // The chat's own state is OK, so the player's chatFiltered setting together with the random
    // encounter is what hides the messages.
    Value data = challenge("p7", OPPONENT, NOW - 100);
    data.set("opponentName", "Bob");
    data.set("isRandomEncounter", true);
    data.set("chat", Value::object({{"chatStatus", Value::object({{"state", "OK"}})}}));
    pvpStatus->initWithObject(data);
    ASSERT_TRUE(pvpStatus->getIsRandomEncounter());
    SessionProxy::instance().getUser()->getLocalSettings().chatFiltered = true;
    openChat();
    answerOpening();
    ASSERT_TRUE(screen()->panel());
    EXPECT_TRUE(screen()->panel()->getChildByName("changeSettingsTextfield"));
    EXPECT_FALSE(screen()->shouldDisplayMessages());
    // The box object still exists but is attached to nothing, unlike in the ordinary chat, where
    // its parent is the screen.
    EXPECT_FALSE(screen()->chatBox()->parent());
    EXPECT_FALSE(screen()->loadingOverlay());
    // The options screen goes on top; the chat screen stays in the history with its panel.
    auto chat = screen();
    chat->onOptionsButtonClicked();
    frames(30);
    EXPECT_TRUE(chat->panel()) << "also after the options";
}

TEST_F(ChatScreenTest, TypedTextComesBackAfterAPushedScreenAndARotation) {
    openChat();
    answerOpening();
    ASSERT_TRUE(input());
    // Set without firing a change event, so the screen has to read the field itself in order to
    // keep the text.
    input()->currentText = "typed";
    ScreenStandIns standIns;
    standIns.screen("NotificationsSettings");
    screens->showNotificationsSettings();
    frames(60);
    screens->showPreviousScreen();
    frames(60);
    ASSERT_TRUE(screen());
    ASSERT_TRUE(input());
    EXPECT_EQ(input()->currentText, "typed");

    OrientationChangeListener::orientationChanged().dispatch();
    frames(10);
    // The field is looked up again after each change, because the box may have been rebuilt with a
    // new one.
    ASSERT_TRUE(input());
    EXPECT_EQ(input()->currentText, "typed");
}

TEST_F(ChatScreenTest, APastedPictureIsOfferedThenSentThroughATemporaryFile) {
    openChat();
    answerOpening();
    for (auto& c : http.sent)
        if (c->isOpen() && c->request.url.find("/picture") != std::string::npos) c->failWithStatus(404, "");
    ASSERT_TRUE(input());
    input()->assignFocus();
    input()->currentText = "http://pics.test/a.png";
    // The change event makes the box look at the text. Once the delay has passed, the address
    // itself is requested, which the loop below finds among the open requests.
    input()->fireChange();
    loop().advance(KeyboardUpState::URL_CHECK_DELAY_MS);
    // A real encoded picture, since the box has to decode it for the preview. The same bytes are
    // compared with the stored file at the end.
    const auto png = BitmapData(8, 4, false, 0xFF336699).encodePng();
    bool answered = false;
    for (auto& c : http.sent)
        if (c->isOpen() && c->request.url == "http://pics.test/a.png") {
            // Status and headers come first, then the body, then the end, in the order of a real
            // download.
            c->responseStatus(200, HttpHeaders{{"Content-Type", "image/png"}});
            c->progress(std::string(png.begin(), png.end()), static_cast<std::int64_t>(png.size()));
            c->complete();
            answered = true;
        }
    ASSERT_TRUE(answered);
    frames(3);
    auto* preview = dynamic_cast<SaveCancelState*>(screen()->chatBox()->currentCommentBoxState());
    ASSERT_TRUE(preview);
    const std::size_t before = screen()->chatScreen()->chatSlots().size();
    tap(screen()->chatBox()->chatBox()->getChildByName("sendButton"));
    respond("api/v3/profile/7/get", Value::object({{"userId", OPPONENT}, {"username", "bob"}}));
    frames(3);
    EXPECT_EQ(requestsTo("api/v3/chat/upload"), 1) << "the picture is announced";
    EXPECT_GT(screen()->chatScreen()->chatSlots().size(), before) << "a pending picture bubble";
    bool written = false;
    // The file's name is not fixed, so every stored file is searched; rfind with position 0 tests
    // for the path's beginning. Equal bytes mean that the download was stored as received and not
    // encoded again.
    for (const auto& [path, bytes] : fakes.storage->files)
        if (path.rfind("/fake-tmp/", 0) == 0 && bytes == std::string(png.begin(), png.end())) written = true;
    EXPECT_TRUE(written) << "the downloaded bytes went to a temporary file";
}

// Bubbles of the list as "me:" or "bob:" with their text, a failed one marked.
std::vector<std::string> shownTexts(const ChatScreenContent& list) {
    std::vector<std::string> out;
    // Elements that are not text bubbles, and bubbles without a message, are left out. The order
    // of the list is kept.
    for (const auto& e : list.chatSlots())
        if (auto slot = std::dynamic_pointer_cast<TextChatSlot>(e); slot && slot->message())
            out.push_back(std::string(slot->isUser() ? "me:" : "bob:") + slot->message()->rawData().toText() +
                          (slot->isFailed() ? " (failed)" : ""));
    return out;
}

// The server has the text although the player sees a failed bubble, and the next refresh must turn
// the two into one ordinary bubble. The first case goes straight to the refresh; the second taps
// the failed bubble first. Both run in the same chat, so `server`, `shown` and `sends` carry over
// from one to the next.
TEST_F(ChatScreenTest, ATextTheServerKeptThoughItsSendTimedOutIsShownOnceAndNotSentAgain) {
    struct Case {
        const char* text;
        bool retriedFirst;  // the player taps the failed bubble before the refresh
    };
    openChat();
    answerOpening({record(10, OPPONENT, "hi ann")});
    std::vector<Value> server = {record(10, OPPONENT, "hi ann")};
    std::vector<std::string> shown = {"bob:hi ann"};
    // Ends at 3: one send in the first case, then a send and its retry in the second.
    int sends = 0;
    double at = NOW;
    for (const Case& c : {Case{"are you there?", false}, Case{"still there?", true}}) {
        SCOPED_TRACE(c.text);
        screen()->sendTextMessage(c.text);
        respond("api/v3/profile/7/get", Value::object({{"userId", OPPONENT}, {"username", "bob"}}));
        ASSERT_EQ(requestsTo("api/v3/chat/send"), ++sends);
        const std::optional<std::string> stamp = fieldOf("api/v3/chat/send", "sentStamp");
        ASSERT_TRUE(stamp);
        // The server stored it; its answer is lost.
        loop().advance(ChatService::SEND_TIMEOUT_MS);
        frames(2);
        // A copy, because the failed mark is temporary: `shown` gets the plain text only after the
        // refresh.
        std::vector<std::string> failed = shown;
        failed.push_back(std::string("me:") + c.text + " (failed)");
        EXPECT_EQ(shownTexts(*screen()->chatScreen()), failed);
        // The stored copies get the sent times NOW + 60 and NOW + 120. They go to the front of
        // `server`, newest first, while `shown` grows at its end.
        const Value copy = record(at += 60, ME, c.text, {{"status", 1}});
        server.insert(server.begin(), copy);
        if (c.retriedFirst) {
            for (const auto& e : screen()->chatScreen()->chatSlots())
                if (auto slot = std::dynamic_pointer_cast<ChatSlot>(e); slot && slot->isFailed()) tap(slot->chatBubble());
            ASSERT_EQ(requestsTo("api/v3/chat/send"), ++sends);
            // An unchanged stamp marks the retry as a repeat and not as a second message with the
            // same words.
            EXPECT_EQ(fieldOf("api/v3/chat/send", "sentStamp"), stamp) << "the same send again";
            // The server keeps one copy and answers with it.
            ASSERT_TRUE(respond("api/v3/chat/send", Value::object({{"message", copy}})));
            frames(2);
        }
        loop().advance(ChatScreen::REFRESH_INTERVAL_MS);
        answerOpening(server);
        shown.push_back(std::string("me:") + c.text);
        EXPECT_EQ(shownTexts(*screen()->chatScreen()), shown);
        // Nothing is left to tap that would send it again.
        for (const auto& e : screen()->chatScreen()->chatSlots())
            if (auto slot = std::dynamic_pointer_cast<ChatSlot>(e)) tap(slot->chatBubble());
        EXPECT_EQ(requestsTo("api/v3/chat/send"), sends);
    }
}

TEST_F(ChatScreenTest, LeavingStopsTheRefreshAndLateRepliesChangeNothing) {
    openChat();
    answerOpening();
    screen()->onBack();
    frames(60);
    // Counted after the screen has gone, so requests made while leaving do not matter. Three
    // intervals would reveal a timer that was still armed.
    const int asked = statusAsks();
    loop().advance(3 * ChatScreen::REFRESH_INTERVAL_MS);
    EXPECT_EQ(statusAsks(), asked);
    EXPECT_FALSE(chats().currentMessageOpponentId());
}

}  // namespace
}  // namespace qx::test
