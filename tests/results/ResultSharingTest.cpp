/*
 * Checks the texts and the picture that a result screen shares, and how its chat and share buttons
 * appear, react and sit on phone and tablet. The first three tests call static text builders of
 * ResultScreen and need no screen. The others go through show(), which builds a round, its
 * presenter and the screen and lets time pass; they then send clicks and read the outcome from
 * recorded sounds, chat calls and share calls. A test that shows several screens cleans up,
 * removes and resets one before the next show(), because the destructor handles just the last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/native/DeviceUtil.h"
#include "platform/DeviceProfile.h"
#include "platform/display/MouseEvent.h"
#include "results/FastResultAnimator.h"
#include "results/GameHeader.h"
#include "results/ResultScreen.h"
#include "server/UserStatusService.h"
#include "support/ClassNameStandIns.h"
#include "support/FakeChatController.h"
#include "support/FakeMessageBubble.h"
#include "support/FakeNativeServices.h"
#include "ui/ISoundManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ResultFixture.h"

namespace qx::test {
namespace {

using ResultSharingTest = ResultFixture;

TEST_F(ResultSharingTest, TheWinnerIsThePlayerOnlyWithTheHigherScoreAndATieUsesTheLostShortText) {
    struct Case {
        int player, opponent;
        const char* description;
        const char* shortText;
    };
    // The description keeps the player's score first in every row, while the short text puts the
    // winner's first: 700 against 800 gives "700 – 800" but "800 to 700". At 800 against 800 the
    // player isn't strictly ahead, so the opponent is named as winner in both texts.
    const Case cases[] = {
        {900, 800, "Me wins!\nMe 900 – 800 Opp", "I beat Opp 900 to 800!"},
        {800, 800, "Opp wins!\nMe 800 – 800 Opp", "Opp beat me 800 to 800. Rematch!"},
        {700, 800, "Opp wins!\nMe 700 – 800 Opp", "Opp beat me 800 to 700. Rematch!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        // The empty optional must come out as a JSON null in the second tag, so the list keeps two
        // entries.
        const ScreenshotData data = ResultScreen::quizResultShare("Me", "Opp", c.player, c.opponent, "fb-me", std::nullopt);
        EXPECT_EQ(data.description, c.description);
        EXPECT_EQ(data.twitterDefaultText, c.shortText);
        EXPECT_EQ(data.tags, R"([{"tag_uid":"fb-me"},{"tag_uid":null}])");
    }
}

TEST_F(ResultSharingTest, APlaceholderTwiceKeepsItsSecondOccurrenceExceptThePlayersNameInTheWeekText) {
    // The input ends in a backslash and the letter n, two characters, and the expected text in a
    // real line break, so filling also has to convert that escape.
    EXPECT_EQ(ResultScreen::fillResultDescription("{oppName} {oppName} {playerName} {playerName}\\n", "Me", "Opp", 1, 2),
              "Opp {oppName} Me {playerName}\n");
    EXPECT_EQ(ResultScreen::fillFinalWeekText("{playerName} {playerName} {oppName} {oppName} {playerScore}\\n", "Me",
                                              "Opp", 30, 20),
              "Me Me Opp {oppName} 30\n");
}

TEST_F(ResultSharingTest, TheWeekTextFollowsTheLastWeeklyScores) {
    // The winner's name and score lead, so 10 against 20 is turned round to "20 – 10". Unlike the
    // quiz text, a tie has wording of its own.
    EXPECT_EQ(ResultScreen::finalWeekShareText("Me", "Opp", 30, 20), "Me wins the week against Opp: 30 – 20!");
    EXPECT_EQ(ResultScreen::finalWeekShareText("Me", "Opp", 20, 20), "Me and Opp tie the week: 20 – 20");
    EXPECT_EQ(ResultScreen::finalWeekShareText("Me", "Opp", 10, 20), "Opp wins the week against Me: 20 – 10");
}

// The header's chat bubble and share button on a result screen, with the share sheet and the chat
// recorded.
class ResultShareButtonTest : public ResultFixture {
protected:
    ResultShareButtonTest() {
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
        UserStatusService::setHomeTipComplete();
        // The argument list may be empty, and front() on an empty vector is undefined, hence the
        // fallback to an empty Value.
        standIns.addWithArguments<FakeMessageBubble>(IInGameMessageBubble::SINGLE, "chat", [](const std::vector<Value>& args) -> ObjectPtr {
            return std::make_shared<FakeMessageBubble>(args.empty() ? Value() : args.front());
        });
    }
    // Runs before the members are destroyed, so the screen is cleaned up while the fakes it uses
    // still exist. The screen is null if a test has reset it, and the web flag is static state
    // that would otherwise leak into later tests.
    ~ResultShareButtonTest() override {
        if (screen && !screen->isCleanedUp()) screen->cleanUp();
        if (screen && screen->parent()) screen->parent()->removeChild(screen);
        NativeApplicationBackButtonUtil::unregisterBackCallback();
        DeviceUtil::setWeb(false);
    }

    // A round, finished by the opponent or waiting for them, practice or not; shown for a while.
    void show(bool opponentPlayed, bool practice = false, const std::string& message = {}) {
        const std::string opponent = practice ? BOT : OPPONENT;
        auto quiz = round(std::vector<Answers>(5), opponentPlayed, false, 120, 40, opponent, message);
        auto p = presenter(quiz, challenge(quiz, 0, opponent));
        // Set on the model before the screen is constructed, so the screen is built as a practice
        // one.
        if (practice) p->pvpModel()->setIsPractice(true);
        screen = std::make_shared<ResultScreen>(p, Value(), false, false);
        stage->addChild(screen);
        seconds(8);
    }
    // Finds the bubble just while it is a child of the header; the tablet test looks it up in its
    // layer instead.
    DisplayObjectPtr chatBubble() const {
        const auto& header = screen->gameResultHeader();
        return header ? header->child("chatBubble") : nullptr;
    }
    // Dispatches straight to the target without a hit test, so even a hidden or covered button
    // gets the event. A failed assertion here leaves this helper but doesn't stop the calling
    // test.
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true, target->localToGlobal({5, 5}), Point{5, 5}));
    }
    // Counts from the start of the recording, so a result of 1 after a tap also shows that
    // building the screen played no click.
    int clicks() const {
        return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), ISoundManager::SOUND_BUTTON_CLICK));
    }

    FakeNativeServices services;
    NativeServiceRegistryPtr registry = services.registry();
    ClassNameStandIns standIns;
    std::vector<std::string> chatCalls;
    // Writes through this pointer, so chatCalls is declared first and outlives it.
    FakeChatController chat{&chatCalls};
    std::shared_ptr<ResultScreen> screen;
};

TEST_F(ResultShareButtonTest, TheButtonsComeInOutsidePracticeAndTheFirstTimeExperienceOnly) {
    struct Case {
        const char* name;
        bool opponentPlayed, practice, ftueRunning;
        bool shown;
    };
    const Case cases[] = {
        {"finished round", true, false, false, true},
        {"waiting round", false, false, false, true},
        {"practice", true, true, false, false},
        {"first-time experience", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows without the flag store an empty object, which clears what an earlier row set.
        user->setFlags(c.ftueRunning ? Value::object({{UserStatusService::FLAG_IS_QUAVIX2_NEW_USER, true}}) : Value::object());
        show(c.opponentPlayed, c.practice);
        // In practice the bubble may be missing altogether; in the first-time experience it must
        // exist but stay at alpha 0. The share button is expected to be null in both cases.
        ASSERT_TRUE(chatBubble() || c.practice);
        if (auto bubble = chatBubble()) {
            EXPECT_EQ(bubble->alpha(), c.shown ? 1.0 : 0.0);
        }
        EXPECT_EQ(screen->shareButton() != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(screen->shareButton()->alpha(), 1.0);
            EXPECT_EQ(screen->shareButton()->scaleX(), 1.0);
        }
        screen->cleanUp();
        stage->removeChild(screen);
        screen.reset();
    }
}

TEST_F(ResultShareButtonTest, ATapOnTheChatBubbleOpensTheChat) {
    show(true);
    tap(chatBubble());
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(chatCalls, std::vector<std::string>{"ChatController.showChat:opp,1600000000,status"});
}

TEST_F(ResultShareButtonTest, AShareTapHidesTheButtonsAndTheBubbleForThePictureThenSharesIt) {
    // The message gives the screen a message bubble, without which there would be nothing to hide.
    show(true, false, "hi there");
    ASSERT_TRUE(screen->inGameMessage());
    ASSERT_TRUE(screen->bottomClip());
    tap(screen->shareButton());
    EXPECT_EQ(clicks(), 1);
    // No time has passed since the tap, so the hiding has to happen within the click itself.
    EXPECT_FALSE(screen->bottomClip()->visible());
    EXPECT_FALSE(screen->inGameMessage()->visible());
    EXPECT_TRUE(services.shareManager->calls.empty()) << "the picture is handed over when the flash ends";
    seconds(3);
    ASSERT_EQ(services.shareManager->calls.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; the rest of the record is left open.
    EXPECT_EQ(services.shareManager->calls.front().rfind("shareScreenshot:nativeShareQuizResult:", 0), 0u)
        << services.shareManager->calls.front();
    EXPECT_TRUE(screen->bottomClip()->visible());
    EXPECT_TRUE(screen->inGameMessage()->visible());
}

TEST_F(ResultShareButtonTest, OnTheWebBuildTheShareButtonIsHiddenAndTakesNoTaps) {
    DeviceUtil::setWeb(true);
    show(true);
    ASSERT_TRUE(screen->shareButton());
    EXPECT_FALSE(screen->shareButton()->visible());
    // The click bypasses hit testing, so an empty call list shows that the button ignores the
    // event, not merely that it can't be reached.
    tap(screen->shareButton());
    seconds(3);
    EXPECT_TRUE(services.shareManager->calls.empty());
    EXPECT_EQ(chatBubble()->alpha(), 1.0) << "the chat bubble still comes in";
}

// On a tablet the buttons leave the header: into the content layer beside the outcome heading of a
// finished round, even after a turn; for a waiting round, whose header ends at its divider, onto the
// screen above the header at its place. Either way a tap reaches them.
TEST_F(ResultShareButtonTest, OnATabletTheButtonsSitBesideTheHeadingOrAtTheHeaderAndAWaitingHeaderEndsAtItsDivider) {
    struct Case {
        const char* name;
        bool opponentPlayed;
    };
    for (const Case& c : {Case{"finished round", true}, Case{"waiting round", false}}) {
        SCOPED_TRACE(c.name);
        DeviceProfileScope ipad("ipad");
        const DeviceProfile& p = DeviceProfile::current();
        useStage(p.screenWidth, p.screenHeight);
        show(c.opponentPlayed);
        const auto& content = screen->scrollContainer();
        const auto& header = screen->gameResultHeader();
        ASSERT_TRUE(header);
        // A waiting round's header stays over the content, so there they sit on the screen above it.
        const DisplayObjectContainer* layer = c.opponentPlayed ? content.get() : screen.get();
        const DisplayObjectPtr bubble = layer->getChildByName("chatBubble");
        const DisplayObjectPtr shareButton = screen->shareButton();
        ASSERT_TRUE(bubble);
        ASSERT_TRUE(shareButton);
        ASSERT_EQ(shareButton->parent(), layer);
        const double scale = header->scaleX();
        EXPECT_DOUBLE_EQ(bubble->scaleX(), 0.6 * scale);
        // Measures everything in the content layer's space and reads the bounds and scale afresh,
        // so it can run again after a turn. With a heading at x 200, 300 wide, and a header scale
        // of 1, the bubble must end at 188 and the share button start at 512.
        const auto besideTheHeading = [&] {
            const MovieClipPtr heading = screen->fastResultAnimator()->headerAnimation();
            ASSERT_TRUE(heading);
            const Rectangle h = heading->getBounds(content.get());
            const Rectangle b = bubble->getBounds(content.get());
            const Rectangle s = shareButton->getBounds(content.get());
            const double gap = 12 * header->scaleX();
            EXPECT_NEAR(b.x + b.width, h.x - gap, 0.5) << "left of the heading";
            EXPECT_NEAR(s.x, h.x + h.width + gap, 0.5) << "right of the heading";
            EXPECT_NEAR(b.y + b.height / 2, h.y + h.height / 2, 0.5);
            EXPECT_NEAR(s.y + s.height / 2, h.y + h.height / 2, 0.5);
        };
        // A tap at each button reaches it, not the header above the content layer.
        const auto takesTaps = [&](const DisplayObjectPtr& button) {
            const Rectangle b = button->getBounds(stage.get());
            const auto target = stage->pointerTargetAt({b.x + b.width / 2, b.y + b.height / 2});
            ASSERT_TRUE(target) << button->name();
            const auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button);
            // The hit may land on a child of the button, which counts as well.
            EXPECT_TRUE(target.get() == button.get() || (container && container->contains(target.get())))
                << button->name() << " is covered by " << target->name();
        };
        takesTaps(bubble);
        takesTaps(shareButton);
        if (c.opponentPlayed) {
            besideTheHeading();
            EXPECT_FALSE(header->mask());
            turnStage(p.screenHeight, p.screenWidth);
            screen->onOrientationChanged();
            besideTheHeading();
        } else {
            EXPECT_FALSE(screen->fastResultAnimator()->headerAnimation());
            // With no heading to sit beside, the place follows from the header: at x 100 and scale
            // 2 the bubble belongs at 148.
            EXPECT_NEAR(bubble->x(), header->x() + 24 * scale, 0.5) << "at the header's place";
            EXPECT_NEAR(bubble->y(), header->y() + 92 * scale, 0.5);
            // A higher child index is drawn later, so the bubble lies over the header.
            EXPECT_GT(screen->getChildIndex(bubble), screen->getChildIndex(header));
            const DisplayObjectPtr mask = header->mask();
            ASSERT_TRUE(mask);
            const DisplayObjectPtr divider = header->child("blueDivider");
            const Rectangle shown = mask->getBounds(mask.get());
            const Rectangle whole = header->getBounds(header.get());
            EXPECT_DOUBLE_EQ(shown.y, whole.y) << "from the header's top";
            // A divider at y 300 with height 4 means the mask must end at 304.
            EXPECT_DOUBLE_EQ(shown.y + shown.height, divider->y() + divider->height()) << "down to its divider";
            EXPECT_LE(shown.x, divider->x()) << "across the stretched divider";
            EXPECT_GE(shown.x + shown.width, divider->x() + divider->width());
        }
        screen->cleanUp();
        stage->removeChild(screen);
        screen.reset();
    }
}

}  // namespace
}  // namespace qx::test
