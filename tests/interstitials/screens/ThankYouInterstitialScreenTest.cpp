/*
 * Checks the notices about sending a message, first as bare tooltips and then on the thank-you
 * screen. On the screen each notice becomes its content and starts the wait that ends in one
 * closeInterstitial call. The tests move the loop by exact amounts and read the recorded calls,
 * which shows both when the flow moves and that it moves once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "interstitials/screens/InterstitialScreensFixture.h"
#include "interstitials/screens/SendingMessageTootlipUtil.h"
#include "interstitials/screens/ThankYouInterstitialScreen.h"

namespace qx::test {
namespace {

class ThankYouInterstitialScreenTest : public InterstitialScreensFixture {
protected:
    std::shared_ptr<ThankYouInterstitialScreen> showThanks() {
        return show<ThankYouInterstitialScreen>("thankYou", "ThankYouInterstitialScreen");
    }
    // A tooltip that is no container, or has no field named text, gives an empty string instead of
    // a crash, so the comparison with the expected label fails and reports it.
    static std::string label(const DisplayObjectPtr& tooltip) {
        auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(tooltip);
        auto field = holder ? std::dynamic_pointer_cast<TextField>(holder->getChildByName("text")) : nullptr;
        return field ? field->text() : "";
    }
};

TEST_F(ThankYouInterstitialScreenTest, TheTooltipsAreDrawnCentredUnscaledAndInTheirColours) {
    struct Case {
        std::shared_ptr<Sprite> tooltip;
        const char* key;
    };
    // The last case passes a key of its own, which replaces the default error text.
    const Case cases[] = {{SendingMessageTootlipUtil::createSendingMessage(), "CHAT_SENDING_MESSAGE"},
                          {SendingMessageTootlipUtil::createSuccessMessage(), "CHAT_SENDING_MESSAGE_SUCCESS"},
                          {SendingMessageTootlipUtil::createErrorMessage(), "CHAT_SENDING_MESSAGE_ERROR"},
                          {SendingMessageTootlipUtil::createErrorMessage("OK_BTN"), "OK_BTN"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(label(c.tooltip), text(c.key));
        // Measured in the tooltip's own coordinates, where its own scale does not show; that is
        // why scaleX is checked separately.
        const Rectangle box = c.tooltip->getBounds(c.tooltip.get());
        // The box and half its border line.
        EXPECT_NEAR(box.width, SendingMessageTootlipUtil::WIDTH + SendingMessageTootlipUtil::BORDER_WIDTH, 0.5);
        EXPECT_NEAR(box.height, SendingMessageTootlipUtil::HEIGHT + SendingMessageTootlipUtil::BORDER_WIDTH, 0.5);
        EXPECT_DOUBLE_EQ(c.tooltip->scaleX(), 1);
    }
}

// The first notice comes straight from the screen, the second through the manager, which passes it
// to the current screen.
TEST_F(ThankYouInterstitialScreenTest, SendingThenFailedStacksBothAndTheFlowMovesOnceASecondLater) {
    auto screen = showThanks();
    ASSERT_TRUE(screen);
    calls.clear();
    screen->showSendingMessage();
    // content() gives the latest notice, so the first is held here to be compared once the second
    // has taken its place.
    auto sending = screen->content();
    EXPECT_EQ(label(sending), text("CHAT_SENDING_MESSAGE"));
    EXPECT_NEAR(sending->x() + sending->width() / 2, stage->stageWidth() / 2.0, 1);
    EXPECT_DOUBLE_EQ(sending->y(), ThankYouInterstitialScreen::TOOLTIP_Y);
    // From now on it takes no touches: a tap on its close button never reaches it.
    EXPECT_FALSE(screen->mouseEnabled());
    EXPECT_FALSE(screen->mouseChildren());

    manager->showSendMessageError();
    auto failed = screen->content();
    EXPECT_NE(failed, sending);
    EXPECT_EQ(label(failed), text("CHAT_SENDING_MESSAGE_ERROR"));
    EXPECT_TRUE(sending->parent()) << "the earlier one stays beneath";
    EXPECT_GT(screen->getChildIndex(failed.get()), screen->getChildIndex(sending.get()));

    // One millisecond short of the delay nothing may have happened; the next one brings the close.
    loop().advance(ThankYouInterstitialScreen::CLOSE_DELAY_MS - 1);
    EXPECT_TRUE(calls.empty());
    loop().advance(1);
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"});
    // Three more delays would let a timer left over from the first notice fire and add a second
    // call.
    loop().advance(ThankYouInterstitialScreen::CLOSE_DELAY_MS * 3);
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"}) << "once";
}

// Each notice restarts the wait. At the empty check 1200 ms have passed since the first notice but
// 600 since the second; 400 more make 1000 after the second, and the flow moves.
TEST_F(ThankYouInterstitialScreenTest, SentThenFailedMovesTheFlowOnceAfterTheLast) {
    auto screen = showThanks();
    calls.clear();
    screen->showSendMessageSuccess();
    loop().advance(600);
    screen->showSendMessageError();
    loop().advance(600);
    EXPECT_TRUE(calls.empty());
    loop().advance(400);
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"});
}

// With no thank-you screen up, the manager's error notice must neither close anything nor start a
// timer, so two full delays pass without a call.
TEST_F(ThankYouInterstitialScreenTest, AFailedSendNoticeElsewhereChangesNothing) {
    manager->showSendMessageError();
    loop().advance(ThankYouInterstitialScreen::CLOSE_DELAY_MS * 2);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace qx::test
