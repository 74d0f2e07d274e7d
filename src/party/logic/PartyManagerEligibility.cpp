// The party manager's eligibility check with its popups, the level-reward and grand-prize
// popups, and the ways back to the party hub.

#include <map>

#include "core/native/IVideoRewardService.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/Translations.h"
#include "core/value/ClassName.h"
#include "party/badges/BadgeConfig.h"
#include "party/logic/IPartyLevelRewardPopup.h"
#include "party/logic/Party.h"
#include "party/logic/PartyLeague.h"
#include "party/logic/PartyManager.h"
#include "server/IGameHost.h"
#include "server/IInterstitialController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "ui/IScreenManager.h"
#include "ui/popups/IPartyPopup.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Turns a party and the signed-in player's state into one status string, and that string into a
// popup and a future. getEligibilityForEvent only decides; getEligibilityWithErrorPopups calls it
// and hands a refusing status to showEligibilityErrorPopup, which looks up the texts in a table.
// The status strings are the link between them: a status without a table entry gets the general
// error popup. The player and the screen manager are looked up anew at each call, and every path
// has an answer for their absence. The hub functions at the end use the same lookups.
std::shared_ptr<User> partyManagerEligibilityPlayer() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

std::string text(const std::string& key, const Value& values = {}) { return Translations::getText(key, values); }

// The one-button popup of a status: its texts, its art and what follows its button.
struct StatusPopup {
    // Translation key; null makes showEligibilityErrorPopup use INSUFFICIENT_LEVEL_TITLE as it
    // stands.
    const char* title;
    // Translation key; only the level and badge statuses get values to fill into this text.
    const char* text;
    bool errorArt;
    // The ticket shop follows the popup.
    bool ticketShop = false;
};

// Built at the first call and kept from then on, so references into it stay valid. An entry that
// leaves out the fourth value gets ticketShop = false.
const std::map<std::string, StatusPopup, std::less<>>& statusPopups() {
    static const std::map<std::string, StatusPopup, std::less<>> table = {
        {"MAX_ROUNDS_PLAYED", {"PARTY_MAX_ROUNDS_PLAYED_TITLE", "PARTY_MAX_ROUNDS_PLAYED_DESC", true}},
        {"CANT_AFFORD_ENTRY", {"PARTY_ERROR_GETTING_QUIZ_TITLE", "PARTY_COST_NOT_MET_DESC", true}},
        {"EVENT_CLOSED", {"PARTY_CLOSED_TITLE", "PARTY_CLOSED_DESC", true}},
        {"EVENT_FULL", {"PARTY_FULL_TITLE", "PARTY_FULL_DESC", true}},
        {"EVENT_NOT_OPEN_YET", {"PARTY_NOT_OPEN_YET_TITLE", "PARTY_NOT_OPEN_YET_DESC", true}},
        {"INSUFFICIENT_LEVEL", {nullptr, "PARTY_INSUFFICIENT_LEVEL_DESC", false}},
        {"INSUFFICIENT_BADGE_COUNT", {"PARTY_NEEDS_BADGE_TITLE", "PARTY_NEEDS_BADGE_DESC", false}},
        {"INSUFFICIENT_VIP", {"PARTY_NEEDS_VIP_TITLE", "PARTY_NEEDS_VIP_DESC", false}},
        {"NOT_ENOUGH_TICKETS", {"PARTY_NOT_ENOUGH_TICKETS_TITLE", "PARTY_NOT_ENOUGH_TICKETS_DESC", false, true}},
        {"NO_UNLIMITED_TICKETS", {"PARTY_NO_UNLIMITED_TICKETS_TITLE", "PARTY_NO_UNLIMITED_TICKETS_DESC", false, true}},
    };
    return table;
}

// The untranslated title of the level popup.
constexpr const char* INSUFFICIENT_LEVEL_TITLE = "Insufficient level";

// Only the new-league popup gets this object; the level-up popup is handed the LevelRewardData
// itself through setData.
Value rewardObject(const LevelRewardData& reward) {
    return Value::object({{"level", reward.level()},
                          {"coins", reward.coins()},
                          {"powerUps", reward.powerUps()},
                          {"vipDays", reward.vipDays()},
                          {"tickets", reward.tickets()}});
}

}  // namespace

// The first matching rule wins, so the order decides which popup the player sees: a party both
// ended and full reports closed, while a limited party that the player cannot afford reports that
// even when it has ended. The player's party data is dereferenced without a test, so the service
// must supply it.
std::string PartyManager::getEligibilityForEvent(const Party& party) {
    auto user = partyManagerEligibilityPlayer();
    // Without a player both balances are 0, so any positive price counts as too high.
    const int tickets = user ? user->tickets() : 0;
    const int powerups = user ? user->powerups() : 0;
    MyPartyDataPtr mine = _partyService.getMyPartyData();
    const PartyRequirements& requirements = party.requirements();

    // The entry price matters only for a rank of -1 or once the rounds are used up, and one
    // shortage is enough. With ticketsToEnter 3 and 2 tickets, a player of rank -1 is stopped
    // here, while one of rank 5 with rounds left goes on to the next checks.
    if (party.hasLimitedRounds() && (party.myRank() == -1 || party.maxRoundsPlayed()) &&
        (tickets < party.ticketsToEnter() || powerups < party.powerUpsToEnter()))
        return std::string(PartyService::ERROR_CANT_AFFORD_ENTRY);
    if (party.isEnded()) return std::string(PartyService::ERROR_PARTY_CLOSED);
    if (party.isFull()) return std::string(PartyService::ERROR_PARTY_FULL);
    if (party.getState() == Party::STATE_FUTURE) return std::string(PartyService::ERROR_PARTY_NOT_OPEN_YET);
    // Reaching the level is enough: a requirement of 5 lets level 5 through and stops level 4.
    if (requirements.level() > mine->level()) return std::string(PartyService::ERROR_INSUFFICIENT_LEVEL);
    if (!requirements.badges().empty() && !mine->hasBadges(requirements.badges()))
        return std::string(PartyService::ERROR_INSUFFICIENT_BADGE);
    if (requirements.vipStatus()) {
        // A missing host counts as no VIP, so the party stays closed rather than open.
        IGameHost* host = IGameHost::installed();
        if (!host || !host->isCurrentUserVip()) return std::string(PartyService::ERROR_INSUFFICIENT_VIP);
    }
    // An unlimited ticket or a round already started lifts the ticket price; without the second
    // exception a player would need the price again to go on with a started round. Otherwise the
    // balance must cover the cost: a cost of 2 passes with 2 tickets and fails with 1.
    const bool unlimited = user && user->hasUnlimitedTicket();
    if (!unlimited && !hasStoredQuizPerformance(party.id()) && party.ticketCost() > tickets)
        return std::string(PartyService::ERROR_NOT_ENOUGH_TICKETS);
    return std::string(PartyService::SUCCESS);
}

// The future completes only for an eligible player, which is what lets callers hang the next step
// on its success.
FuturePtr PartyManager::getEligibilityWithErrorPopups(const std::shared_ptr<Party>& party) {
    if (!party) return Future::failed(Value("Party is null"));
    const std::string status = getEligibilityForEvent(*party);
    if (status == PartyService::SUCCESS) return Future::completed(Value(status));
    // The failure is reported only after the popup, and the ticket shop where one follows, is
    // done. Buying tickets there does not turn the refusal into a success; the player has to start
    // again. A non-null failure of the popup itself replaces the status: EVENT_FULL normally fails
    // with "EVENT_FULL", but without a screen manager with "no screen manager".
    return showEligibilityErrorPopup(status, party)->chainResult([status](const Either& shown) {
        return Future::failed(shown.isLeft() && !shown.getLeft().isNull() ? shown.getLeft() : Value(status));
    });
}

// The party may be null; the level and badge texts are then fetched without their values.
FuturePtr PartyManager::showEligibilityErrorPopup(const std::string& status, const std::shared_ptr<Party>& party) {
    if (status == PartyService::SUCCESS) return Future::completed();
    ScreenManager* screens = ScreenManager::installedManager();
    if (!screens) return Future::failed(Value("no screen manager"));
    auto it = statusPopups().find(status);
    // A status missing from the table still reaches the player, with its raw name passed into the
    // text as errorStatus.
    if (it == statusPopups().end())
        return screens->showErrorPopupWithFuture(text("PARTY_ERROR_GETTING_QUIZ_TITLE"),
                                                 text("PARTY_ERROR_GETTING_QUIZ_DESC",
                                                      Value::object({{"errorStatus", status}})));
    const StatusPopup& popup = it->second;
    // Stays null for statuses whose text needs no values; a required level of 12 gives {"level":
    // 12}.
    Value values;
    if (status == PartyService::ERROR_INSUFFICIENT_LEVEL && party) {
        values = Value::object({{"level", party->requirements().level()}});
    } else if (status == PartyService::ERROR_INSUFFICIENT_BADGE && party) {
        const PartyRequirements& requirements = party->requirements();
        values = Value::object({{"numBadges", requirements.numBadges()},
                                {"badgeName", BadgeConfig::getTranslatedName(requirements.badgeId())}});
    }
    const std::string title = popup.title ? text(popup.title) : std::string(INSUFFICIENT_LEVEL_TITLE);
    FuturePtr closed = screens->showOneButtonPopupWithFuture(title, text(popup.text, values), text("OK_BTN"),
                                                             popup.errorArt);
    if (!popup.ticketShop) return closed;
    // The shop opens once the popup has closed, and the returned future then follows the shop. The
    // screen manager is looked up again rather than captured, because the popup can stay open for
    // any length of time.
    return closed->chain([] {
        ScreenManager* shop = ScreenManager::installedManager();
        return shop ? shop->showBuyTicketsPopUp() : Future::failed(Value("no screen manager"));
    });
}

FuturePtr PartyManager::showLevelRewardPopup(const LevelRewardData& levelReward) {
    ScreenManager* screens = ScreenManager::installedManager();
    if (!screens) return Future::failed(Value("no screen manager"));
    // A level that starts a league shows only the league popup, which carries the reward as well.
    if (const PartyLeague* league = PartyLeague::getLeagueStartingAt(levelReward.level()))
        return screens->showNewLeaguePopup(Value(league->id()), rewardObject(levelReward));
    DisplayObjectPtr popup = screens->getLevelRewardPopup();
    auto* levelPopup = dynamic_cast<IPartyLevelRewardPopup*>(popup.get());
    auto* partyPopup = dynamic_cast<IPartyPopup*>(popup.get());
    // Both interfaces are needed: one takes the reward, the other tells when the popup is
    // destroyed.
    if (!levelPopup || !partyPopup) return Future::failed(Value("no level reward popup"));
    // Subscribed before setData, so that a popup destroyed while taking its data still completes
    // the future.
    FuturePtr closed = Future::nextSignal(partyPopup->onDestroy());
    levelPopup->setData(levelReward);
    return closed;
}

// Everything except a shown popup completes, a null party and a missing screen manager included,
// so this step never holds up play by itself. A party with grand-prize data asks at 0 rounds
// played and no longer at 1.
FuturePtr PartyManager::checkGrandWinnerStatus(const std::shared_ptr<Party>& party) {
    if (!party || !party->grandWinnerData() || party->roundsPlayed() != 0) return Future::completed();
    ScreenManager* screens = ScreenManager::installedManager();
    return screens ? screens->showGrandWinnerPartyPopup(Value(party)) : Future::completed();
}

// A party that is full or not open yet can still be viewed.
bool PartyManager::canViewDetails(const Party& party) { return !party.isEnded(); }

void PartyManager::showPartyList(bool allowedToShowInterstitial) {
    ScreenManager* screens = ScreenManager::installedManager();
    if (!screens) return;
    auto user = partyManagerEligibilityPlayer();
    UserFlagsController& flags = UserFlagsController::instance();
    if (allowedToShowInterstitial && user &&
        user->getFlagValue(UserFlagsController::SHOULD_SHOW_VIP_VS_LIMITED_PARTIES).toBool()) {
        // Cleared before the interstitial shows: its failure handler calls this function again
        // with the same argument, and a flag still set would bring the interstitial up once more.
        // Without an interstitial controller the call simply goes on to the list.
        flags.setFlag(UserFlagsController::SHOULD_SHOW_VIP_VS_LIMITED_PARTIES, false);
        if (IInterstitialController* interstitials = IInterstitialController::installed()) {
            // Declining leads on to the party list; choosing VIP has opened the VIP shop.
            interstitials->showVipVsLimitedPartiesInterstitial()->onError(
                [allowedToShowInterstitial] { showPartyList(allowedToShowInterstitial); });
            return;
        }
    }
    // Without a player this test fails too, so the introduction is shown.
    if (user && user->hasFlag(UserFlagsController::PARTY_BUTTON_HIT)) {
        screens->showPartyListScreen();
        return;
    }
    // Set before the introduction opens, so breaking it off still counts as the first visit. The
    // list follows only when the introduction's future succeeds.
    flags.setFlag(UserFlagsController::PARTY_BUTTON_HIT);
    screens->showPartyFTUEScreen()->onSuccess([] {
        if (ScreenManager* list = ScreenManager::installedManager()) list->showPartyListScreen();
    });
}

void PartyManager::showPartyDetails(const std::shared_ptr<Party>& party, bool keepPrevious, const Value& transitionShape) {
    // The reward video is requested before the screen opens, and even when there is no screen
    // manager to open it.
    if (auto registry = NativeServiceRegistry::instance(); registry && registry->videoService())
        registry->videoService()->loadRewardVideo();
    ScreenManager* screens = ScreenManager::installedManager();
    if (!screens) return;
    const DisplayObjectPtr current = screens->getCurrentScreen();
    const bool fromSongsRecap = current && ClassName::implements(*current, "PartySongsScreen");
    constexpr int CUT = 0;
    constexpr int PUSH = 1;
    // A transition shape selects CUT and travels to the screen as its first argument; without one
    // the change is a PUSH.
    screens->showScreen("PartyDetailsScreen", {transitionShape, Value(party)}, keepPrevious,
                        transitionShape.isNull() ? PUSH : CUT, fromSongsRecap);
}

}  // namespace qx
