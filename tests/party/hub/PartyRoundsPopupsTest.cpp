/*
 * Puts the redo, not-enough, entry and grand prize popups on the stage and closes them by button,
 * overlay or back key, checking how the future of each one settles. A test builds a popup, shows
 * it with show(), attaches record() to its future and only then triggers the close. The recorded
 * string pairs success or failure with whether screens.popup was still set at that moment, so the
 * order of settling and removal is under test as well as the result. Texts, picture labels and
 * promotion events are checked along the way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/MobileDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "party/badges/TicketsHeader.h"
#include "party/hub/GrandWinnerPartyPopUp.h"
#include "party/hub/PartyEnterRoundsPopup.h"
#include "party/hub/PartyHubFixture.h"
#include "party/hub/PartyRedoRoundsPopUp.h"
#include "party/hub/PartyRoundsNotEnoughPopup.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

// The four popups between the details footer and a round, each on the stage as the screen
// manager's current popup.
class PartyRoundsPopupsTest : public test::PartyHubFixture {
protected:
    PartyRoundsPopupsTest() {
        TicketsHeader::installPopupHeaderFactories();
        // The entry cost (2 tickets, 4 power-ups) and the redo cost (1 and 3) have no number in
        // common, so a popup that reads the wrong pair fails its text checks.
        party->updateWithObject(Value::object({{"startTime", NOW - 60}, {"endTime", NOW + 3600}, {"name", "Disco"},
                                               {"badgeId", "rock"}, {"maxRounds", 3}, {"ticketsToEnter", 2},
                                               {"powerUpsToEnter", 4}, {"ticketsToRedo", 1}, {"powerUpsToRedo", 3}}));
    }

    // Stands in for the screen manager: the popup is made current by hand before it joins the
    // stage, because record() and the overlay and back key tests rely on screens.popup. The
    // overlay is added first so that the popup lies above it. The 600 ms let whatever the popup
    // starts on arrival run before a test taps anything.
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> popup) {
        screens.popup = popup;
        stage->addChild(screens.overlay);
        stage->addChild(popup);
        loop().advance(600);
        return popup;
    }
    static std::string text(const MovieClipPtr& view, const char* path) {
        auto field = view ? view->getDescendantAs<TextField>(path) : nullptr;
        return field ? field->text() : "<none>";
    }
    // "success", "failure" or "pending", with whether the popup was still current then.
    void record(const FuturePtr& future, std::string& outcome) {
        // The reset comes before the subscription, so an outcome left from an earlier popup cannot
        // satisfy a later check, and a callback that runs at once is not overwritten.
        outcome = "pending";
        // The callback keeps a reference to the caller's string, which therefore has to live until
        // the future has settled. screens.popup is read inside the callback, not afterwards, which
        // is what tells "shown" from "gone".
        future->onResult([this, &outcome](const Either& result) {
            outcome = std::string(result.isRight() ? "success" : "failure") + (screens.popup ? " shown" : " gone");
        });
    }
    // The key goes to the native back button handler and not to a popup, so the way from that
    // handler to the current popup is exercised too.
    static void backKey() {
        NativeApplicationBackButtonUtil::onKeyDown(std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, 16777238));
    }
    // "promoType:promoName:interaction" of each promotion event.
    std::vector<std::string> promotions() {
        // Work still queued on the loop may add records, so it runs before they are read.
        loop().flush();
        std::vector<std::string> out;
        // Each entry starts with the record's eventName. An event without an interaction ends in a
        // bare colon, as in "promoDisplay:party redo rounds popup:".
        for (const Value& r : allRecords())
            if (r["eventName"].text() == "promoDisplay" || r["eventName"].text() == "promoAction")
                out.push_back(r["eventName"].text() + ":" + r["promoName"].text() + ":" + r["promoInteraction"].text());
        return out;
    }

    PartyPtr party = std::make_shared<Party>("p1");
};

TEST_F(PartyRoundsPopupsTest, TheRedoPopupShowsTheRedoCostAndSettlesBeforeItGoes) {
    auto popup = show(std::make_shared<PartyRedoRoundsPopUp>(party));
    // The checks below dereference the clip, so a popup without one has to end the test here.
    ASSERT_TRUE(popup->clip());
    EXPECT_EQ(text(popup->clip(), "tickets"), "1");
    EXPECT_EQ(text(popup->clip(), "powerups"), "3");
    EXPECT_EQ(text(popup->clip(), "yesButton.text"), "REDO_BTN");
    EXPECT_EQ(popup->clip()->getDescendantAs<MovieClip>("topGraphic")->currentLabel(), "badge");
    std::string outcome;
    record(popup->future(), outcome);
    tap(popup->clip()->getChildByName("yesButton"));
    // The test runs no clock of its own after the tap. The callback must see the popup still
    // current, and the next check must find it cleared.
    EXPECT_EQ(outcome, "success shown");
    EXPECT_EQ(screens.popup, nullptr) << "gone at once, without sliding out";
    // One display event is the whole list: accepting the redo adds no promoAction.
    EXPECT_EQ(promotions(), std::vector<std::string>{"promoDisplay:party redo rounds popup:"});
}

TEST_F(PartyRoundsPopupsTest, EveryOtherCloseOfTheRedoPopupFailsIt) {
    // Each way of closing gets a fresh popup and future, since a future settles once.
    for (const char* how : {"no", "overlay", "back"}) {
        SCOPED_TRACE(how);
        auto popup = show(std::make_shared<PartyRedoRoundsPopUp>(party));
        std::string outcome;
        record(popup->future(), outcome);
        if (std::string(how) == "no") tap(popup->clip()->getChildByName("noButton"));
        if (std::string(how) == "overlay") tap(screens.overlay);
        if (std::string(how) == "back") backKey();
        loop().advance(1000);
        // The order is the reverse of the yes button's: here the popup has already gone when the
        // failure arrives.
        EXPECT_EQ(outcome, "failure gone");
    }
}

TEST_F(PartyRoundsPopupsTest, TheNotEnoughPopupShowsTheRedoCostAndSettlesBeforeItGoes) {
    auto popup = show(std::make_shared<PartyRoundsNotEnoughPopup>(party));
    EXPECT_EQ(text(popup->clip(), "tickets"), "1");
    EXPECT_EQ(text(popup->clip(), "powerups"), "3");
    // This popup offers the single "button" in place of the yes button, so the yes button must be
    // hidden and not merely unused.
    EXPECT_FALSE(popup->clip()->getChildByName("yesButton")->visible());
    std::string outcome;
    record(popup->future(), outcome);
    tap(popup->clip()->getChildByName("button"));
    loop().advance(1000);
    EXPECT_EQ(outcome, "success shown");
    EXPECT_EQ(screens.popup, nullptr);
    // The event carries the same promotion name as the redo popup's, so the two cannot be told
    // apart by promoName.
    EXPECT_EQ(promotions(), (std::vector<std::string>{"promoDisplay:party redo rounds popup:"}));

    auto closed = show(std::make_shared<PartyRoundsNotEnoughPopup>(party));
    record(closed->future(), outcome);
    tap(screens.overlay);
    loop().advance(1000);
    // Unlike the redo popup, which is gone by the time it fails, this one fails while still
    // current, even when the overlay closes it.
    EXPECT_EQ(outcome, "failure shown");
}

// The same gesture means different things before and after the yes button: an overlay tap on panel
// one gives "failure gone", on panel two "success gone". Each row starts from a new popup, walks
// to its panel, closes it there and compares the recorded outcome.
TEST_F(PartyRoundsPopupsTest, TheEntryPopupRunsItsPanelsAndAnAcceptedEntryStandsWhateverClosesIt) {
    struct Case {
        const char* name;
        bool enter;
        int panel;  // the panel closed
        const char* how;
        const char* outcome;
    };
    const std::vector<Case> cases = {
        {"cancel", false, 1, "cancel", "failure gone"},
        {"overlay on panel one", false, 1, "overlay", "failure gone"},
        {"back on panel one", false, 1, "back", "failure gone"},
        {"boosts button", true, 2, "button", "success gone"},
        {"overlay on the boosts", true, 2, "overlay", "success gone"},
        {"back on the boosts", true, 2, "back", "success gone"},
        {"boost info button", true, 3, "button", "success gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto popup = show(std::make_shared<PartyEnterRoundsPopup>(party));
        ASSERT_EQ(popup->panel(), 1);
        EXPECT_EQ(text(popup->clip(), "tickets"), "2");
        // 2 and 4 are the entry cost; the redo cost would read 1 and 3.
        EXPECT_EQ(text(popup->clip(), "powerups"), "4");
        EXPECT_FALSE(popup->clip()->getChildByName("button")->visible());
        std::string outcome;
        record(popup->future(), outcome);
        if (c.enter) {
            tap(popup->clip()->getChildByName("yesButton"));
            loop().advance(1000);
            ASSERT_EQ(popup->panel(), 2);
            EXPECT_EQ(popup->clip()->getDescendantAs<MovieClip>("topGraphic")->currentLabel(), "boostsParty");
        }
        // Panel three is reached from panel two, so a row with panel 3 needs enter set as well.
        if (c.panel == 3) {
            tap(popup->clip()->getChildByName("seePreviousOpponentsMC"));
            loop().advance(1000);
            ASSERT_EQ(popup->panel(), 3);
            EXPECT_EQ(popup->clip()->numChildren() > 0, true);
        }
        // Accepting the entry and moving between panels must not settle the future yet; the
        // success is held back until the popup closes.
        EXPECT_EQ(outcome, "pending");
        const std::string how = c.how;
        if (how == "cancel") tap(popup->clip()->getChildByName("noButton"));
        if (how == "button") tap(popup->clip()->getChildByName("button"));
        if (how == "overlay") tap(screens.overlay);
        if (how == "back") backKey();
        loop().advance(1000);
        EXPECT_EQ(outcome, c.outcome) << "settled after the removal";
    }
    // Asked once after the loop, so it covers the popups of all the rows.
    EXPECT_TRUE(promotions().empty()) << "the entry popup sends no promotion events";
}

TEST_F(PartyRoundsPopupsTest, TheGrandPrizePopupGrowsWithItsBodyAndItsLinkOpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    auto registry = NativeServiceRegistry::instance();
    ASSERT_TRUE(registry);
    const auto previous = registry->deviceCapabilities();
    // The replacement opener notes each address instead of leaving the app, so the test can count
    // what the link really opened.
    registry->setDeviceCapabilities(std::make_shared<MobileDeviceCapabilities>(
        std::vector<std::string>{}, [&](const std::string& url) {
            opened.push_back(url);
            return true;
        }));
    // Only the body and the address vary between the parties, so a difference in layout between
    // two popups comes from the body text.
    const auto withBody = [&](const std::string& body, const std::string& url) {
        auto p = std::make_shared<Party>("gp");
        p->updateWithObject(Value::object({{"grandWinnerData", Value::object({{"externalTermsUrl", url},
                                                                              {"detailsButtonLabel", "Terms"},
                                                                              {"popupTitleText", "Win a trip"},
                                                                              {"popupBodyText", body},
                                                                              {"popupLinkText", "Read the terms"},
                                                                              {"popupYesText", "Let's go"},
                                                                              {"popupNoText", "Later"}})}}));
        return p;
    };
    auto shortOne = show(std::make_shared<GrandWinnerPartyPopUp>(withBody("One line.", "https://example.com/terms")));
    ASSERT_TRUE(shortOne->clip());
    // These two measurements are the baseline for the four-line popup further down.
    const double shortHeight = shortOne->clip()->getChildByName("background")->height();
    const double shortLink = shortOne->clip()->getChildByName("grandWinnerButton")->y();
    EXPECT_EQ(text(shortOne->clip(), "title"), "Win a trip");
    EXPECT_EQ(text(shortOne->clip(), "grandWinnerButton.textfield"), "Read the terms");
    EXPECT_EQ(shortOne->clip()->getDescendantAs<MovieClip>("topGraphic")->currentLabel(), "grandWinnerParty");
    tap(shortOne->clip()->getChildByName("grandWinnerButton"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/terms"});
    EXPECT_EQ(screens.popup, shortOne) << "the link leaves the popup open";
    std::string outcome;
    record(shortOne->future(), outcome);
    tap(shortOne->clip()->getChildByName("yesButton"));
    loop().advance(1000);
    EXPECT_EQ(outcome, "success gone");

    auto longOne = show(std::make_shared<GrandWinnerPartyPopUp>(
        withBody("A first line of the prize.\nA second line.\nA third line.\nAnd a fourth.", "javascript:alert(1)")));
    const double growth = longOne->clip()->getChildByName("background")->height() - shortHeight;
    EXPECT_GT(growth, 20);
    // The link has to move down by exactly what the background gained: if the background grows by
    // 60, the link's y grows by 60, give or take half a unit.
    EXPECT_NEAR(longOne->clip()->getChildByName("grandWinnerButton")->y() - shortLink, growth, 0.5);
    auto background = longOne->clip()->getChildByName("background");
    auto yes = longOne->clip()->getChildByName("yesButton");
    // The yes button keeps a margin of 10 to the lower edge: on a background 300 high its bottom
    // lies at 290.
    EXPECT_NEAR(yes->y() + yes->height(), background->height() - 10, 0.5);
    tap(longOne->clip()->getChildByName("grandWinnerButton"));
    // The list still holds the address from the first popup, so a size of 1 means this tap added
    // nothing.
    EXPECT_EQ(opened.size(), 1u) << "a script address is refused";
    record(longOne->future(), outcome);
    tap(screens.overlay);
    loop().advance(1000);
    EXPECT_EQ(outcome, "failure gone");
    // The installed opener refers to the local list of opened addresses, so the earlier
    // capabilities go back before that list is destroyed.
    registry->setDeviceCapabilities(previous);
}

}  // namespace
}  // namespace qx
