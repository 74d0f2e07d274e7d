/*
 * Checks whether the party manager lets a player into a party, and what the player sees when it
 * does not. A party's data and the player's balances, level and badges give a status string, the
 * status picks a popup, and the combined check waits for that popup before it fails with the
 * status. Futures are read through outcome(), which shows at each step whether something is still
 * waiting for the player. The remaining tests follow the level reward and grand prize popups and
 * the ways to the party list and details screens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "party/logic/PartyManagerFixture.h"
#include "party/logic/PartyQuiz.h"
#include "support/FakeInterstitialController.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

class PartyManagerEligibilityTest : public test::PartyManagerFixture {
protected:
    // Level 3 is one short of the level 4 demanded in the table below, so that row fails by the
    // smallest margin.
    PartyManagerEligibilityTest() { service().processLevelAndXP(Value::object({{"level", 3}})); }

    PartyPtr storeParty(const std::string& id, std::initializer_list<ValueObject::Entry> extra = {}) {
        // The party starts from the fixture's current one, which began an hour ago and ends in an
        // hour, so a test names only what differs. The returned object is the one handed to the
        // store.
        auto p = std::make_shared<Party>(id);
        p->updateWithObject(party(id, extra));
        Vono::store().updateModel(p, true);
        return p;
    }
    // Settles a future's outcome as "done", "failed:<error>" or "pending".
    static std::string outcome(const FuturePtr& future) {
        // Completion is tested first because a pending future has no result to look into. A
        // failure without a text reads as a bare "failed:".
        if (!future->isComplete()) return "pending";
        if (future->isSuccess()) return "done";
        return "failed:" + ServerError::textOf(future->result()->getLeft());
    }
};

// Some rows break several rules at once, which pins the order of the checks. The first party has
// ended, yet the answer is CANT_AFFORD_ENTRY, because it asks for 4 power-ups and the player has
// 3. Having rounds left matters too: with 1 of 3 played the entry price of 9 tickets is ignored,
// with 3 of 3 played it counts again. The last two rows mark the ticket limit, where 6 fails and 5
// passes with 5 held.
TEST_F(PartyManagerEligibilityTest, TheFirstFailingRowDecides) {
    // The player: 5 tickets, 3 power-ups, level 3, no VIP, no badges.
    struct Case {
        const char* name;
        std::vector<ValueObject::Entry> data;
        const char* status;
    };
    const std::vector<Case> cases = {
        {"ended, unentered, unaffordable limited party",
         {{"maxRounds", 3}, {"ticketsToEnter", 2}, {"powerUpsToEnter", 4}, {"endTime", NOW - 10}},
         "CANT_AFFORD_ENTRY"},
        {"all rounds played, a new entry unaffordable",
         {{"maxRounds", 3}, {"roundsPlayed", 3}, {"myRank", 2}, {"ticketsToEnter", 9}}, "CANT_AFFORD_ENTRY"},
        {"entered limited party with rounds left", {{"maxRounds", 3}, {"roundsPlayed", 1}, {"myRank", 2},
                                                   {"ticketsToEnter", 9}}, "SUCCESS"},
        {"ended", {{"endTime", NOW - 10}}, "EVENT_CLOSED"},
        {"future", {{"startTime", NOW + 60}}, "EVENT_NOT_OPEN_YET"},
        {"level", {{"requirements", Value::object({{"level", 4}})}}, "INSUFFICIENT_LEVEL"},
        {"badges", {{"requirements", Value::object({{"badges", Value::object({{"rock", 2}})}})}},
         "INSUFFICIENT_BADGE_COUNT"},
        {"vip", {{"requirements", Value::object({{"vipStatus", true}})}}, "INSUFFICIENT_VIP"},
        {"tickets", {{"ticketCost", 6}}, "NOT_ENOUGH_TICKETS"},
        {"affordable", {{"ticketCost", 5}}, "SUCCESS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value data = party(c.name);
        // The row's values replace the defaults of the current party, so a row without an endTime
        // is still open.
        for (const auto& [key, value] : c.data) data.set(key, value);
        Party p(c.name);
        p.updateWithObject(data);
        EXPECT_EQ(manager.getEligibilityForEvent(p), c.status);
    }

    PartyPtr full = storeParty("full");
    // Fullness is set on the party object through its setter, not through the party data as in the
    // rows above.
    full->setIsFull(true);
    EXPECT_EQ(manager.getEligibilityForEvent(*full), "EVENT_FULL");
}

TEST_F(PartyManagerEligibilityTest, AStartedRoundAndUnlimitedTicketsNeedNoTickets) {
    PartyPtr p = storeParty("p1", {{"ticketCost", 20}});
    // Confirms that 20 tickets are out of reach with 5 held, so the later SUCCESS can only come
    // from the started round.
    EXPECT_EQ(manager.getEligibilityForEvent(*p), "NOT_ENOUGH_TICKETS");
    manager.storeQuizData(CachedQuizData("p1", {}, Value::object({{"id", "q1"}})));
    PartyQuiz quiz(p, "pl", {}, {}, 0, Value::object({{"id", "q1"}}));
    quiz.setId("q1");
    // The performance has no answers, so starting the round is enough; the quiz has the id q1 of
    // the cached quiz data. Storing must succeed, or the next check would prove nothing.
    ASSERT_TRUE(manager.storeQuizPerformance(quiz, MyQuizAnswers({})));
    EXPECT_EQ(manager.getEligibilityForEvent(*p), "SUCCESS") << "a round started and left resumes at no cost";

    // A second party without a started round, so only the unlimited period can let the player in.
    // The balance is 0 and the price 20, with the period ending 600 seconds after NOW.
    PartyPtr other = storeParty("p2", {{"ticketCost", 20}});
    proxy().currentUser()->updateTickets(Value::object({{"balance", 0}, {"unlimitedUntil", NOW + 600}}));
    EXPECT_EQ(manager.getEligibilityForEvent(*other), "SUCCESS");
}

TEST_F(PartyManagerEligibilityTest, EachStatusShowsItsPopupAndTheCheckFailsWithTheStatus) {
    struct Case {
        const char* status;
        const char* popup;
    };
    // The popup text lists title, description with its arguments in braces, button and picture.
    // The level, badge and VIP requirements use "record", the other statuses here "brokenRecord".
    const std::vector<Case> cases = {
        {"MAX_ROUNDS_PLAYED", "PARTY_MAX_ROUNDS_PLAYED_TITLE|PARTY_MAX_ROUNDS_PLAYED_DESC|OK_BTN|brokenRecord"},
        {"CANT_AFFORD_ENTRY", "PARTY_ERROR_GETTING_QUIZ_TITLE|PARTY_COST_NOT_MET_DESC|OK_BTN|brokenRecord"},
        {"EVENT_CLOSED", "PARTY_CLOSED_TITLE|PARTY_CLOSED_DESC|OK_BTN|brokenRecord"},
        {"EVENT_FULL", "PARTY_FULL_TITLE|PARTY_FULL_DESC|OK_BTN|brokenRecord"},
        {"EVENT_NOT_OPEN_YET", "PARTY_NOT_OPEN_YET_TITLE|PARTY_NOT_OPEN_YET_DESC|OK_BTN|brokenRecord"},
        {"INSUFFICIENT_LEVEL", "Insufficient level|PARTY_INSUFFICIENT_LEVEL_DESC{level=12}|OK_BTN|record"},
        {"INSUFFICIENT_BADGE_COUNT", "PARTY_NEEDS_BADGE_TITLE|PARTY_NEEDS_BADGE_DESC{numBadges=2,badgeName=PARTY_BADGE_TOP_HITS}|OK_BTN|record"},
        {"INSUFFICIENT_VIP", "PARTY_NEEDS_VIP_TITLE|PARTY_NEEDS_VIP_DESC|OK_BTN|record"},
        {"SERVER_ON_FIRE", "PARTY_ERROR_GETTING_QUIZ_TITLE|PARTY_ERROR_GETTING_QUIZ_DESC{errorStatus=SERVER_ON_FIRE}|OK_BTN|brokenRecord"},
    };
    // The level 12 and the two top-hits badges in the expected texts come from this party; the
    // status alone does not carry them.
    PartyPtr p = storeParty("p1", {{"requirements", Value::object({{"level", 12}, {"badges", Value::object({{"top-hits", 2}})}})}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        FuturePtr shown = PartyManager::showEligibilityErrorPopup(c.status, p);
        EXPECT_EQ(shownPopup(), c.popup);
        EXPECT_EQ(outcome(shown), "pending");
        pressPopupButton();
        // A known status ends its popup's future in success once the button is pressed. An unknown
        // one fails with an empty text, though its popup names the status.
        EXPECT_EQ(outcome(shown), std::string(c.status) == "SERVER_ON_FIRE" ? "failed:" : "done");
    }
    // SUCCESS is done at once, with no button to press.
    EXPECT_EQ(outcome(PartyManager::showEligibilityErrorPopup("SUCCESS", p)), "done");

    // The popup's own future would end as "done", but the check turns that into a failure carrying
    // the status, so a caller can chain the entry behind it. The player also lacks the badges, and
    // the level is reported first.
    FuturePtr check = manager.getEligibilityWithErrorPopups(p);
    EXPECT_EQ(shownPopup(), "Insufficient level|PARTY_INSUFFICIENT_LEVEL_DESC{level=12}|OK_BTN|record");
    pressPopupButton();
    EXPECT_EQ(outcome(check), "failed:INSUFFICIENT_LEVEL");
}

TEST_F(PartyManagerEligibilityTest, TicketStatusesLeadToTheTicketShopWhoseFutureIsTheResult) {
    PartyPtr p = storeParty("p1", {{"ticketCost", 9}});
    for (const char* status : {"NOT_ENOUGH_TICKETS", "NO_UNLIMITED_TICKETS"}) {
        SCOPED_TRACE(status);
        FuturePtr shown = PartyManager::showEligibilityErrorPopup(status, p);
        const std::string key = status == std::string("NOT_ENOUGH_TICKETS") ? "NOT_ENOUGH_TICKETS" : "NO_UNLIMITED_TICKETS";
        EXPECT_EQ(shownPopup(), "PARTY_" + key + "_TITLE|PARTY_" + key + "_DESC|OK_BTN|record");
        pressPopupButton();
        // The button opens the shop, and the future to complete belongs to it; without this guard
        // the lines below would dereference null.
        ASSERT_TRUE(test::RecordingShopPopupController::last && test::RecordingShopPopupController::last->ticketFuture);
        EXPECT_EQ(outcome(shown), "pending") << "the ticket shop is open";
        // Closing the popup is not enough: the future follows the shop's, so it moves only now.
        test::RecordingShopPopupController::last->ticketFuture->complete(Value(true));
        EXPECT_EQ(outcome(shown), "done");
    }

    FuturePtr check = manager.getEligibilityWithErrorPopups(p);
    pressPopupButton();
    test::RecordingShopPopupController::last->ticketFuture->complete(Value(true));
    // Even a shop that completes with true does not turn the check into a success; the caller has
    // to ask again to enter with new tickets.
    EXPECT_EQ(outcome(check), "failed:NOT_ENOUGH_TICKETS") << "the check fails once the shop closes";
}

TEST_F(PartyManagerEligibilityTest, ALevelStartingALeagueShowsTheLeaguePopupElseTheLevelPopup) {
    // Level 26 is the first gold level, so the league popup appears, with the 5 power-ups passed
    // along in its second argument. Level 27 lies inside gold and gets the ordinary level popup
    // with its 300 coins.
    FuturePtr league = PartyManager::showLevelRewardPopup(LevelRewardData(26, 0, 5));
    ASSERT_TRUE(recordingPopup());
    EXPECT_EQ(recordingPopup()->className, "PartyNewLeaguePopUp");
    EXPECT_EQ(recordingPopup()->arguments.at(0).toText(), "GOLD_LEAGUE");
    EXPECT_EQ(recordingPopup()->arguments.at(1).get("powerUps").toInt(), 5);
    EXPECT_EQ(outcome(league), "pending");
    // Nothing but the removal of the popup settles the future, so the caller waits however the
    // popup is closed.
    screens->removePopup();
    EXPECT_EQ(outcome(league), "done");

    FuturePtr level = PartyManager::showLevelRewardPopup(LevelRewardData(27, 300));
    ASSERT_TRUE(test::FakePartyLevelRewardPopup::last);
    ASSERT_TRUE(test::FakePartyLevelRewardPopup::last->reward);
    EXPECT_EQ(test::FakePartyLevelRewardPopup::last->reward->level(), 27);
    EXPECT_EQ(test::FakePartyLevelRewardPopup::last->reward->coins(), 300);
    EXPECT_EQ(outcome(level), "pending");
    screens->removePopup();
    EXPECT_EQ(outcome(level), "done");
}

TEST_F(PartyManagerEligibilityTest, TheGrandPrizePopupComesBeforeTheFirstRoundOnly) {
    const Value grandPrize = Value::object({{"externalTermsUrl", "https://terms"}, {"detailsButtonLabel", "d"},
                                            {"popupTitleText", "t"}, {"popupBodyText", "b"}, {"popupLinkText", "l"},
                                            {"popupYesText", "y"}, {"popupNoText", "n"}});
    // Two parties need no question and are done at once: one without grand prize data, and one
    // that has it but already counts a played round.
    PartyPtr plain = storeParty("plain");
    EXPECT_EQ(outcome(PartyManager::checkGrandWinnerStatus(plain)), "done");
    PartyPtr played = storeParty("played", {{"grandWinnerData", grandPrize}, {"roundsPlayed", 1}});
    EXPECT_EQ(outcome(PartyManager::checkGrandWinnerStatus(played)), "done");
    PartyPtr first = storeParty("first", {{"grandWinnerData", grandPrize}});
    FuturePtr asked = PartyManager::checkGrandWinnerStatus(first);
    ASSERT_TRUE(recordingPopup());
    EXPECT_EQ(recordingPopup()->className, "GrandWinnerPartyPopUp");
    // The future stays open until the player answers, which holds back whatever is chained behind
    // it.
    EXPECT_EQ(outcome(asked), "pending");
    EXPECT_TRUE(PartyManager::canViewDetails(*first));
}

TEST_F(PartyManagerEligibilityTest, ThePartyListComesByWayOfTheVipInterstitialOrTheIntroduction) {
    test::FakeInterstitialController interstitials;
    // The flag asks for the interstitial from the start, so its absence on the first call is due
    // to the false argument alone.
    UserFlagsController::instance().setFlag("shouldShowVIPVsLimitedPlaylists", true);

    PartyManager::showPartyList(false);
    EXPECT_TRUE(interstitials.calls.empty()) << "only a caller that allows it gets the interstitial";
    ASSERT_TRUE(currentScreen());
    EXPECT_EQ(currentScreen()->className, "PartyFTUEScreen") << "the first visit shows the introduction";
    // The first visit sets this flag, which is why the second half of the test reaches the list
    // without the introduction.
    EXPECT_TRUE(proxy().currentUser()->hasFlag("PartyButtonHit"));
    currentScreen()->futures.onButtonClicked->complete();
    loop().advance(2000);
    EXPECT_EQ(currentScreen()->className, "PartyListScreen");

    // A plain sprite replaces the list screen, so a PartyListScreen seen later must be a new one.
    screens->setCurrentScreen(std::make_shared<Sprite>());
    PartyManager::showPartyList(true);
    EXPECT_EQ(interstitials.calls, Strings{"InterstitialController.showVipVsLimitedPartiesInterstitial"});
    // The flag is cleared as soon as the interstitial is requested, before the player has
    // answered.
    EXPECT_FALSE(proxy().currentUser()->getFlagValue("shouldShowVIPVsLimitedPlaylists").toBool());
    EXPECT_EQ(currentScreen(), nullptr) << "nothing more until the player answers";
    // Declining fails the interstitial's future, yet the list still opens: the answer delays the
    // list but does not block it.
    interstitials.vipVsLimitedParties->fail(Value("declined"));
    loop().advance(2000);
    ASSERT_TRUE(currentScreen());
    EXPECT_EQ(currentScreen()->className, "PartyListScreen");
    EXPECT_EQ(interstitials.calls.size(), 1u);
}

TEST_F(PartyManagerEligibilityTest, PartyDetailsPreloadAVideoAndPushUnlessATransitionShapeIsGiven) {
    PartyPtr p = storeParty("p1");
    // The count is compared with its value before the call, so loads made while setting up do not
    // matter.
    const int before = fakes.videoService->loadRequests;
    PartyManager::showPartyDetails(p);
    EXPECT_EQ(fakes.videoService->loadRequests, before + 1);
    ASSERT_TRUE(currentScreen());
    EXPECT_EQ(currentScreen()->className, "PartyDetailsScreen");
    // The details screen receives the party itself as its second argument, not a copy or an id.
    EXPECT_EQ(currentScreen()->arguments.at(1).as<Party>(), p);
}

}  // namespace
}  // namespace qx
