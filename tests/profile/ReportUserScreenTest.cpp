/*
 * Drives the report form through a shown screen: a reason picked from a drop-down, a comment typed
 * into a native input, and a send button that posts to REPORT. Typing goes through the fake
 * platform text behind the input, and the posted fields are read back from the recorded requests.
 * The cases cover the comment's minimum length, the drop-down's effect on a send, the lock between
 * a send and its answer, and the rebuild after a turn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/native/OrientationChangeListener.h"
#include "platform/display/TextField.h"
#include "profile/BlockReportFixture.h"
#include "profile/screens/ReportUserScreen.h"
#include "ui/INativeText.h"

namespace qx::test {
namespace {

class ReportUserScreenTest : public BlockReportFixture {
protected:
    std::shared_ptr<ReportUserScreen> open() { return show(std::make_shared<ReportUserScreen>(rita(), std::nullopt)); }
    // Looks the platform text up anew on every call, because a turn replaces the input and a kept
    // reference would point at the disposed one.
    FakeStageText& typed(const ReportUserScreen& screen) {
        auto input = screen.input();
        EXPECT_TRUE(input);
        return *std::static_pointer_cast<FakeStageText>(input->stageText());
    }
    static std::string mainText(const ReportUserScreen& screen) {
        return screen.form()->getDescendantAs<TextField>("dropDown.mainText")->text();
    }
    static DisplayObjectPtr send(const ReportUserScreen& screen) { return screen.form()->getDescendant("sendButton"); }
};

TEST_F(ReportUserScreenTest, SendIsEnabledFromTheTenthCharacterSpacesCounting) {
    auto screen = open();
    ASSERT_TRUE(screen->form());
    EXPECT_EQ(screen->inputId().rfind(ReportUserScreen::PLACEHOLDER_KEY, 0), 0u);
    EXPECT_FALSE(screen->isSendEnabled());
    FakeStageText& input = typed(*screen);
    // Five letters and four spaces make nine characters, so the single space typed next reaches
    // the limit of ten without adding a visible letter.
    input.type("a b c d e");
    EXPECT_FALSE(screen->isSendEnabled()) << "nine characters";
    input.type(" ");
    EXPECT_TRUE(screen->isSendEnabled());
    input.currentText.pop_back();
    // Editing currentText changes the fake silently; the screen recounts when the change event
    // fires.
    input.fireChange();
    EXPECT_FALSE(screen->isSendEnabled());
    tap(send(*screen));
    EXPECT_EQ(requestsTo(REPORT), 0);
}

TEST_F(ReportUserScreenTest, TheDropDownOffersTheOtherReasonsInOrderAndTheChosenOneIsSentAsText) {
    auto screen = open();
    EXPECT_EQ(mainText(*screen), en("ABUSE_IN_CHAT"));
    tap(screen->form()->getDescendant("dropDown.clickArea"));
    ASSERT_TRUE(screen->isDropDownOpen());
    tap(screen->form()->getDescendant("dropDown.button2"));  // reason 2
    EXPECT_EQ(screen->selectedReason(), 2u);
    tap(screen->form()->getDescendant("dropDown.clickArea"));
    // The list leaves out the chosen reason, here 2, and keeps the others in ascending order, so
    // the earlier choice is on offer again.
    EXPECT_EQ(screen->offeredReasons(), (std::vector<std::size_t>{0, 1, 3}));
    EXPECT_EQ(screen->form()->getDescendantAs<TextField>("dropDown.button3.textfield")->text(), en("ABUSE_OTHER"));
    tap(screen->form()->getDescendant("dropDown.button3"));
    EXPECT_FALSE(screen->isDropDownOpen());
    EXPECT_EQ(mainText(*screen), en("ABUSE_OTHER"));
    typed(*screen).type("rude words all game");
    // A tap on send while the drop-down is open only closes it.
    tap(screen->form()->getDescendant("dropDown.clickArea"));
    screen->tapSend();
    EXPECT_FALSE(screen->isDropDownOpen());
    EXPECT_EQ(requestsTo(REPORT), 0);
    tap(send(*screen));
    // The request carries a plain text for the reason, neither the index 3 nor the localized
    // label.
    EXPECT_EQ(fieldOf(REPORT, "reason"), "Other");
    EXPECT_EQ(fieldOf(REPORT, "comment"), "rude words all game");
}

TEST_F(ReportUserScreenTest, OneReportPerVisitUnlessTheServerRefusedIt) {
    auto screen = open();
    typed(*screen).type("cheating every round");
    tap(send(*screen));
    // The second tap comes before any answer, so it must not add a request.
    tap(send(*screen));
    EXPECT_EQ(requestsTo(REPORT), 1);
    EXPECT_TRUE(screen->isSent());
    // An answer with an error field counts as a refusal and unlocks the button; the empty object
    // further down counts as success and leaves it locked.
    ASSERT_TRUE(respond(REPORT, Value::object({{"error", "SERVER_ERROR"}})));
    loop().flush();
    EXPECT_FALSE(screen->isSent());
    tap(send(*screen));
    EXPECT_EQ(requestsTo(REPORT), 2) << "the send button works again after a failure";
    ASSERT_TRUE(respond(REPORT, Value::object()));
    loop().flush();
    frames(60);
    EXPECT_TRUE(screens->getCurrentPopUp()) << "the report-sent popup";
    tap(send(*screen));
    EXPECT_EQ(requestsTo(REPORT), 2);
}

TEST_F(ReportUserScreenTest, TurningKeepsTheReasonAndTheCommentWithTheDropDownClosed) {
    auto screen = open();
    typed(*screen).type("spam in chat");
    tap(screen->form()->getDescendant("dropDown.clickArea"));
    tap(screen->form()->getDescendant("dropDown.button3"));
    const std::string firstInput = screen->inputId();
    // Opened again so that the turn meets an open drop-down; otherwise the closed check below
    // would prove nothing.
    tap(screen->form()->getDescendant("dropDown.clickArea"));
    OrientationChangeListener::orientationChanged().dispatch();
    frames(5);
    EXPECT_NE(screen->inputId(), firstInput);
    EXPECT_FALSE(Game::getNativeTextById(firstInput)) << "the input of the build before is disposed";
    EXPECT_FALSE(screen->isDropDownOpen());
    EXPECT_EQ(screen->selectedReason(), 3u);
    EXPECT_EQ(mainText(*screen), en("ABUSE_OTHER"));
    EXPECT_EQ(screen->input()->text(), "spam in chat");
    // The comment carried over has twelve characters, so the rebuilt screen has to work out the
    // button's state from it without a new change event.
    EXPECT_TRUE(screen->isSendEnabled());
}

}  // namespace
}  // namespace qx::test
