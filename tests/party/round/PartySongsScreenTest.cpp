/*
 * Opens the songs recap through the party manager and drives it on a simulated clock. open()
 * builds a ten-question playthrough with the wanted number of answers, settle() advances the loop
 * past the push transition and the intro, and tap() sends clicks. The tests then read clip parts
 * by path, or ask current() for the name of the screen that follows. User, sale and interstitial
 * state lives in the fixture and must be set before open() or before the tap that uses it. Loops
 * over cases therefore reset that state on each pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "party/PartyViewFixture.h"
#include "party/badges/PartyPackOffer.h"
#include "party/logic/MyQuizAnswers.h"
#include "party/logic/PartyAnswer.h"
#include "party/logic/PartyRoundFixture.h"
#include "party/round/PartySongsScreen.h"
#include "core/sdk/Vono.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "pvp/QuizController.h"
#include "quiz/Song.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "support/FakeDailyBonusController.h"
#include "support/FakePlaylistPurchaseManager.h"
#include "support/RecordingScreen.h"
#include "support/TextLayoutCheck.h"
#include "ui/NativeApplicationBackButtonUtil.h"

namespace qx::test {
namespace {

// The songs recap of a ten-question round of p1 (playlist "pl1"), shown by the party manager,
// with the party details, the party list and the daily bonus standing in by name.
class PartySongsScreenTest : public PartyRoundFixture {
protected:
    // These defaults describe an experienced player with an ad interstitial available, so leaving
    // the recap asks for the ad unless a test changes something. The ten quizzes played matter
    // here: the leaving test sets 1 instead to get a new player, who sees none.
    PartySongsScreenTest() {
        popups.screen("DailyBonusScreen");
        popups.screen("PartyPackInterstitialScreen");
        UserFlagsController::instance().setFlag(UserFlagsController::PARTY_BUTTON_HIT);
        UserFlagsController::instance().setFlag(UserFlagsController::NUM_PARTY_QUIZZES_PLAYED, 10);
        loadParties({{"p1", party("p1", {{"playlists", Value::object({{"pl1", Value::object({{"name", "Rock hits"},
                                                                                               {"basePrice", 200}})}})}})}});
        interstitialManager.definedIds = {"ad"};
        // Kept different from the base price of 200 so that a test can tell the current price from
        // the crossed-over old one.
        packSale.prices["pl1"] = 150;
    }

    // Shows a recap whose first `answered` questions have answers. The result is null when the
    // manager did not end up on a songs screen, which is why some tests assert it before use.
    std::shared_ptr<PartySongsScreen> open(int answered = 10) {
        // A recap still on show is first replaced by an empty sprite and given time to leave, so a
        // test can call open() repeatedly and the cast at the end finds the new recap, not the old
        // one.
        if (std::dynamic_pointer_cast<PartySongsScreen>(screens->getCurrentScreen())) {
            screens->setCurrentScreen(std::make_shared<Sprite>());
            settle(600);
        }
        auto play = std::make_shared<PartyQuizPlaythrough>(quizOf(quizObject(10, {})));
        std::vector<PartyAnswer> answers;
        // Even questions are right and odd ones wrong, with times rising by 100 ms: question 0 is
        // right after 1200 ms, question 9 wrong after 2100 ms. The row colour test relies on this
        // pattern.
        for (int i = 0; i < answered; ++i) answers.emplace_back(i % 2 == 0, 1200 + i * 100, 90);
        play->myQuizAnswers()->setAnswers(answers);
        PartyManager::showPartySongsScreen(play);
        return std::dynamic_pointer_cast<PartySongsScreen>(screens->getCurrentScreen());
    }
    // Lets the push transition and the intro run.
    void settle(int ms = 1500) {
        // Steps of 17 ms imitate frames at about 60 per second, so the total rounds up: 600 ms
        // takes 36 steps, or 612 ms. One large step would not give transitions and delayed calls
        // their intermediate frames.
        for (int t = 0; t < ms; t += 17) loop().advance(17);
    }
    // Dispatches the click straight at the part, with no pointer position involved. A missing part
    // fails the test but returns only from this helper, so the calling test carries on.
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // A path that leads nowhere counts as hidden, the same as a part whose visible flag is off.
    static bool visible(PartySongsScreen& screen, const std::string& path) {
        auto part = screen.clip()->getDescendant(path);
        return part && part->visible();
    }
    // The marker for a missing field keeps it distinct from a field that is there but empty.
    static std::string text(PartySongsScreen& screen, const std::string& path) {
        auto field = screen.clip()->getDescendantAs<TextField>(path);
        return field ? field->text() : "<none>";
    }
    std::string current() {
        if (auto recorded = currentScreen()) return recorded->className;
        return screens->getCurrentScreen() ? "other" : "none";
    }
    // Counts over the whole log, so a test that needs the number for one departure clears the log
    // first.
    int interstitialsShown() const {
        return static_cast<int>(std::count(log.begin(), log.end(), "InterstitialController.showInterstitial"));
    }
    static std::shared_ptr<User> player() { return SessionProxy::instance().currentUser(); }

    // Gives the tests closeInterstitial(), the signal that an ad shown on leaving has been closed.
    QuizController quizController;
};

TEST_F(PartySongsScreenTest, RowsShowEachSongWithItsTimeGreenWhenRightAndRedWhenWrong) {
    auto screen = open();
    ASSERT_TRUE(screen);
    settle();
    ASSERT_EQ(screen->rows().size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        auto row = screen->rows()[i]->sprite();
        EXPECT_EQ(row->getDescendantAs<TextField>("songName")->text(), "Title " + std::to_string(i));
        EXPECT_EQ(row->getDescendantAs<TextField>("artistName")->text(), "Artist " + std::to_string(i));
        auto time = row->getDescendantAs<TextField>("answerTime");
        EXPECT_FALSE(time->text().empty());
        // The parity test mirrors the answers built in open(): row 0 was right and takes the right
        // colour, row 1 was wrong.
        EXPECT_EQ(time->textColor(), i % 2 == 0 ? PartySongsItemView::RIGHT_COLOR : PartySongsItemView::WRONG_COLOR);
        EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(row->getChildByName("playMusicButton"))->currentFrame(), 2);
    }
    EXPECT_EQ(text(*screen, "rightSection.playlistName"), "Rock hits");
    EXPECT_TRUE(screen->scrollController()) << "the list scrolls once the intro has run";
}

TEST_F(PartySongsScreenTest, TitlesAndArtistsAreCutAfterTheirLimit) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string shown;
    };
    // Twenty characters are still within the limit; the twenty-first makes the text lose its tail
    // and gain three dots, which come on top of the twenty. The accented letters take two bytes
    // each in UTF-8, so that case shows the limit counting characters: a limit in bytes would stop
    // after ten of them.
    for (const Case& c : {Case{"12345678901234567890", 20, "12345678901234567890"},
                          Case{"123456789012345678901", 20, "12345678901234567890..."},
                          Case{"", 20, ""},
                          Case{"ééééééééééééééééééééé", 20, "éééééééééééééééééééé..."}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PartySongsItemView::cut(c.text, c.max), c.shown);
    }
}

// A row of the recap alone, with the English texts.
class PartySongsItemViewTest : public PartyViewFixture {};

// A song's lines take the row's room up to the answer time's text, on a phone's row, on a
// tablet's widened row and again once the row is drawn anew; where that holds the title, at its
// style's size.
TEST_F(PartySongsItemViewTest, ASongsLinesTakeTheRoomBeforeTheAnswerTime) {
    struct Case {
        const char* title;
        const char* layout;
        // True when the title must keep its style's size, false when it has to shrink to fit.
        bool styleSize;
    };
    // The longer title is too wide for the phone's row but fits the tablet's, so the same text
    // covers both outcomes. The shorter one fits everywhere.
    for (const Case& c : {Case{"Back Porch Serenade", "phone", true}, Case{"Back Porch Serenade", "tablet", true},
                          Case{"Back Porch Serenade", "redrawn", true},
                          Case{"Midnight Train Serenade", "phone", false}, Case{"Midnight Train Serenade", "tablet", true}}) {
        SCOPED_TRACE(std::string(c.title) + " " + c.layout);
        PartySongsItemView row(ClipLibrary::instance().create(PartySongsScreen::ROW_LINKAGE_NAME));
        row.setData(std::make_shared<Song>(Value::object({{"title", c.title}, {"artist", "The Cedar Creek Band"}})),
                    PartyAnswer(true, 800, 90));
        // The "redrawn" case passes through here as well, since it is not "phone". The redraw that
        // follows must keep the widened layout instead of falling back to the phone's room.
        if (std::string(c.layout) != "phone") row.applyTabletLayout(1000, 360);
        if (std::string(c.layout) == "redrawn") row.redraw();
        const auto time = row.sprite()->getDescendantAs<TextField>("answerTime");
        ASSERT_EQ(time->text(), "0.8s");
        // The line's own offset is added because the time's text need not begin at the left edge
        // of its field. The room for the title ends where the digits start, not where the field
        // does.
        const double timeLeft = time->x() + time->getLineMetrics(0)->x;
        for (const char* name : {"songName", "artistName"}) {
            const auto field = row.sprite()->getDescendantAs<TextField>(name);
            EXPECT_NEAR(field->x() + field->width(), timeLeft, 0.01) << name;
        }
        const auto title = row.sprite()->getDescendantAs<TextField>("songName");
        // The default format holds the size the style asks for, while getTextFormat(0) gives the
        // size in force at the first character. Comparing the two reveals whether the title was
        // shrunk.
        const double style = title->defaultTextFormat().size.value_or(0);
        if (c.styleSize)
            EXPECT_EQ(title->getTextFormat(0).size.value_or(0), style);
        else
            EXPECT_LT(title->getTextFormat(0).size.value_or(0), style) << "wider than the room";
        // The layout check covers the whole row, but only faults that mention the title or the
        // artist count here.
        for (const std::string& fault : textLayoutFaults(*row.sprite()))
            if (fault.find("songName") != std::string::npos || fault.find("artistName") != std::string::npos)
                ADD_FAILURE() << fault;
    }
}

// With seven answers for ten questions, rows 0 to 6 are filled and row 7 is the first without a
// song. The mismatch is logged and does not keep the screen from opening.
TEST_F(PartySongsScreenTest, AShortAnswerListLogsAndFillsTheRowsItHas) {
    auto screen = open(7);
    settle();
    EXPECT_TRUE(clientLogHas("[PartySongsScreen]"));
    EXPECT_EQ(screen->rows()[6]->sprite()->getDescendantAs<TextField>("songName")->text(), "Title 6");
    EXPECT_FALSE(screen->rows()[7]->song()) << "a row without an answer stays as drawn";
}

// Ownership hides both buy buttons. Otherwise the sale picks which button shows and a free token
// picks its label, so a free token on a sale gives the sale button with the free label.
TEST_F(PartySongsScreenTest, ThePlaylistShowsOwnedFreeSaleOrPrice) {
    struct Case {
        const char* name;
        bool owned;
        int freeTokens;
        bool onSale;
        const char* label;  // of the visible buy button; null: owned
    };
    for (const Case& c : {Case{"price", false, 0, false, "150"}, Case{"free token", false, 1, false, "FEATURED_FREE"},
                          Case{"free token on sale", false, 1, true, "FEATURED_FREE"}, Case{"on sale", false, 0, true, "150"},
                          Case{"owned", true, 0, false, nullptr}}) {
        SCOPED_TRACE(c.name);
        // The user is replaced before open() so that the new recap is set up with this case's
        // tokens and owned playlists.
        proxy().updateUser(Value::object({{"id", ME},
                                          {"numberOfFreePlaylistsAvailable", c.freeTokens},
                                          {"genres", c.owned ? Value::object({{"pl1", Value::object()}}) : Value::object()}}));
        // The fixture lives through all the cases, so a sale from the pass before would otherwise
        // carry over.
        packSale.onSale.clear();
        if (c.onSale) packSale.onSale.insert("pl1");
        auto screen = open();
        settle();
        EXPECT_EQ(visible(*screen, "rightSection.ownedText"), c.owned);
        EXPECT_EQ(visible(*screen, "rightSection.checkmark"), c.owned);
        EXPECT_EQ(visible(*screen, "rightSection.buyButton"), !c.owned && !c.onSale);
        EXPECT_EQ(visible(*screen, "rightSection.buyButtonSale"), !c.owned && c.onSale);
        EXPECT_EQ(visible(*screen, "rightSection.saleText"), !c.owned && c.onSale);
        if (c.label)
            EXPECT_EQ(text(*screen, c.onSale ? "rightSection.buyButtonSale.text" : "rightSection.buyButton.text"), c.label);
        else
            EXPECT_EQ(text(*screen, "rightSection.ownedText"), "PARTY_YOU_OWN_IT");
        // The old price is the playlist's basePrice of 200, while the label's 150 comes from the
        // pack sale.
        if (c.onSale) { EXPECT_EQ(text(*screen, "rightSection.buyButtonSale.oldPrice"), "200"); }
    }
}

TEST_F(PartySongsScreenTest, APurchaseAsksForTheDetailsThenBuysAndTurnsOwned) {
    // Records each purchase call and holds the completion callback, so the test decides when the
    // purchase succeeds.
    FakePlaylistPurchaseManager purchases;
    auto screen = open();
    settle();
    tap(screen->clip()->getDescendant("rightSection.buyButton"));
    // The tap alone only sends the details request. The purchase call follows once the reply has
    // arrived, with the playlist's id from the reply's details.
    ASSERT_EQ(requestsTo("api/v3/playlist/details"), 1);
    EXPECT_EQ(sent("api/v3/playlist/details", "genreId"), "pl1");
    ASSERT_TRUE(respond("api/v3/playlist/details", Value::object({{"details", Value::object({{"genreId", "pl1"}, {"name", "Rock hits"}})}})));
    ASSERT_EQ(purchases.calls,
              std::vector<std::string>{"PlaylistPurchaseManager.makePlaylistPurchase:pl1,Buy playlist,DefaultPurchaseScenario,PartySongsScreen"});
    ASSERT_TRUE(purchases.purchased);
    // The playlist is added to the user before the callback runs, as after a real purchase. The
    // recap that is already open must then switch to owned without being reopened.
    proxy().updateUser(Value::object({{"id", ME}, {"genres", Value::object({{"pl1", Value::object()}})}}));
    purchases.purchased();
    EXPECT_TRUE(visible(*screen, "rightSection.ownedText"));
    EXPECT_FALSE(visible(*screen, "rightSection.buyButton"));

    // Details that are no JSON stop the purchase with a log.
    purchases.calls.clear();
    // Ownership is taken back, since an owned playlist has no visible buy button to tap.
    proxy().updateUser(Value::object({{"id", ME}, {"genres", Value::object()}}));
    auto again = open();
    settle();
    tap(again->clip()->getDescendant("rightSection.buyButton"));
    // The search runs from the newest request backwards and skips closed ones, because the
    // answered request of the first purchase is still in the list. It replies with raw text, which
    // the Value-based respond() helper is not used for.
    for (auto it = http.sent.rbegin(); it != http.sent.rend(); ++it)
        if ((*it)->isOpen() && endsWith((*it)->request.url, "api/v3/playlist/details")) {
            (*it)->respond("not json");
            break;
        }
    EXPECT_TRUE(purchases.calls.empty());
    EXPECT_TRUE(clientLogHas("Wrong data sent"));
}

// Two recaps are opened: the first is left by the back key during its intro, the second by the
// play button after it. Home and back lead to the party list, play to the party details.
TEST_F(PartySongsScreenTest, HomeAndPlayWaitForTheIntroWhileTheBackKeyActsAtOnce) {
    // Without a defined interstitial, leaving goes straight to the destination and no ad can blur
    // the timing.
    interstitialManager.definedIds.clear();
    NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    auto screen = open();
    ASSERT_TRUE(screen);
    // The transition in ends; the intro has just begun.
    for (int i = 0; i < 120 && NativeApplicationBackButtonUtil::transitionInProgress(); ++i) loop().advance(17);
    // Both conditions matter: the screen is active, so the ignored taps cannot be put down to the
    // transition, and the intro is still running.
    ASSERT_TRUE(screen->isActive());
    ASSERT_FALSE(screen->introDone());
    tap(screen->clip()->getDescendant("footer.homeButton"));
    tap(screen->clip()->getDescendant("footer.playButton"));
    EXPECT_EQ(screens->getCurrentScreen(), screen) << "the buttons wait for the intro";
    ASSERT_TRUE(NativeApplicationBackButtonUtil::hasBackCallback()) << "the back key is armed from setup";
    NativeApplicationBackButtonUtil::onKeyDown(
        std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK));
    settle(600);
    EXPECT_EQ(current(), "PartyListScreen");

    auto second = open();
    settle();
    ASSERT_TRUE(second->introDone());
    tap(second->clip()->getDescendant("footer.playButton"));
    settle(600);
    EXPECT_EQ(current(), "PartyDetailsScreen");
}

// A VIP, a new player and a missing definition each suffice to skip the ad. When the ad is asked
// for, the recap leaves at once if it closes immediately or shows no screen, and otherwise stays
// until the close is reported.
TEST_F(PartySongsScreenTest, LeavingShowsTheAdInterstitialOnlyWhenItMayAndGoesOnOnce) {
    struct Case {
        const char* name;
        bool vip;
        bool newPlayer;
        bool defined;
        bool closeAtOnce;
        bool showsScreen;
        bool shown;      // the interstitial is asked for
        bool waits;      // the list waits for the close
    };
    for (const Case& c : {Case{"shown and closed", false, false, true, true, true, true, false},
                          Case{"shown, waits for the close", false, false, true, false, true, true, true},
                          Case{"none shown", false, false, true, false, false, true, false},
                          Case{"VIP", true, false, true, false, true, false, false},
                          Case{"new player, ads experiment off", false, true, true, false, true, false, false},
                          Case{"no definition", false, false, false, false, true, false, false}}) {
        SCOPED_TRACE(c.name);
        // Interstitials are counted from the log, so entries of earlier cases must go before this
        // departure.
        log.clear();
        host.currentUserVip = c.vip;
        UserFlagsController::instance().setFlag(UserFlagsController::NUM_PARTY_QUIZZES_PLAYED, c.newPlayer ? 1 : 10);
        interstitialManager.definedIds = c.defined ? std::set<std::string>{"ad"} : std::set<std::string>{};
        interstitialController.closeAtOnce = c.closeAtOnce;
        interstitialController.showsScreen = c.showsScreen;
        auto screen = open();
        settle();
        tap(screen->clip()->getDescendant("footer.homeButton"));
        settle(600);
        EXPECT_EQ(interstitialsShown(), c.shown ? 1 : 0);
        // While the close is awaited the recap is still the current screen, and that reads as
        // "other".
        EXPECT_EQ(current(), c.waits ? "other" : "PartyListScreen");
        if (c.waits) {
            // The interstitial's screen takes the recap's place meanwhile.
            screens->setCurrentScreen(std::make_shared<Sprite>());
            settle(600);
            // The close arrives after the recap has lost its place on show, and must still lead on
            // to the party list.
            quizController.closeInterstitial(true);
            settle(600);
            EXPECT_EQ(current(), "PartyListScreen");
            quizController.closeInterstitial(true);
            settle(600);
        }
    }
}

// A player past the first rounds with an offer asking for its interstitial sees the pack, and
// the list after it; no ad is asked for.
TEST_F(PartySongsScreenTest, AnOfferAskingForDisplayShowsThePackInterstitialInPlaceOfTheAd) {
    const Value offer = Value::object({{"productId", "pack.1"}, {"offerExpiration", NOW + 3600}, {"price", 4.99},
                                       {"items", Value::object({{"tickets", 12}, {"powerUps", 3}})}});
    // Games not yet played are dropped and the parties loaded afresh, because the offer arrives
    // with the reply for the current parties. The load is complete once the future list has been
    // answered too.
    service().purgeNonPlayedGames();
    FuturePtr loading = service().getParties();
    respond("api/v3/party/current",
            partiesReply({{"p1", party("p1", {{"playlists", Value::object({{"pl1", Value::object({{"name", "Rock hits"}})}})}})}},
                         {{"currentOffer", offer}}));
    respond("api/v3/party/future", Value::object({{"shortEvent", Value::object()}}));
    ASSERT_TRUE(loading->isSuccess());
    PartyPackOfferPtr held = service().getCurrentOffer();
    ASSERT_TRUE(held);
    held->shouldDisplayInterstitial = true;
    log.clear();

    auto screen = open();
    settle();
    tap(screen->clip()->getDescendant("footer.homeButton"));
    settle(600);
    ASSERT_EQ(current(), "PartyPackInterstitialScreen");
    EXPECT_EQ(interstitialsShown(), 0);
    currentScreen()->futures.finished->complete();
    settle(600);
    EXPECT_EQ(current(), "PartyListScreen");

    // In production the offer's local prices are brought up to date first; prices that stay
    // missing skip the offer and leave at once.
    const std::string environment = Vono::environment();
    // The environment is global and would outlast this test, so the old value is kept and put back
    // as soon as the departure has run. The log is not cleared in between, so the final count of
    // zero ads covers both departures.
    Vono::setEnvironment("prod");
    auto again = open();
    settle();
    tap(again->clip()->getDescendant("footer.homeButton"));
    settle(600);
    Vono::setEnvironment(environment);
    EXPECT_EQ(current(), "PartyListScreen");
    EXPECT_EQ(interstitialsShown(), 0);
    EXPECT_FALSE(screens->isLoadingScreenDisplayed()) << "the overlay goes with the check";
}

// The play button's destination has to survive the detour: play leads to the bonus, and coming
// back from it leads to the party details instead of staying on the recap.
TEST_F(PartySongsScreenTest, AWaitingDailyBonusComesFirstAndThePartyDetailsAfterIt) {
    interstitialManager.definedIds.clear();
    FakeDailyBonusController bonus;
    bonus.fullDayIndex = 3;
    auto screen = open();
    settle();
    tap(screen->clip()->getDescendant("footer.playButton"));
    settle(800);
    EXPECT_EQ(current(), "DailyBonusScreen");
    // The bonus must stop waiting before the way back, as it would once claimed; otherwise the
    // recap would find it still due.
    bonus.fullDayIndex.reset();
    screens->showPreviousScreen();
    settle(800);
    EXPECT_EQ(current(), "PartyDetailsScreen");
}

}  // namespace
}  // namespace qx::test
