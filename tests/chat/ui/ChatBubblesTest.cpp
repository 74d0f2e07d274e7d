/*
 * Puts chat bubbles on a test stage and checks what they show: time labels and date headers, the
 * states of a text being sent, links and smileys, the layout on both sides, quiz context lines and
 * emoji texts drawn as bitmaps. Many tests build a single slot with bubble() and read its fields;
 * those that need list behaviour fill the list with show() and fetch the slot with element(). Ages
 * are counted back from the fixture's NOW. The date formatters and the native input factory are
 * shared state, so the tests that change them also restore them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/TextLayoutCheck.h"
#include "chat/PendingConfirmationMessage.h"
#include "chat/ui/ChatListFixture.h"
#include "chat/ui/TextChatSlot.h"
#include "core/async/TriggerFuture.h"
#include "platform/DateTimeFormatter.h"
#include "platform/DeviceProfile.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/FakeStageText.h"
#include "ui/IStageTextFactory.h"

namespace qx {
namespace {

constexpr char ME[] = "42";  // the player
constexpr const char* BOB = "7";  // the opponent

class ChatBubblesTest : public test::ChatListFixture {
protected:
    // A bubble on the stage.
    template <class T = TextChatSlot>
    std::shared_ptr<T> bubble(bool isUser, const VonoMessagePtr& message) {
        // isUser picks the side and the wording, separately from the message's sender, so callers
        // must keep the two in step. "Bob" is the name that the context lines show.
        auto slot = std::make_shared<T>(isUser, message, "", "Bob", false, "", ME, BOB);
        stage->addChild(slot);
        return slot;
    }
    // Expected times come from an en-US formatter instead of fixed texts, so the tables below
    // check which form is chosen and not the formatter's spelling.
    static std::string shortTime(double t) { return DateTimeFormatter("en-US").formatShortTime(t); }
};

// NOW is Tuesday 14 November 2023, 22:13:20 UTC.
TEST_F(ChatBubblesTest, TimeLabelsAndDateHeadersByTheServerClock) {
    struct Case {
        const char* what;
        double ago;
        std::string label;
        std::string header;
    };
    // The minute label counts whole minutes: 3650 s is 60.8 minutes and shows "60 min", while 3700
    // s already shows the clock time. Headers go from day words to a weekday, then to month and
    // day, and the year is added only for another year: 400 days back is 10 October 2022.
    const Case cases[] = {
        {"30 s", 30, "Now", "TODAY " + shortTime(NOW - 30)},
        {"3650 s", 3650, "60 min", "TODAY " + shortTime(NOW - 3650)},
        {"3700 s", 3700, shortTime(NOW - 3700), "TODAY " + shortTime(NOW - 3700)},
        {"yesterday", 86400, shortTime(NOW), "YESTERDAY " + shortTime(NOW)},
        {"3 days", 3 * 86400, shortTime(NOW), "SAT " + shortTime(NOW)},
        {"8 days", 8 * 86400, shortTime(NOW), "NOV 6, " + shortTime(NOW)},
        {"last year", 400 * 86400, shortTime(NOW), "OCT 10, 2022 " + shortTime(NOW)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double t = NOW - c.ago;
        // Labels are compared up to an age of 3700 s; the older rows serve the header check.
        if (c.ago <= 3700) { EXPECT_EQ(ChatElement::getDisplayedTimeFromTimestamp(t), c.label); }
        if (!c.header.empty()) { EXPECT_EQ(ChatElement::getDisplayedDateFromTimestamp(t), c.header); }
    }
    // The edge between weekday and date. Six days and an hour back is Wednesday 8 November and
    // still gets its name. Seven days back is a Tuesday like today, where a name would be
    // ambiguous, so the date is shown.
    EXPECT_EQ(ChatElement::getDisplayedDateFromTimestamp(NOW - 6 * 86400 - 3600).substr(0, 4), "WED ");
    EXPECT_EQ(ChatElement::getDisplayedDateFromTimestamp(NOW - 7 * 86400).substr(0, 6), "NOV 7,");
}

// The clock is the device region's, whatever playlist region the player browses.
TEST_F(ChatBubblesTest, TimesFollowTheDevicesClock) {
    const struct {
        const char* deviceLocale;
        bool twelveHours;
    } cases[] = {{"en-US", true}, {"fr-FR", false}, {"it-IT", false}, {"id-ID", false},
                 {"ru-RU", false}, {"de-DE", false}, {"zh-CN", false}, {"ko-KR", true}, {"zh-TW", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceLocale);
        // Starts from the named Android device and replaces only the locale, so the cases differ
        // in nothing else.
        DeviceProfile device = DeviceProfile::named("android");
        device.locale = c.deviceLocale;
        DeviceProfileScope scope(device);
        // The reset has to come after the new device is in force; otherwise formatters made for
        // the previous locale would stay in use.
        ChatElement::resetFormatters();
        // This moment is 21:11 by the clock of NOW, an evening hour: a twelve-hour clock must mark
        // it, and a 24-hour clock must show 21.
        const std::string header = ChatElement::getDisplayedDateFromTimestamp(NOW - 3700);
        // One marker for each twelve-hour locale in the table: English, Korean and Taiwanese
        // Chinese.
        const bool marked = header.find("PM") != std::string::npos || header.find("오후") != std::string::npos ||
                            header.find("下午") != std::string::npos;
        EXPECT_EQ(marked, c.twelveHours) << header;
        // Every letter of the time is the clock's: Taiwan's day period is no "B".
        EXPECT_EQ(header.find('B'), std::string::npos) << header;
        if (!c.twelveHours) {
            // Makes sure that a missing marker means a 24-hour time and not a header without a
            // time.
            EXPECT_NE(header.find("21"), std::string::npos) << header;
        }
    }
    // Drops the formatters of the last locale, zh-TW, so that later tests do not inherit them.
    ChatElement::resetFormatters();
}

TEST_F(ChatBubblesTest, APendingTextGoesFromSendingToFailedAndBackOnARetry) {
    // The test settles this future by hand, so the bubble stays in its sending state for as long
    // as the checks need it.
    auto first = std::make_shared<TriggerFuture>();
    auto item = PendingConfirmationMessage::createForSending("hello", first);
    auto slot = bubble(true, item);
    ASSERT_TRUE(slot->timeTextfield());
    EXPECT_EQ(slot->timeTextfield()->text(), "Sending...");
    EXPECT_TRUE(slot->isSending());
    // The failure alone must update the bubble: the slot is not rebuilt or refreshed by the test.
    first->fail(Value("NETWORK"));
    EXPECT_TRUE(slot->isFailed());
    EXPECT_FALSE(slot->isSending());
    EXPECT_EQ(slot->timeTextfield()->text(), "Not sent. Tap to try again");
    EXPECT_EQ(slot->timeTextfield()->textColor(), ChatElement::FAILED_COLOUR);
    // The label stays right-aligned with the bubble.
    const double bubbleRight = slot->chatBubble()->x() + slot->bubbleRect().right();
    // The failure text is longer than "Sending...", so the label has to be placed anew when its
    // text changes. The drawn text width is measured, not the field's width.
    EXPECT_NEAR(slot->timeTextfield()->x() + slot->timeTextfield()->textWidth(), bubbleRight, 1e-9);
    auto second = std::make_shared<TriggerFuture>();
    // A retry gives the same item a new future, and the existing slot returns from failed to
    // sending, text and colour included.
    item->retry(second);
    EXPECT_FALSE(slot->isFailed());
    EXPECT_EQ(slot->timeTextfield()->text(), "Sending...");
    EXPECT_EQ(slot->timeTextfield()->textColor(), ChatElement::LABEL_COLOUR);
    first->complete(Value());  // already settled: the old attempt says nothing more
    second->complete(Value());
    // Success replaces the status text with the ordinary time label.
    EXPECT_EQ(slot->timeTextfield()->text(), "Now");
}

TEST_F(ChatBubblesTest, TextIsPlainWithLinksUnderlinedAndSmileyTagsReplaced) {
    struct Case {
        std::string sent;
        std::string shown;
        std::vector<std::string> links;
    };
    const Case cases[] = {
        {"<b>x</b>", "<b>x</b>", {}},
        {"love <smiley name=\"_heart and more\"/>!", "love <3!", {}},
        {"see http://a.com/x. or (HTTPS://b.org/y) now", "see http://a.com/x. or (HTTPS://b.org/y) now",
         {"http://a.com/x", "HTTPS://b.org/y"}},
        {"ftp://no.link and www.nope.com", "ftp://no.link and www.nope.com", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        auto slot = bubble(false, text(BOB, NOW - 10, c.sent));
        ASSERT_TRUE(slot->messageTextfield());
        EXPECT_EQ(slot->messageTextfield()->text(), c.shown);
        EXPECT_EQ(slot->clickableUrls(), c.links);
        EXPECT_LE(slot->messageTextfield()->width(), TextChatSlot::MAX_TEXT_WIDTH);
        // Even a one-word text gets the minimum height, which keeps small bubbles from collapsing.
        EXPECT_GE(slot->messageTextfield()->height(), TextChatSlot::MIN_TEXT_HEIGHT);
        EXPECT_EQ(slot->messageTextfield()->filters().size(), 1u);
    }
    auto slot = bubble(false, text(BOB, NOW - 10, "go http://a.com/x. now"));
    const auto& field = slot->messageTextfield();
    // The end offset is exclusive: "go " takes 0 to 3, and the 14 characters of the address take 3
    // to 17, which leaves the full stop at 17.
    EXPECT_EQ(field->getTextFormat(3, 17).underline, std::optional<bool>(true));
    EXPECT_EQ(field->getTextFormat(17, 18).underline, std::optional<bool>(false)) << "the full stop is no part of it";
    EXPECT_EQ(field->getTextFormat(0, 3).underline, std::optional<bool>(false));
    // The bubble: the field widened by 30 (at most 450) and heightened by 25, on the opponent's side.
    EXPECT_DOUBLE_EQ(slot->bubbleRect().width, std::min(field->width() + 30, ChatSlot::MAX_BUBBLE_WIDTH));
    EXPECT_DOUBLE_EQ(slot->bubbleRect().height, field->height() + 25);
    EXPECT_EQ(slot->picture()->x(), -300);
    // On the opponent's side the picture comes first and the bubble starts 10 to the right of it:
    // with a picture size of 66, at -224.
    EXPECT_EQ(slot->chatBubble()->x(), -300 + ChatSlot::PICTURE_SIZE + 10);
}

TEST_F(ChatBubblesTest, LinksAreFoundInOnePassAndBoundedInLength) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> links;
    };
    // Far beyond any permitted link; a search that rescans from every character would become very
    // slow on it.
    const std::string host(40000, 'a');
    const std::string longest = "http://" + std::string(TextChatSlot::MAX_LINK_LENGTH - 11, 'b') + ".com";
    const Case cases[] = {
        {"two links, punctuation at their ends dropped", "see http://a.com/x. or (HTTPS://b.org/y) now",
         {"http://a.com/x", "HTTPS://b.org/y"}},
        {"a host without a path", "at hTTp://example.com, then", {"hTTp://example.com"}},
        {"a leading \"-.\"", "go https://-.b.c/d", {"https://-.b.c/d"}},
        {"a double dot ends the host", "http://a..b/c", {"http://a"}},
        {"a hyphen ends the host", "http://my-site.org/x", {"http://my"}},
        {"a path runs to the next blank", "http://a.b/c?d=1#e\tnext", {"http://a.b/c?d=1#e"}},
        {"no host", "http:// and https://-. and http://", {}},
        {"a colon belongs to the host", "http://a.bhttp://c.d", {"http://a.bhttp://c.d"}},
        {"other schemes", "ftp://no.link and www.nope.com", {}},
        {"the longest link", longest + " end", {longest}},
        {"an address of 40,000 characters", "look http://" + host + ".com/x and http://ok.org", {"http://ok.org"}},
        {"a path of 40,000 characters", "http://a.com/" + host, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // findLinks is called on the plain text without a bubble, so only the matching is tested
        // here.
        EXPECT_EQ(TextChatSlot::findLinks(c.text), c.links);
    }
    // The bubble of such a text is built and underlines only the short link.
    const std::string sent = "http://" + host + " http://ok.org";
    auto slot = bubble(false, text(BOB, NOW - 10, sent));
    ASSERT_TRUE(slot->messageTextfield());
    EXPECT_EQ(slot->clickableUrls(), std::vector<std::string>{"http://ok.org"});
    const int at = static_cast<int>(sent.size() - 13);
    EXPECT_EQ(slot->messageTextfield()->getTextFormat(at, at + 13).underline, std::optional<bool>(true));
    // The start of the overlong address must stay plain, as no link was found there.
    EXPECT_EQ(slot->messageTextfield()->getTextFormat(0, 7).underline, std::optional<bool>(false));
}

TEST_F(ChatBubblesTest, AWideTextWrapsWithinTheWidestText) {
    std::string words;
    // Two hundred characters, far more than one line holds.
    for (int i = 0; i < 40; ++i) words += "word ";
    auto slot = bubble(true, text(ME, NOW - 10, words));
    EXPECT_EQ(slot->messageTextfield()->width(), TextChatSlot::MAX_TEXT_WIDTH);
    EXPECT_GT(slot->messageTextfield()->numLines(), 1);
    // The bubble would be the field's width plus 30, but it is capped at 450.
    EXPECT_EQ(slot->bubbleRect().width, ChatSlot::MAX_BUBBLE_WIDTH);
    // The player's side: picture at 320 - 20 - 66, the bubble left of it.
    EXPECT_EQ(slot->picture()->x(), 234);
    // The bubble's full width and a gap of 10 are taken off the picture's left edge: -226. A wider
    // bubble therefore grows to the left, and its right edge stays put.
    EXPECT_DOUBLE_EQ(slot->chatBubble()->x(), 234 - 450 - 10);
}

TEST_F(ChatBubblesTest, TheQuizContextNamesTheResultFromEachSide) {
    struct Case {
        bool isUser;
        const char* state;
        int sender, opponent;
        const char* text;
        const char* userScore;
        const char* otherScore;
    };
    // The scores are stored from the sender's view, so a message from Bob swaps them: his 7 to 3
    // reads "Bob beat you" with 3 for the player and 7 for the other side. In the secondPlayerTurn
    // state there is no score clip, which the null texts stand for.
    const Case cases[] = {
        {true, "completed", 5, 5, "You tied with Bob on Pop", "5", "5"},
        {true, "completed", 7, 3, "You beat Bob on Pop", "7", "3"},
        {false, "completed", 7, 3, "Bob beat you on Pop", "3", "7"},
        {true, "secondPlayerTurn", 0, 0, "You challenged Bob on Pop", nullptr, nullptr},
        {false, "secondPlayerTurn", 0, 0, "Bob challenged you on Pop", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto slot = bubble(c.isUser, text(c.isUser ? ME : BOB, NOW - 10, "gg", quizContext(c.state, c.sender, c.opponent)));
        ASSERT_TRUE(slot->isQuiz());
        ASSERT_TRUE(slot->contextTextfield());
        EXPECT_EQ(slot->contextTextfield()->text(), c.text);
        std::shared_ptr<MovieClip> clip;
        for (const auto& child : slot->contextContainer()->children())
            if (auto m = std::dynamic_pointer_cast<MovieClip>(child); m && m->linkageName() == ChatSlot::SCORE_LINKAGE) clip = m;
        // Presence is compared both ways: a clip that should be absent fails the case just as a
        // missing one does.
        ASSERT_EQ(clip != nullptr, c.userScore != nullptr);
        if (clip) {
            EXPECT_EQ(clip->getDescendantAs<TextField>("userScore")->text(), c.userScore);
            EXPECT_EQ(clip->getDescendantAs<TextField>("opponentScore")->text(), c.otherScore);
        }
        // The bubble moves down by the context line.
        EXPECT_GT(slot->messageContainer()->y(), slot->contextTextfield()->y() + slot->contextTextfield()->textHeight());
        EXPECT_GT(slot->timeTextfield()->y(), slot->messageContainer()->y());
    }
}

TEST_F(ChatBubblesTest, TheStatsButtonOfAContextLineOpensTheStats) {
    // A slot from the list is needed here, because the click has to reach the chat controller and
    // the list's listener.
    show(items({text(BOB, NOW - 10, "gg", quizContext("completed", 1, 2))}));
    auto slot = element<ChatSlot>(0);
    ASSERT_TRUE(slot && slot->contextContainer());
    std::shared_ptr<MovieClip> stats;
    for (const auto& child : slot->contextContainer()->children())
        if (auto m = std::dynamic_pointer_cast<MovieClip>(child); m && m->linkageName() == ChatSlot::STATS_BUTTON_LINKAGE) stats = m;
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->x(), 561);
    stats->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // The stats are opened for the opponent, whose id is 7.
    EXPECT_EQ(chatController.calls.back(), "ChatController.showStats:7");
    // One click must have one effect, so the bubble's own tap handling may not see it as well.
    EXPECT_TRUE(listener.calls.empty()) << "not a tap on the bubble";
}

// On the player's side the stats button stands over the player's picture: a clear gap between
// them, a one-line context line as a two-line one.
TEST_F(ChatBubblesTest, TheStatsButtonStandsClearOfThePictureUnderIt) {
    // The first name keeps the context line on one row, the second makes it wrap, so the gap is
    // checked at both heights.
    for (const char* playlist : {"Rock", "Rock Classics of the seventies and the eighties, the best of them"}) {
        SCOPED_TRACE(playlist);
        const Value context = Value::object({{"quiz", Value::object({{"state", "secondPlayerTurn"},
                                                                      {"genreName", playlist},
                                                                      {"senderScore", 0},
                                                                      {"opponentScore", 0}})}});
        auto slot = bubble(true, text(ME, NOW - 10, "gg", context));
        ASSERT_TRUE(slot->contextContainer() && slot->picture());
        DisplayObjectPtr stats;
        for (const auto& child : slot->contextContainer()->children())
            if (auto m = std::dynamic_pointer_cast<MovieClip>(child); m && m->linkageName() == ChatSlot::STATS_BUTTON_LINKAGE) stats = m;
        ASSERT_TRUE(stats);
        // The button sits inside the context container and the picture outside it; both are
        // measured in the slot's coordinates so that their edges can be compared.
        const Rectangle button = stats->getBounds(slot.get());
        const Rectangle picture = slot->picture()->getBounds(slot.get());
        // The vertical gap only means something when the two overlap horizontally, so that is
        // required first.
        ASSERT_TRUE(button.right() > picture.left() && button.left() < picture.right()) << "one above the other";
        // y grows downwards: the gap runs from the button's bottom to the picture's top, and it
        // has to be at least 4.
        EXPECT_GE(picture.top() - button.bottom(), 4) << "button " << button.bottom() << ", picture " << picture.top();
    }
}

TEST_F(ChatBubblesTest, AContextLineLongerThanItsRowWrapsBeforeTheStatsButton) {
    // Narrow words fill a wrapped line up to its field's end.
    std::string narrowWords;
    // The name is 160 characters of "I ", so each wrapped row can fill up closely and come as near
    // to the stats button as the field allows.
    for (int i = 0; i < 80; ++i) narrowWords += "I ";
    const Value context = Value::object({{"quiz", Value::object({{"state", "secondPlayerTurn"},
                                                                  {"genreName", narrowWords},
                                                                  {"senderScore", 0},
                                                                  {"opponentScore", 0}})}});
    show(items({text(ME, NOW - 10, "gg", context)}));
    auto slot = element<ChatSlot>(0);
    ASSERT_TRUE(slot && slot->contextTextfield());
    EXPECT_GT(slot->contextTextfield()->numLines(), 1);
    // The check covers the whole stage, and every fault is reported as a failure of its own.
    for (const std::string& fault : test::textLayoutFaults(*stage)) ADD_FAILURE() << fault;
}

// On iOS an emoji text is drawn by the native input into a bitmap.
class EmojiBubbleTest : public ChatBubblesTest {
protected:
    // The factory receives a pointer to this fixture's member. The destructor body removes it
    // before the member itself is destroyed, so no dangling pointer is left for the next test.
    EmojiBubbleTest() { IStageTextFactory::install(&inputs); }
    ~EmojiBubbleTest() override { IStageTextFactory::install(nullptr); }
    test::FakeStageTextFactory inputs;
};

TEST_F(EmojiBubbleTest, TheBitmapIsDrawnOnEachActivationAndDroppedOnDeactivation) {
    auto slot = bubble(true, text(ME, NOW - 10, "party \xF0\x9F\x8E\x89"));
    ASSERT_TRUE(slot->bitmapTextfield());
    EXPECT_FALSE(slot->messageTextfield());
    ASSERT_TRUE(slot->bitmapText());
    EXPECT_TRUE(slot->isDrawnFromBitmap());
    // The fake input draws its 7 characters on one line: the picture is cropped to them.
    const int size = inputs.made[0]->size;
    ASSERT_GT(size, 0);
    // The text is six characters plus one emoji, which is four bytes but counts as one character.
    // The fake draws each character size / 2 wide: at size 30 that is 105 x 30.
    EXPECT_EQ(slot->bitmapText()->bitmapData()->width(), 7 * (size / 2));
    EXPECT_EQ(slot->bitmapText()->bitmapData()->height(), size);
    // A bitmap bubble adds 35 to the height, against 25 for a plain text field.
    EXPECT_DOUBLE_EQ(slot->bubbleRect().height, size + 35);
    EXPECT_GE(slot->bubbleRect().width, 7 * (size / 2));
    ASSERT_EQ(inputs.made.size(), 1u);
    // The native input receives the text with a line break added at its end.
    EXPECT_EQ(inputs.made[0]->text(), "party \xF0\x9F\x8E\x89\n");
    EXPECT_FALSE(slot->bitmapTextfield()->stageText()) << "cleared after the drawing";
    slot->setActive(true);
    // Activating a slot that already has its bitmap must not create another native input.
    EXPECT_EQ(inputs.made.size(), 1u) << "a bitmap is shown already";
    slot->setActive(false);
    // Deactivation gives up the bitmap, so a slot has to be activated again before its text can be
    // seen.
    EXPECT_FALSE(slot->bitmapText());
    slot->setActive(true);
    EXPECT_TRUE(slot->bitmapText());
    // The earlier input is not reused: the second drawing makes a new one.
    EXPECT_EQ(inputs.made.size(), 2u);
}

TEST_F(EmojiBubbleTest, WithoutEmojiOrOffIOSTheTextIsPlain) {
    EXPECT_TRUE(bubble(true, text(ME, NOW - 10, "no emoji"))->messageTextfield());
    // The Android scope starts after the first bubble, so each half varies one condition: first no
    // emoji on the fixture's device, then an emoji on Android.
    DeviceProfileScope android("android");
    EXPECT_TRUE(bubble(true, text(ME, NOW - 10, "party \xF0\x9F\x8E\x89"))->messageTextfield());
    // Neither bubble may even ask for a native input.
    EXPECT_TRUE(inputs.made.empty());
}

}  // namespace
}  // namespace qx
