/*
 * Drives the playlist pick screen with taps, dispatched signals and counted frames, then checks
 * the layout, server requests, flags and calls to other controllers that follow. State that the
 * screen reads on arrival, such as the owned playlists, counters or power-up offer, is set before
 * the screen is built; later changes reach it through a signal or a tap. Calls to neighbouring
 * controllers are read back as strings from the shared log and host.calls, so the loops over cases
 * clear the log before the step they judge. Futures held by the fakes stand for a player's answer:
 * fail() declines an interstitial and complete() closes the power-up popup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "platform/clips/ClipLibrary.h"
#include "playlists/PickAPlaylistFixture.h"
#include "core/native/MobileDeviceUtil.h"
#include "server/UserCategory.h"
#include "server/UserCounterController.h"
#include "server/UserFlagsController.h"
#include "ui/helpers/ButtonBounceHelper.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx::test {
namespace {

using Texts = std::vector<std::string>;

// Adds short readers for genre ids, user flags and the call log to the shared fixture.
class PickAPlaylistScreenTest : public PickAPlaylistFixture {
protected:
    // Keeps the order of the genres, so comparing two results also compares the order in which
    // they are offered.
    Texts ids(const std::vector<GenrePtr>& genres) const {
        Texts out;
        for (const auto& g : genres) out.push_back(g->getId());
        return out;
    }
    // A flag that is unset or not a number reads as 0, so a counter can be compared before
    // anything has written it.
    int flag(const std::string& name) {
        const Value v = user()->getFlagValue(name);
        return v.isNumber() ? static_cast<int>(v.toInt()) : 0;
    }
    void setFlag(const std::string& name, int value) { UserFlagsController::instance().setFlag(name, Value(value)); }
    // Matches whole entries, arguments included: an entry with another argument after the colon
    // does not count.
    bool logHas(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    int logCount(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

// --- Building and fitting

TEST_F(PickAPlaylistScreenTest, TheOfferFillsTheListTopToBottomUnderTheSlotAndTheFooterFollows) {
    auto screen = show();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->listItems().size(), 3u);
    // The offer must keep the controller's shuffled order; the same ids in another order fail
    // here.
    EXPECT_EQ(ids(screen->currentGenres()), ids(quizController.getShuffledGenres()));
    ASSERT_TRUE(screen->fourthSlot()) << "the tip is complete and no overlay is due";
    auto* view = dynamic_cast<RegularPickAPlaylistView*>(screen->view().get());
    ASSERT_TRUE(view && view->divider());
    const double slotCover = screen->fourthSlot()->cover()->height();
    // The slot starts at 30 and the divider stands 20 below its cover. The cover's height is used,
    // not that of the whole slot button.
    EXPECT_DOUBLE_EQ(view->divider()->y(), 30 + slotCover + 20);
    EXPECT_DOUBLE_EQ(screen->listItems()[0]->y(), view->divider()->y() + view->divider()->height() + 10);
    // Each row is placed from the one above it with a gap of 30, so a taller row pushes down
    // everything after it, the footer included.
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_DOUBLE_EQ(screen->listItems()[i]->y(), screen->listItems()[i - 1]->y() + screen->listItems()[i - 1]->height() + 30);
    const auto& last = screen->listItems().back();
    ASSERT_TRUE(screen->footer());
    // The footer follows the last row by 20, or by 30 for an early player.
    EXPECT_DOUBLE_EQ(screen->footer()->y(), last->y() + last->height() + 20 + (UserCategory::isEarly() ? 10 : 0));
    EXPECT_EQ(stage->color(), 0xFFFFFFu);
}

// The scale is the smaller of what the height and the width allow. The test works that out again
// from the finished layout, without asking the screen for its own measurements of the unscaled
// content.
TEST_F(PickAPlaylistScreenTest, TheContentIsScaledToFitBetweenTheHeaderAndTheStageEdges) {
    for (const char* device : {"iphone", "iphone-notch", "ipad"}) {
        SCOPED_TRACE(device);
        useDevice(device);
        quizController.shuffleGenres();
        // Built by hand instead of through show(), so the same loop body can also take the screen
        // down before the next device is chosen.
        auto screen = std::make_shared<PickAPlaylistScreen>(true);
        stage->addChild(screen);
        const auto& content = screen->content();
        const double s = screen->calculatedScale();
        ASSERT_GT(s, 0);
        EXPECT_DOUBLE_EQ(content->scaleX(), s);
        // Measured again after the fit: the height is as fitted, the width only within the
        // footer's centring move.
        const double H = content->height() / s;
        // Dividing by the scale gives back the size in unscaled units. For example, content 500
        // wide at scale 0.5 was 1000 wide before the fit.
        const double W = content->width() / s;
        const double headerHeight = screen->view()->headerHeight();
        // The margin of 60 is in header units, so it shrinks or grows with the header's own scale
        // and not with the content's.
        const double byHeight = (stage->stageHeight() - headerHeight - 60 * screen->header()->scaleY()) / H;
        const double byWidth = (stage->stageWidth() - 60 * screen->header()->scaleX()) / W;
        // The height is a hard limit, with 1e-9 only for rounding. The comparison with the smaller
        // limit below gets 1 percent, because moving the footer to the centre can change the
        // measured width after the scale was chosen.
        EXPECT_LE(s, byHeight + 1e-9);
        EXPECT_NEAR(s, std::min(byHeight, byWidth), 0.01 * s);
        // Centring uses contentWidth(), the width kept by the screen, and not the width measured
        // above, which the footer's move may have changed.
        EXPECT_NEAR(content->x(), (stage->stageWidth() - screen->contentWidth() * s) / 2, 1e-9);
        EXPECT_NEAR(content->y(), MobileDeviceUtil::getPossibleTopOffset() + headerHeight, 1e-9);
        // Bounds are taken in stage coordinates, so the scale and position of the content are
        // already included.
        const Rectangle footer = screen->footer()->getBounds(stage.get());
        EXPECT_NEAR(footer.x + footer.width / 2, stage->stageWidth() / 2.0, 1) << "the footer is centred on the stage";
        // The screen must leave the stage and be destroyed before useDevice() changes the stage
        // for the next pass.
        stage->removeChild(screen);
        screen->destroy();
    }
}

// In landscape the lower stage would give a smaller fit, so the scale found in portrait has to be
// carried over the rebuild.
TEST_F(PickAPlaylistScreenTest, ATabletTurnedToLandscapeKeepsItsPortraitScale) {
    useDevice("ipad");
    auto screen = show();
    ASSERT_TRUE(screen);
    const double portrait = screen->calculatedScale();
    rotate("ipad");
    // Guards the test itself: had the stage not turned, the equal scales below would prove
    // nothing.
    ASSERT_GT(stage->stageWidth(), stage->stageHeight());
    EXPECT_DOUBLE_EQ(screen->calculatedScale(), portrait);
    EXPECT_DOUBLE_EQ(screen->content()->scaleX(), portrait);
    EXPECT_EQ(screen->listItems().size(), 3u) << "rebuilt in place";
}

// With nothing to offer, the screen still gets built but sends the player home. Callers therefore
// receive a valid screen with no rows and a null footer, and must check the footer before using
// it.
TEST_F(PickAPlaylistScreenTest, AnEmptyOfferLogsCancelsHomeWithThePopupAndMakesNoItemOrFooter) {
    own({});
    auto screen = show();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->listItems().empty());
    EXPECT_FALSE(screen->footer());
    // Exactly one call is expected; a second cancel would also ask for the popup twice.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "cancelQuizAndGoBackHome:popup"), 1);
    const auto logs = events("clientLog");
    // The message is searched in the serialised event, so the test does not depend on which field
    // carries it, while the level is read from its own field and has to be 3.
    const bool found = std::any_of(logs.begin(), logs.end(), [](const Value& e) {
        return Json::stringify(e).find("No playlists were offered on PaP screen") != std::string::npos &&
               e["level"].toInt() == 3;
    });
    EXPECT_TRUE(found) << logs.size() << " " << (logs.empty() ? "" : Json::stringify(logs.front()));
}

// The back button stays in the header but is hidden, and the title moves to 30. The hardware back
// key must have no action either, or it would offer a way back that the screen does not show.
TEST_F(PickAPlaylistScreenTest, WithoutBackButtonTheTitleStartsAt30AndNoBackKeyActionIsRegistered) {
    auto screen = show(false);
    ASSERT_TRUE(screen);
    auto back = screen->header()->getDescendant("backButton");
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->visible());
    EXPECT_DOUBLE_EQ(screen->header()->getDescendant("headerText")->x(), 30);
    EXPECT_FALSE(NativeApplicationBackButtonUtil::hasBackCallback());
}

// --- Picks

TEST_F(PickAPlaylistScreenTest, APickUnderAFreeTrialSlotReportsTheTrialPassThenStartsTheRound) {
    listenToPicks();
    auto screen = show();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(recommend("900"));
    ASSERT_TRUE(slotReady());
    EXPECT_EQ(reco.displayedSlotType().value_or(""), "freeTrial");
    // Building the screen and filling the slot may already have sent requests to this address, so
    // only the increase is checked.
    const int before = requestsTo(RECOMMENDATION);
    const std::string picked = screen->listItems()[1]->id();
    // The middle row is tapped, so code that always took the first or the last row would fail.
    click(screen->listItems()[1]);
    EXPECT_EQ(requestsTo(RECOMMENDATION), before + 1);
    EXPECT_EQ(lastReport(), "trial-pass:900");
    EXPECT_EQ(picks, Texts{picked});
    EXPECT_EQ(user()->getLastPlayedPlaylistId(), picked);
}

// An empty recommendation makes the slot ask for its removal. The removal is delayed, so code that
// runs in the frames between must still expect a slot.
TEST_F(PickAPlaylistScreenTest, ASlotThatAsksToBeRemovedGoesExactlyFiveFramesLater) {
    auto screen = show();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->fourthSlot());
    ASSERT_TRUE(recommend(""));
    // Frames 1 to 4 are stepped one at a time and the slot must survive each; the fifth, run after
    // the loop, takes it away.
    for (int frame = 1; frame < 5; ++frame) {
        runFrames(1);
        EXPECT_TRUE(screen->fourthSlot()) << "frame " << frame;
    }
    runFrames(1);
    EXPECT_FALSE(screen->fourthSlot());
    EXPECT_EQ(screen->listItems().size(), 3u);
    EXPECT_DOUBLE_EQ(screen->listItems()[0]->y(), 30) << "the list begins at 30 without the slot";
}

// --- The more-playlists button

TEST_F(PickAPlaylistScreenTest, EveryTenthTapOnMorePlaylistsOfAFreePlayerShowsTheVipInterstitialInsteadOfTheShop) {
    struct Case {
        int tap;
        bool vip;
        bool interstitial;
    };
    // 9 and 11 surround the tenth tap, 20 shows that the rule repeats, and the last case shows
    // that a VIP goes to the shop even on a tenth tap.
    const Case cases[] = {{9, false, false}, {10, false, true}, {11, false, false}, {20, false, true}, {10, true, false}};
    auto screen = show();
    ASSERT_TRUE(screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        host.currentUserVip = c.vip;
        // The tap itself raises the counter, so it is set one lower: 9 stored becomes 10, and 10
        // is the number the rule tests.
        setFlag("numGetMorePlaylistsClick", c.tap - 1);
        log.clear();
        click(screen->footer()->moreGenreButton());
        EXPECT_EQ(flag("numGetMorePlaylistsClick"), c.tap);
        EXPECT_EQ(logHas("InterstitialController.showVIPVsLimitedPlaylistsInterstitial"), c.interstitial);
        // Exactly one of the two destinations opens for a tap, hence the negated expectation.
        EXPECT_EQ(logHas("ShopController.openPlaylistShop:pick a playlist"), !c.interstitial);
    }
    EXPECT_TRUE(UserStatusService::hasUserClickedOnGetMorePlaylists());
}

// The shop is put off, not dropped: it must stay closed while the interstitial awaits an answer
// and open once that is declined.
TEST_F(PickAPlaylistScreenTest, DecliningTheVipVersusLimitedPlaylistsInterstitialOpensThePlaylistShop) {
    auto screen = show();
    ASSERT_TRUE(screen);
    setFlag("numGetMorePlaylistsClick", 9);
    click(screen->footer()->moreGenreButton());
    ASSERT_TRUE(interstitialController.vipVsLimitedPlaylists);
    EXPECT_FALSE(logHas("ShopController.openPlaylistShop:pick a playlist"));
    interstitialController.vipVsLimitedPlaylists->fail();
    EXPECT_TRUE(logHas("ShopController.openPlaylistShop:pick a playlist"));
}

// --- Shuffles

TEST_F(PickAPlaylistScreenTest, AShuffleWithOnePowerUpSpendsItPostsThePreviousIdsAndPlacesANewSlot) {
    auto screen = show();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(recommend("900"));
    ASSERT_TRUE(slotReady());
    const FourthSlotButtonPtr slotBefore = screen->fourthSlot();
    // Read before the tap, because the request carries the offer being thrown away and
    // currentGenres() changes with the shuffle.
    const Texts before = ids(screen->currentGenres());
    click(screen->pickButton());
    EXPECT_EQ(user()->powerups(), 0) << "at once";
    EXPECT_EQ(flag("numShuffles"), 1);
    ASSERT_EQ(requestsTo(POWERUP_USE), 1);
    Value::List expected;
    // The ids are strings in the client but numbers in the request: \"900\" has to be sent as 900,
    // or the serialised lists differ.
    for (const auto& id : before) expected.emplace_back(static_cast<double>(std::stoll(id)));
    EXPECT_EQ(fieldOf(POWERUP_USE, "suggestedGenres").value_or(""), Json::stringify(Value::list(expected)));
    EXPECT_EQ(lastReport(), "trial-pass:900");
    EXPECT_TRUE(logHas("InterstitialManager.onShuffle"));
    ASSERT_TRUE(screen->fourthSlot());
    // A new slot object is expected, not the old one filled again, so code that keeps a slot
    // pointer across a shuffle would be holding a replaced button.
    EXPECT_NE(screen->fourthSlot(), slotBefore);
    EXPECT_TRUE(screen->didShuffle());
    EXPECT_EQ(sounds.played.back(), "QX2_BoostUse");
}

// A tap that cannot be paid for is remembered by the popup's future; closing the popup repeats the
// tap, which then checks the power-ups afresh.
TEST_F(PickAPlaylistScreenTest, AShuffleWithoutPowerUpsOpensThePowerUpPopupAndItsCloseRunsTheTapAgain) {
    user()->setPowerups(0);
    auto screen = show();
    ASSERT_TRUE(screen);
    click(screen->pickButton());
    ASSERT_TRUE(RecordingShopPopupController::last);
    EXPECT_EQ(RecordingShopPopupController::last->powerupPopups, 1);
    EXPECT_EQ(flag("numShuffles"), 1);
    EXPECT_EQ(requestsTo(POWERUP_USE), 0);
    // This tap opens nothing new, yet it still counts as an attempt, which is why the flag stands
    // at 3 after the close: two taps and the repeated one.
    click(screen->pickButton());
    EXPECT_EQ(RecordingShopPopupController::last->powerupPopups, 1) << "one popup while it is pending";

    // The power-ups must be there before the future completes, because completing it runs the tap
    // at once. Of the 3 given, 1 is spent and 2 remain.
    user()->setPowerups(3);
    RecordingShopPopupController::last->powerupFuture->complete(Value(true));
    EXPECT_EQ(flag("numShuffles"), 3) << "the close ran the tap again";
    EXPECT_EQ(requestsTo(POWERUP_USE), 1) << "with a power-up now held the shuffle happens";
    EXPECT_EQ(user()->powerups(), 2);
}

// Both conditions have to hold: a suitable count of shuffles, or an earlier shuffle on this
// screen, and the time condition in the interstitial manager.
TEST_F(PickAPlaylistScreenTest, TheVipVersusShuffleInterstitialFollowsItsCountsAndTimeCondition) {
    struct Case {
        const char* name;
        int shufflesBefore;
        bool satisfied;
        bool secondTapOnScreen;
        bool shown;
    };
    // The count includes the tap being made: 1 before makes the second and 11 before the twelfth,
    // which show it, while 2 before makes the third, which does not.
    const Case cases[] = {
        {"second shuffle ever", 1, true, false, true},
        {"twelfth", 11, true, false, true},
        {"third", 2, true, false, false},
        {"again on one screen", 4, true, true, true},
        {"within 7 days or after 3", 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.vipUpsellPromos = true;
        // Five power-ups cover the two taps of the longest case, so a missing shuffle can never be
        // put down to an empty stock.
        user()->setPowerups(5);
        interstitialManager.satisfyingTimeCondition.clear();
        if (c.satisfied) interstitialManager.satisfyingTimeCondition.insert("vipVsShuffle");
        setFlag("numShuffles", c.shufflesBefore);
        auto screen = show();
        ASSERT_TRUE(screen);
        // The first tap is made with the time condition off so that it really shuffles and marks
        // the screen. The condition is then restored: with 4 before, the judged tap is the sixth,
        // shown only because of that earlier shuffle.
        if (c.secondTapOnScreen) {
            interstitialManager.satisfyingTimeCondition.erase("vipVsShuffle");
            click(screen->pickButton());
            if (c.satisfied) interstitialManager.satisfyingTimeCondition.insert("vipVsShuffle");
        }
        log.clear();
        // Read after the preparatory tap, so that only the judged tap's cost is compared.
        const int powerups = user()->powerups();
        click(screen->pickButton());
        EXPECT_EQ(logHas("InterstitialController.showVipShuffleInterstitial"), c.shown);
        EXPECT_EQ(user()->powerups(), c.shown ? powerups : powerups - 1) << "the interstitial's tap neither shuffles nor spends";
        // Leaving through the manager and letting 30 frames pass clears this screen away before
        // the next case opens its own.
        manager->showPlayScreen();
        runFrames(30);
    }
}

// Nothing is tapped here: adding the screen to the stage is enough to bring up the interstitial.
TEST_F(PickAPlaylistScreenTest, TheVipVersusChooseInterstitialComesOnArrivalAfterTenGamesWithoutOneAndFewerThanThreeShows) {
    struct Case {
        int games;
        int shows;
        bool vip;
        bool shown;
    };
    // The first case sits on both limits, 10 games and 2 earlier shows. Each of the others breaks
    // one condition: too few games, a third show already made, or a VIP.
    const Case cases[] = {{10, 2, false, true}, {9, 0, false, false}, {12, 3, false, false}, {10, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.games) + "/" + std::to_string(c.shows));
        host.currentUserVip = c.vip;
        setFlag("gamesWithNoVIPInterstitial", c.games);
        interstitialManager.timesDisplayed["vipVsChoose"] = c.shows;
        log.clear();
        quizController.shuffleGenres();
        auto screen = std::make_shared<PickAPlaylistScreen>(true);
        stage->addChild(screen);
        EXPECT_EQ(logHas("InterstitialController.showVipVsChooseInterstitial"), c.shown);
        if (c.shown) {
            // Cleared so that the single previousScreen call can only come from declining, not
            // from the arrival.
            host.calls.clear();
            interstitialController.vipVsChoose->fail();
            EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "previousScreen"), 1) << "own playlists: back to this screen";
        }
        stage->removeChild(screen);
        screen->destroy();
    }
}

// --- The refill offer

TEST_F(PickAPlaylistScreenTest, TheSavingsOfTheRefillOfferAreCutAndHeldBetween0And100) {
    struct Case {
        double price;
        double oldPrice;
        int percent;
    };
    // 1 of 3 saves 66.67 percent and gives 66, not 67. 150 of 100 would be -50 and is held at 0.
    // An old price of 0 gives 0, with no division by zero reaching the result.
    const Case cases[] = {{60, 100, 40}, {150, 100, 0}, {1, 3, 66}, {0, 100, 100}, {10, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PickAPlaylistScreen::savingsPercent(c.price, c.oldPrice), c.percent) << c.price << "/" << c.oldPrice;
}

// pickButton() returns whichever of three footer buttons is in use. A caller that stored it before
// an offer changed would hold a hidden button.
TEST_F(PickAPlaylistScreenTest, ThePickButtonShowsTheRefillOfferInItsThreeModes) {
    useEnglish();
    auto screen = show();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->pickButton(), screen->footer()->pickGenreButton()) << "no offer: the shuffle button";
    EXPECT_FALSE(screen->shouldPingPowerupPack());

    // A price of 0 selects the free mode. Setting the pack alone changes nothing on the screen;
    // the signal on the next line makes it read the pack again.
    powerupPack.packToShow = offer(0, 0, "free5");
    powerupPack.packChanged.dispatch();
    EXPECT_EQ(screen->pickButton(), screen->footer()->pickGenreButtonFree());
    EXPECT_EQ(textAt(*screen->pickButton(), "text"), "Get free power-ups");
    EXPECT_TRUE(screen->shouldPingPowerupPack());
    EXPECT_FALSE(screen->footer()->pickGenreButton()->visible());

    powerupPack.packToShow = offer(60, 100, "sale5");
    powerupPack.packChanged.dispatch();
    EXPECT_EQ(screen->pickButton(), screen->footer()->pickGenreButtonSale());
    // The medallion uses the savings rule tested above: 60 instead of 100 reads 40%.
    EXPECT_EQ(textAt(*screen->pickButton(), "savings.medallion.percentage"), "40%");
    EXPECT_EQ(textAt(*screen->pickButton(), "savings.medallion.off"), "off");

    powerupPack.packToShow = nullptr;
    powerupPack.packChanged.dispatch();
    EXPECT_EQ(screen->pickButton(), screen->footer()->pickGenreButton());
    EXPECT_TRUE(screen->pickButton()->visible());
    EXPECT_FALSE(screen->shouldPingPowerupPack());
    const auto displays = events("promoDisplay");
    // All display events are joined into one text, so the check does not depend on their order or
    // on how many other promos were reported.
    const std::string all = Json::stringify(Value::list(std::vector<Value>(displays.begin(), displays.end())));
    EXPECT_NE(all.find("free5"), std::string::npos);
    EXPECT_NE(all.find("sale5"), std::string::npos);
}

// Covers two ways an offer can end: before the tap, and while its popup is open.
TEST_F(PickAPlaylistScreenTest, AGoneOfferShowsOfferExpiredAndAClosedPopupClearsThePingMark) {
    powerupPack.packToShow = offer(60, 100);
    auto screen = show();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->pickButton(), screen->footer()->pickGenreButtonSale());
    // No signal is sent on purpose. The sale button is still on the screen when tapped, so the tap
    // itself has to notice that the pack is gone.
    powerupPack.packToShow = nullptr;
    click(screen->pickButton());
    EXPECT_EQ(screen->pickButton(), screen->footer()->pickGenreButton()) << "the pick button is updated";
    EXPECT_FALSE(screen->shouldPingPowerupPack());
    auto popup = std::dynamic_pointer_cast<OneButtonPopup>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->clip());
    EXPECT_EQ(textAt(*popup->clip(), "title"), "OFFER_EXPIRED");
    // The expired notice has to go first, so that the popup recorded after the next tap is the
    // sale one.
    manager->removePopup();

    powerupPack.packToShow = offer(60, 100);
    powerupPack.packChanged.dispatch();
    click(screen->pickButton());
    auto sale = recordedPopup();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->className, "PowerupPackPopUp");
    // The offer ends while its popup is open, so closing the popup must clear the mark that would
    // otherwise cause a ping on leaving.
    powerupPack.packToShow = nullptr;
    sale->close();
    runFrames(2);
    EXPECT_FALSE(screen->shouldPingPowerupPack());
    manager->showPlayScreen();
    runFrames(30);
    EXPECT_FALSE(logHas("PowerupPackController.pingPowerupOffer")) << "no offer due any more: no ping";
}

// Both leaving the screen and destroying it are run, and together they may send only one ping.
TEST_F(PickAPlaylistScreenTest, DestroyingTheScreenWithTheOfferShownPingsItOnce) {
    powerupPack.packToShow = offer(0, 0);
    auto screen = show();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->shouldPingPowerupPack());
    manager->showPlayScreen();
    runFrames(30);
    screen->destroy();
    EXPECT_EQ(logCount("PowerupPackController.pingPowerupOffer"), 1);
}

// --- The overlay and the tips

TEST_F(PickAPlaylistScreenTest, ThreeChallengeRoundsBringTheOverlayToAFreePlayerAndSetTheFlagForAVip) {
    for (int i = 0; i < 3; ++i) UserCounterController::instance().incrementCounter("counter_numPvPQuizzesPlayed");
    auto screen = show();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->willDisplayTip());
    ASSERT_TRUE(screen->overlay());
    EXPECT_FALSE(screen->fourthSlot());
    EXPECT_FALSE(manager->shouldDisplayBanner());
    click(screen->overlay()->skip());
    EXPECT_TRUE(UserStatusService::isThirdPvpQuizComplete());
    EXPECT_FALSE(screen->willDisplayTip());
}

// A rebuild makes the children anew, so what the tip has hidden must be applied again and its
// future must stay the same pending one.
TEST_F(PickAPlaylistScreenTest, TheFirstTipCutsOutTheListAcrossTheStageAndHidesTheFooterThroughARebuild) {
    auto screen = show();
    ASSERT_TRUE(screen);
    const std::string first = PickAPlaylistScreen::FIRST_TIP_STATE;
    screen->onShowTip(first);
    EXPECT_FALSE(screen->footer()->visible());
    // The cutout spans the full stage width but leaves 20 above the first row and 20 below the
    // last, measured in stage units.
    const auto cutout = screen->getCutoutRectangle(first);
    ASSERT_TRUE(cutout);
    const Rectangle top = screen->listItems().front()->getBounds(stage.get());
    const Rectangle bottom = screen->listItems().back()->getBounds(stage.get());
    EXPECT_DOUBLE_EQ(cutout->x, 0);
    EXPECT_DOUBLE_EQ(cutout->width, stage->stageWidth());
    EXPECT_NEAR(cutout->y, top.y - 20, 1e-9);
    EXPECT_NEAR(cutout->y + cutout->height, bottom.y + bottom.height + 20, 1e-9);
    FuturePtr done = screen->getTipCompleted(first);
    // Both states share a future, so whoever waits on one tip is also released by whatever
    // completes the other.
    EXPECT_EQ(done, screen->getTipCompleted(PickAPlaylistScreen::SECOND_TIP_STATE)) << "one future for both tips";

    // The rebuild looks up the current state to decide which tip to put back, so it has to be set
    // before the orientation signal.
    specialEvents.ftueState = first;
    OrientationChangeListener::orientationChanged().dispatch();
    EXPECT_FALSE(screen->footer()->visible()) << "the hidden footer survives the rebuild";
    EXPECT_TRUE(logHas("SpecialEventScreenController.readdTip:FTUEStatePlayFirstChallenge"));
    EXPECT_FALSE(done->isComplete());
    // Leaving the screen completes the tip; without that, code waiting on the future would wait on
    // a screen that is gone.
    screen->prepareForTransitionOut();
    EXPECT_TRUE(done->isComplete());
}

// The tip is about trying the button, so with 0 power-ups the tap that cannot shuffle still
// completes it.
TEST_F(PickAPlaylistScreenTest, TheShuffleTipHidesMorePlaylistsAndTheFirstShuffleAttemptCompletesIt) {
    user()->setPowerups(0);
    auto screen = show();
    ASSERT_TRUE(screen);
    const std::string second = PickAPlaylistScreen::SECOND_TIP_STATE;
    screen->onShowTip(second);
    EXPECT_TRUE(screen->footer()->visible());
    EXPECT_FALSE(screen->footer()->moreGenreButton()->visible());
    FuturePtr done = screen->getTipCompleted(second);
    ASSERT_TRUE(screen->getTipPositionGlobal(second));
    click(screen->pickButton());
    EXPECT_TRUE(done->isComplete()) << "even without a power-up";
}

// The shuffle tip's bubble, laid where the tip puts it (its origin at the tip position, at the
// tip scale), points at the shuffle button from the room the hidden more-playlists button leaves:
// off every offered row and the button, inside the stage above its safe area.
TEST_F(PickAPlaylistScreenTest, TheShuffleTipsBubbleStandsUnderTheShuffleButtonOffTheRowsOnEveryDevice) {
    const struct {
        const char* device;
        bool landscape;
    } devices[] = {{"iphone", false}, {"iphone-notch", false}, {"ipad", false}, {"android", false}};
    for (const auto& d : devices) {
        SCOPED_TRACE(std::string(d.device) + (d.landscape ? " landscape" : ""));
        // The device comes before show(), because the layout is worked out for the stage size in
        // force when the screen is built.
        useDevice(d.device, d.landscape);
        auto screen = show();
        ASSERT_TRUE(screen);
        const std::string second = PickAPlaylistScreen::SECOND_TIP_STATE;
        screen->onShowTip(second);
        const auto at = screen->getTipPositionGlobal(second);
        ASSERT_TRUE(at);
        MovieClipPtr tip = ClipLibrary::instance().create(screen->getTipClass(second));
        ASSERT_TRUE(tip);
        // The tip is placed by its origin, which need not be the corner of the drawing, so its
        // real bounds are read only after position and scale are set.
        tip->setX(at->x);
        tip->setY(at->y);
        tip->setScaleX(screen->getTipScale(second));
        tip->setScaleY(screen->getTipScale(second));
        stage->addChild(tip);
        const Rectangle bubble = tip->getBounds(stage.get());
        const Rectangle button = screen->pickButton()->getBounds(stage.get());
        for (const auto& item : screen->listItems()) {
            const Rectangle row = item->getBounds(stage.get());
            // Two areas are apart when one ends before the other begins; only the vertical extent
            // is compared, as the bubble may share columns with a row.
            EXPECT_TRUE(row.y + row.height <= bubble.y || bubble.y + bubble.height <= row.y) << "over a row";
        }
        if (auto slot = screen->fourthSlot()) {
            const Rectangle s = slot->getBounds(stage.get());
            EXPECT_LE(s.y + s.height, bubble.y) << "over the fourth slot";
        }
        // The bubble may overlap the button by at most 1 unit and start at most a tenth of its
        // height below it: under a button 100 high, between 99 and 110 from its top.
        EXPECT_GE(bubble.y, button.y + button.height - 1) << "over the shuffle button";
        EXPECT_LE(bubble.y, button.y + button.height + 0.1 * button.height) << "its pointer reaches the button";
        EXPECT_GE(bubble.x, 0);
        EXPECT_LE(bubble.x + bubble.width, stage->stageWidth());
        EXPECT_LE(bubble.y + bubble.height, stage->stageHeight() - MobileDeviceUtil::getPossibleBottomOffset());
        EXPECT_LT(bubble.x, button.x + button.width / 2) << "the bubble reaches the button's middle";
        // The tip was added to the stage by the test, not by the screen, so leaving the screen
        // does not take it away.
        stage->removeChild(tip);
        manager->showPlayScreen();
        runFrames(30);
    }
}

}  // namespace
}  // namespace qx::test
