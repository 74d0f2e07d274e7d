/*
 * Checks what each way of leaving the block and report popups sets off. A popup is put up through
 * the screen manager, left by a button, the overlay or the back key, and after the closing frames
 * the tests look at the scripted transport for a block request or at a counter raised by the
 * popup's callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/display/KeyboardEvent.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "platform/display/TextField.h"
#include "profile/BlockReportFixture.h"
#include "profile/screens/BlockUserPopup.h"
#include "profile/screens/ReportUserSentPopup.h"
#include "profile/screens/UserBlockedPopup.h"

namespace qx::test {
namespace {

// How a popup is left.
enum class BlockPopupsClose { Yes, Done, Overlay, BackKey };

class BlockPopupsTest : public BlockReportFixture {
protected:
    BlockPopupsTest() { NativeApplicationBackButtonUtil::initBackButtonForAndroid(true); }
    // The back button handling is static and outlives the fixture, so it is switched off again for
    // the tests that follow.
    ~BlockPopupsTest() override { NativeApplicationBackButtonUtil::initBackButtonForAndroid(false); }
    template <class T>
    std::shared_ptr<T> up(std::shared_ptr<T> popup) {
        screens->setCurrentPopUp(popup);
        frames(60);
        return popup;
    }
    // The popups name their buttons differently, so the caller can say which child stands for
    // "yes" and which for "done". The final frames let the popup finish closing before a test
    // looks at the outcome.
    void close(BasePopup& popup, const MovieClipPtr& clip, BlockPopupsClose how, const char* yes = "yesButton",
               const char* done = "doneButton") {
        switch (how) {
            case BlockPopupsClose::Yes: tap(clip->getChildByName(yes)); break;
            case BlockPopupsClose::Done: tap(clip->getChildByName(done)); break;
            case BlockPopupsClose::Overlay: tap(screens->getOverlay()); break;
            case BlockPopupsClose::BackKey: NativeApplicationBackButtonUtil::onKeyDown(std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, 16777238)); break;
        }
        frames(60);
        (void)popup;
    }
    // Whether the game with "7" was deleted with the block flag.
    bool blocked() const { return requestsTo("api/v3/pvp/quiz/delete") > 0; }
};

TEST_F(BlockPopupsTest, TheBlockConfirmationBlocksOnlyThroughItsBlockButton) {
    struct Case {
        BlockPopupsClose how;
        bool blocks;
    };
    // The blocking case has to come last: blocked() looks at the requests of the whole test, so
    // once one was sent it stays true for later rounds.
    for (const Case& c : {Case{BlockPopupsClose::Overlay, false}, Case{BlockPopupsClose::BackKey, false},
                          Case{BlockPopupsClose::Done, false}, Case{BlockPopupsClose::Yes, true}}) {
        auto popup = up(std::make_shared<BlockUserPopup>(rita(), "block user popup"));
        ASSERT_TRUE(popup->clip());
        EXPECT_FALSE(popup->clip()->getChildByName("doneButton")->visible());
        EXPECT_NE(popup->clip()->getDescendantAs<TextField>("text")->text().find("Rita"), std::string::npos);
        // "Done" is hidden here: the no button closes instead.
        close(*popup, popup->clip(), c.how, "yesButton", "noButton");
        EXPECT_TRUE(popup->isRemoved());
        EXPECT_EQ(blocked(), c.blocks) << static_cast<int>(c.how);
    }
}

TEST_F(BlockPopupsTest, TheReportSentPopupBlocksWithoutTheDoneCallbackOrRunsItOtherwise) {
    struct Case {
        BlockPopupsClose how;
        bool blocks;
    };
    // Blocking is last here too, for the same request count. The other three ways must run the
    // callback exactly once, while blocking must leave it alone.
    for (const Case& c : {Case{BlockPopupsClose::Done, false}, Case{BlockPopupsClose::Overlay, false},
                          Case{BlockPopupsClose::BackKey, false}, Case{BlockPopupsClose::Yes, true}}) {
        // A new counter for each round, captured by reference; it has to outlive the popup's
        // closing, which runs the callback.
        int done = 0;
        auto popup = up(std::make_shared<ReportUserSentPopup>(rita(), "user report sent popup", [&done] { ++done; }));
        EXPECT_FALSE(popup->clip()->getChildByName("noButton")->visible());
        close(*popup, popup->clip(), c.how);
        EXPECT_EQ(blocked(), c.blocks) << static_cast<int>(c.how);
        EXPECT_EQ(done, c.blocks ? 0 : 1) << static_cast<int>(c.how);
    }
}

TEST_F(BlockPopupsTest, TheUserBlockedPopupRunsItsCallbackOnlyFromItsButton) {
    // The popup's single button is called "button", so it is passed as the "yes" name; the overlay
    // and the back key close the popup without a click being counted.
    for (const auto& [how, runs] : {std::pair{BlockPopupsClose::Overlay, 0}, std::pair{BlockPopupsClose::BackKey, 0},
                                    std::pair{BlockPopupsClose::Yes, 1}}) {
        int clicks = 0;
        auto popup = up(std::make_shared<UserBlockedPopup>("Rita", "user blocked popup", [&clicks] { ++clicks; }));
        close(*popup, popup->clip(), how, "button");
        EXPECT_TRUE(popup->isRemoved());
        EXPECT_EQ(clicks, runs);
    }
}

}  // namespace
}  // namespace qx::test
