/*
 * Drives the pick screen's fourth slot from the pending recommendation through its forms (free
 * trial, replay by video, card for sale) to the tap that starts a game. Tests set the fakes first,
 * show the screen, answer its recommendation request and then run frames until the slot is ready.
 * Results are read from the clip's texts, from the picks heard by the fixture, and from its log of
 * calls. Two further tests look at the art alone, checking which parts of a cover and of a list
 * row cover each other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "playlists/PickAPlaylistFixture.h"
#include "pvp/PvPModel.h"
#include "support/FakePlaylistPurchaseManager.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx::test {
namespace {

using Texts = std::vector<std::string>;
using Form = FourthSlotButton::Form;

// The fourth slot on the pick screen, driven frame by frame.
class FourthSlotButtonTest : public PickAPlaylistFixture {
protected:
    // Listening starts before any screen exists, so no pick can be missed.
    FourthSlotButtonTest() { listenToPicks(); }
    // Asks the screen again on each call, because the screen can replace its button, as it does
    // after a failed video. Gives null before a screen is shown.
    FourthSlotButtonPtr slot() const { return screen ? screen->fourthSlot() : nullptr; }
    int frame() const { return slot()->button()->currentFrame(); }
    // Shows the screen and answers its recommendation with that slot.
    void showWith(const std::string& slotType, bool fill) {
        // Whether a video is available decides between the replay clip and the card for
        // "tryAgain", so it is set before the screen is shown.
        fakes.videoService->manager->fill = fill;
        screen = show();
        // A failed ASSERT leaves only this helper, not the test that called it. Callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE so that they stop as well.
        ASSERT_TRUE(screen && slot());
        ASSERT_TRUE(recommend("900", slotType));
        ASSERT_TRUE(slotReady());
        ASSERT_TRUE(slot());
    }
    bool logHas(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    // Runs frames until the clip on show stops on its last frame.
    void untilTappable() {
        runFramesUntil([&] { return !slot()->button()->isPlaying(); }, 200);
    }

    std::shared_ptr<PickAPlaylistScreen> screen;
};

TEST_F(FourthSlotButtonTest, ARecommendationAfterFrame29HoldsTheClipThereThenItPlaysOn) {
    screen = show();
    ASSERT_TRUE(slot());
    EXPECT_EQ(slot()->form(), Form::FreeTrial);
    // Sixty frames would carry a running clip well past the cover's frame. Standing exactly on it
    // shows that the clip waits for the answer and is not just slow.
    runFrames(60);
    EXPECT_EQ(frame(), FourthSlotButton::COVER_READY_FRAME) << "frozen while the recommendation is pending";
    EXPECT_FALSE(slot()->button()->isPlaying());
    ASSERT_TRUE(recommend("900"));
    // A few frames are enough to see the clip move on from where it was held, before slotReady()
    // runs it further.
    runFrames(3);
    EXPECT_GT(frame(), FourthSlotButton::COVER_READY_FRAME);
    ASSERT_TRUE(slotReady());
    EXPECT_EQ(reco.displayedSlotType().value_or(""), "freeTrial");
    EXPECT_EQ(textAt(*slot()->button(), "freeText.textfield"), "PICK_PLAYLIST_FREE_TRIAL");
    EXPECT_EQ(textAt(*slot()->button(), "playlistName.textfield"), "Recommended");
}

TEST_F(FourthSlotButtonTest, TheLastRecommendationIsReusedWithoutARequest) {
    screen = show();
    ASSERT_TRUE(recommend("900"));
    ASSERT_TRUE(slotReady());
    // Counted after the first answer, so any request from the second screen would change the
    // number.
    const int sent = requestsTo(RECOMMENDATION);
    manager->showPlayScreen();
    runFrames(30);
    // The first screen is destroyed before the second is built. The recommendation that the second
    // one shows must therefore come from outside the screen.
    screen->destroy();
    quizController.shuffleGenres();
    auto again = std::make_shared<PickAPlaylistScreen>(true);
    stage->addChild(again);
    screen = again;
    ASSERT_TRUE(slotReady());
    EXPECT_EQ(requestsTo(RECOMMENDATION), sent);
    EXPECT_EQ(slot()->playlist()->getId(), "900");
}

TEST_F(FourthSlotButtonTest, TryAgainWithAVideoGivesTheReplayClipWithStarsAndTheFreeReplayText) {
    ASSERT_NO_FATAL_FAILURE(showWith("tryAgain", true));
    ASSERT_EQ(slot()->form(), Form::Replay);
    EXPECT_EQ(reco.displayedSlotType().value_or(""), "tryAgain");
    EXPECT_EQ(reco.displayedPlaylistId().value_or(""), "900");
    EXPECT_EQ(textAt(*slot()->button(), "freeText.textfield"), "PLAY_AGAIN_FREE");
    EXPECT_TRUE(slot()->button()->getDescendant("stars"));
    // With its children closed to the mouse, the clip takes a tap as a whole, wherever it lands.
    EXPECT_FALSE(slot()->button()->mouseChildren());
}

TEST_F(FourthSlotButtonTest, TryAgainWithoutAVideoTurnsIntoTheCardAtFrame57) {
    // The same recommendation as for the replay, but with no video to offer: the slot has to fall
    // back to selling the playlist.
    ASSERT_NO_FATAL_FAILURE(showWith("tryAgain", false));
    ASSERT_EQ(slot()->form(), Form::Card);
    EXPECT_EQ(reco.displayedSlotType().value_or(""), "tryAgain");
    EXPECT_EQ(reco.displayedPlaylistId().value_or(""), "900");
    EXPECT_EQ(slot()->button()->currentFrameLabel(), "normal");
    EXPECT_EQ(textAt(*slot()->priceButton(), "text"), "500");
    EXPECT_FALSE(slot()->saleButton()->visible());
}

TEST_F(FourthSlotButtonTest, APlaylistOnSaleShowsTheSaleButtonWithBothPricesAndThePercentage) {
    // The sale is set before the screen is shown. The numbers belong together: 25 percent off 500
    // is 375.
    packSale.onSale.insert("900");
    packSale.prices["900"] = 375;
    packSale.percentOff["900"] = 25;
    ASSERT_NO_FATAL_FAILURE(showWith("tryAgain", false));
    ASSERT_EQ(slot()->form(), Form::Card);
    // The two buttons exclude each other. On sale the plain price button is hidden, and without a
    // sale the sale button is.
    EXPECT_FALSE(slot()->priceButton()->visible());
    EXPECT_TRUE(slot()->saleButton()->visible());
    EXPECT_EQ(textAt(*slot()->saleButton(), "oldPrice"), "500");
    EXPECT_EQ(textAt(*slot()->saleButton(), "newPrice"), "375");
    EXPECT_EQ(textAt(*slot()->button(), "savings.percentage"), "25%");
    EXPECT_TRUE(slot()->button()->getDescendant("savings")->visible());
}

TEST_F(FourthSlotButtonTest, AFreeTrialTapMarksTheGameStartsItThenKeepsThePlaylistToTry) {
    ASSERT_NO_FATAL_FAILURE(showWith("freeTrial", false));
    // The tap comes after the clip has stopped playing, so it meets the slot in its final state.
    untilTappable();
    click(slot()->button());
    EXPECT_EQ(picks, Texts{"900"});
    // If the delete entry were absent, this would be log.end(), which is not before the other
    // entry, so the comparison below fails in that case too.
    const auto deleted = std::find(log.begin(), log.end(), "ShopController.deletePlaylistToTry");
    const auto kept = std::find(log.begin(), log.end(), "ShopController.setPlaylistToTry:900/free");
    ASSERT_NE(kept, log.end());
    EXPECT_LT(deleted, kept) << "starting the game drops the earlier one first";
}

TEST_F(FourthSlotButtonTest, AWatchedReplayVideoStartsTheGameOnlyOnceTheVideoHasClosed) {
    ASSERT_NO_FATAL_FAILURE(showWith("tryAgain", true));
    untilTappable();
    auto& video = *fakes.videoService->manager;
    video.outcome = "success";
    // The video reports success but stays open until close() is called. That separates the two
    // moments: the report goes out at the tap, while the pick has to wait for the closing.
    video.closesLate = true;
    click(slot()->button());
    EXPECT_EQ(lastReport(), "again-pick:900");
    EXPECT_EQ(video.plays, 1);
    EXPECT_TRUE(picks.empty()) << "the video is still on screen";
    video.close();
    EXPECT_EQ(picks, Texts{"900"});
}

TEST_F(FourthSlotButtonTest, AFailedVideoBuildsAForcedCardAndShowsTheErrorPopup) {
    ASSERT_NO_FATAL_FAILURE(showWith("tryAgain", true));
    untilTappable();
    auto& video = *fakes.videoService->manager;
    video.outcome = "failure";
    video.message = "No video right now";
    // Kept to compare with the slot after the tap: a failed video must lead to a new button, not
    // to the old one in another form.
    const FourthSlotButtonPtr before = slot();
    click(slot()->button());
    EXPECT_TRUE(picks.empty());
    auto popup = std::dynamic_pointer_cast<OneButtonPopup>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup && popup->clip());
    EXPECT_EQ(textAt(*popup->clip(), "title"), "REWARDED_VIDEO_ERROR_TITLE");
    // The popup's title is a fixed text key, but its text is the message that came with the
    // failure.
    EXPECT_EQ(textAt(*popup->clip(), "text"), "No video right now");
    ASSERT_TRUE(slot());
    EXPECT_NE(slot(), before);
    // The new button waits for a recommendation of its own. The answer says "freeTrial" on
    // purpose: after a failed video the slot still becomes a card and reports "tryAgain".
    ASSERT_TRUE(recommend("900", "freeTrial")) << "the answer to again-pick";
    ASSERT_TRUE(runFramesUntil([&] { return slot()->form() == Form::Card; }, 200)) << "forced even for a free trial";
    EXPECT_EQ(reco.displayedSlotType().value_or(""), "tryAgain");
}

// The card could stay for sale after a successful purchase when the player could afford the
// playlist again; a second tap then failed with "GenreAlreadyOwned". It always plays now.
TEST_F(FourthSlotButtonTest, AfterACardPurchaseATapOnTheCardStartsTheGame) {
    FakePlaylistPurchaseManager purchases;
    // Far more than the price of 500, so the player could afford the playlist again after buying
    // it, which is the case this test is about.
    user()->setCash(100000);
    ASSERT_NO_FATAL_FAILURE(showWith("tryAgain", false));
    ASSERT_EQ(slot()->form(), Form::Card);
    click(slot()->priceButton());
    ASSERT_EQ(purchases.calls, Texts{"PlaylistPurchaseManager.makePlaylistPurchaseWithFuture:900,gameStart,playlistSuggestion,pickAPlaylist"});
    EXPECT_TRUE(logHas("ShopController.setProposeToPlayWithTheBoughtPlaylist:true"));
    // The purchase is still pending, so the tap on the price may not have started a game yet.
    EXPECT_TRUE(picks.empty());
    // Completing the pending purchase is what turns the card from a sale into a play control. The
    // next tap goes to the card itself, as the price button is now hidden.
    purchases.pending->complete(Value("SUCCESS"));
    EXPECT_TRUE(slot()->isPlayControl());
    EXPECT_FALSE(slot()->priceButton()->visible());
    EXPECT_FALSE(slot()->button()->mouseChildren()) << "the card takes the taps itself";
    click(slot()->button());
    EXPECT_EQ(picks, Texts{"900"});
}

TEST_F(FourthSlotButtonTest, AFailedPurchaseLeavesTheCardForSale) {
    FakePlaylistPurchaseManager purchases;
    ASSERT_NO_FATAL_FAILURE(showWith("tryAgain", false));
    click(slot()->priceButton());
    // After a failure the price button must work again, so a second tap makes a second purchase
    // call. A tap on the card beside it still starts nothing.
    purchases.pending->fail(Value("NOT_ENOUGH_CASH"));
    EXPECT_FALSE(slot()->isPlayControl());
    click(slot()->priceButton());
    EXPECT_EQ(purchases.calls.size(), 2u);
    click(slot()->button());
    EXPECT_TRUE(picks.empty());
}

// The art of a cover revealed as a record and of the list's rows: what draws over what.
TEST_F(FourthSlotButtonTest, TheRevealedRecordComesOutFromBehindTheCoverWhichShowsWhole) {
    const MovieClipPtr cover = ClipLibrary::instance().create("pickAPlaylist_SlotCover");
    ASSERT_TRUE(cover);
    const auto holder = cover->getDescendantAs<DisplayObjectContainer>("holder");
    ASSERT_TRUE(holder);
    // The holder's own children are hidden so that the picture added below is the one thing it
    // shows.
    for (const auto& child : holder->children()) child->setVisible(false);
    // A single opaque colour makes the test simple: a point inside the picture with another colour
    // has something drawn over it.
    constexpr std::uint32_t PICTURE = 0xFF40C080;
    auto bitmap = std::make_shared<Bitmap>(std::make_shared<BitmapData>(150, 150, false, PICTURE));
    holder->addChild(bitmap);
    if (auto trophy = cover->getChildByName("trophy")) trophy->setVisible(false);
    cover->gotoAndStop(2);
    // Drawn on white and wider than the 150 pixel picture, which leaves room on the right for the
    // record to show.
    const BitmapDataPtr drawn = drawPicture(*cover, 240, 150, 0xFFFFFF);
    ASSERT_TRUE(drawn);
    // Counts the covered points on a grid with a step of 4 pixels, from 2 to 146 in both
    // directions: 37 x 37 points. The outermost pixels are left out, and the alpha byte is masked
    // off before comparing.
    int hidden = 0;
    for (int y = 2; y < 148; y += 4)
        for (int x = 2; x < 148; x += 4)
            if ((drawn->getPixel32(x, y) & 0xFFFFFF) != (PICTURE & 0xFFFFFF)) ++hidden;
    EXPECT_EQ(hidden, 0) << "points of the cover's picture drawn over";
    // The point lies 40 pixels right of the picture, at half its height. A colour other than the
    // white background there means that the record is drawn.
    EXPECT_NE(drawn->getPixel32(190, 75) & 0xFFFFFF, 0xFFFFFFu) << "the record shows beside the cover";
}

TEST_F(FourthSlotButtonTest, AListRowsTrophyKeepsClearOfItsChevronAndTexts) {
    const MovieClipPtr row = ClipLibrary::instance().create("pickAPlaylist_Row");
    ASSERT_TRUE(row);
    const auto trophy = row->getChildByName("trophy");
    ASSERT_TRUE(trophy);
    // The trophy and the other children are measured in the row's coordinates, so that their boxes
    // can be compared directly.
    const Rectangle box = trophy->getBounds(row.get());
    for (int i = 0; i < row->numChildren(); ++i) {
        const auto other = row->getChildAt(i);
        if (other == trophy) continue;
        const Rectangle bounds = other->getBounds(row.get());
        // What it sits on (the card) holds it whole.
        if (bounds.left() <= box.left() && bounds.right() >= box.right() && bounds.top() <= box.top() &&
            bounds.bottom() >= box.bottom())
            continue;
        // The trophy's box grown by 2 on each side: the corner moves by 2 and the size grows by 4.
        // A box from 10 to 30 becomes 8 to 32, so a neighbour that begins at 31 fails although it
        // does not touch.
        const Rectangle near{box.x - 2, box.y - 2, box.width + 4, box.height + 4};
        EXPECT_FALSE(near.intersects(bounds)) << "child " << i << " (" << other->name() << ") at " << bounds.x << ","
                                              << bounds.y << " " << bounds.width << "x" << bounds.height;
    }
}

}  // namespace
}  // namespace qx::test
