// The party manager's ways into a round, its special-party interstitial, its screen openers,
// the screen-change hook and its forwards to the service.
#include <cmath>

#include "core/log/Logger.h"
#include "core/util/TimeUtil.h"
#include "core/value/ClassName.h"
#include "party/badges/PartyBadge.h"
#include "party/logic/IPartyListScreen.h"
#include "party/logic/IPartyRoundScreen.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyQuizPreloader.h"
#include "party/logic/PartyQuizScreenController.h"
#include "platform/Random.h"
#include "server/IInterstitialController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "ui/IScreenManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/navigation/MobilePartyScreen.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Brings the player into a round and opens the other party screens by class name.
// playOrChoosePowerups picks the way: a round already started goes straight to setupRoundScreen,
// while others pass the eligibility check and reach the boost choice or tryToPlayEvent. New and
// resumed rounds meet in setupRoundScreen, which replaces _roundController and ties it to the life
// of its screen. Callbacks that capture the manager are bound to _life or test a guard taken from
// it. The preloaded quiz is kept between party screens and cleared when the player leaves them.
constexpr int CUT = 0;
constexpr int PUSH = 1;
constexpr int SLIDE = 2;
constexpr const char* PARTY_IS_NULL = "Party is null";
constexpr const char* HOME_SCREEN = "PvpListScreen";
constexpr const char* BADGE_SCREEN = "BadgeScreen";
// A badge level from which no crafting is offered, and the count a level needs to be crafted.
constexpr int MAX_BADGE_LEVEL = 8;
constexpr int BADGES_TO_CRAFT = 2;

std::shared_ptr<User> partyManagerRoundsPlayer() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

// A null object is simply not of the class, so callers can pass a screen without testing it first.
bool is(const DisplayObjectPtr& object, const char* name) { return object && ClassName::implements(*object, name); }

// Without a screen manager nothing happens and the caller is not told.
void show(const std::string& className, const std::vector<Value>& arguments, bool keepPrevious, int transition) {
    if (ScreenManager* screens = ScreenManager::installedManager()) screens->showScreen(className, arguments, keepPrevious, transition);
}

}  // namespace

// One signal for the whole process, made at first use; it belongs to no manager, so its listeners
// outlast the manager they were added under.
Signal<>& PartyManager::partyStarted() {
    static Signal<> signal;
    return signal;
}

namespace {
// Because the signal is static, destroying a manager does not drop its listeners; this reset does,
// so that listeners of an earlier game are not called in the next.
const InstanceResets::Registration partyStartedReset(InstanceResets::Game, [] { PartyManager::partyStarted().removeAll(); });
}  // namespace

// --- Rounds

FuturePtr PartyManager::playOrChoosePowerups(const std::shared_ptr<Party>& party) {
    if (!party) {
        Logger::deprecatedError("PartyManager.playOrChoosePowerups() - party is null");
        return Future::failed(Value(PARTY_IS_NULL));
    }
    PartyQuizPreloaderPtr preloader = _partyService.getQuizPreloader(party);
    // Tested before anything else, since the checks below could refuse a round that is already
    // under way.
    if (preloader && preloader->isStarted()) {
        // A round the server started: no eligibility, no popup, no ticket.
        if (auto controller = setupRoundScreen(party)) controller->initForResumedQuiz(preloader);
        // Completes even when no round screen could be set up; roundController() tells whether
        // there is a round.
        return Future::completed();
    }
    auto user = partyManagerRoundsPlayer();
    const std::size_t boosts = party->getPregamePowerups().size();
    // Parties with limited rounds never offer boosts. With the tutorial flag any positive number
    // of boosts will do; without it there must be exactly 2 boosts and at least 2 rounds played.
    // So 2 boosts after 1 round play directly, after 2 rounds they open the choice, and 3 boosts
    // without the flag play directly. The round count is asked last, as that call may also raise
    // the stored flag.
    const bool offersBoosts = !party->hasLimitedRounds() && boosts > 0 &&
                              ((user && user->hasFlag(UserFlagsController::BOOST_TUTORIAL_SEEN)) ||
                               (boosts == 2 && getNumPartyRoundsPlayed() >= 2));
    if (offersBoosts) {
        // Checked before the choice opens, so the player does not pick boosts for a party that
        // refuses them. This future completes when the player is eligible, before any round
        // exists; tryToPlayEvent runs the check again.
        FuturePtr eligible = getEligibilityWithErrorPopups(party);
        eligible->onSuccess([party] { showChoosePowerupsScreen(party); });
        return eligible;
    }
    return tryToPlayEvent(party, {});
}

FuturePtr PartyManager::tryToPlayEvent(const std::shared_ptr<Party>& party, const std::vector<std::string>& powerupIds,
                                       bool isBoostTutorial) {
    if (!party) {
        Logger::deprecatedError("PartyManager.tryToPlayEvent() - party is null");
        return Future::failed(Value(PARTY_IS_NULL));
    }
    auto user = partyManagerRoundsPlayer();
    // 0 stands for no unlimited ticket; otherwise it is the server time of this call, which the
    // controller receives with the new round.
    const double unlimitedTicketStartTime = user && user->hasUnlimitedTicket() ? TimeUtil::serverTime() : 0;
    // The step below captures this and may run after a popup or a logout; the guard shows whether
    // the manager still lives.
    const Guard alive = _life.guard();
    // The mapped step runs only on success. A refusal reaches the caller as the failure that the
    // popup path produced, and no screen is set up.
    return getEligibilityWithErrorPopups(party)->map([this, alive, party, powerupIds, unlimitedTicketStartTime,
                                                      isBoostTutorial](const Value& status) {
        if (alive.expired()) return status;
        if (auto controller = setupRoundScreen(party)) {
            controller->initForNewQuiz(party, powerupIds, unlimitedTicketStartTime, isBoostTutorial);
            // Sent after the controller is stored and initialised, so listeners already find the
            // new round in roundController().
            partyStarted().dispatch();
        }
        return status;
    });
}

// Gives back null without a screen manager or when the screen is no IPartyRoundScreen, so callers
// must test the result before starting a round on it.
std::shared_ptr<PartyQuizScreenController> PartyManager::setupRoundScreen(const std::shared_ptr<Party>& party) {
    ScreenManager* screens = ScreenManager::installedManager();
    if (!screens) return nullptr;
    auto screen = screens->setupPartyQuizScreen(Value(party));
    auto roundScreen = std::dynamic_pointer_cast<IPartyRoundScreen>(screen);
    // Leaves before _roundController is touched, so a failed setup does not replace the present
    // controller.
    if (!roundScreen) {
        Logger::warn("[PartyManager]", "the party quiz screen cannot play a round");
        return nullptr;
    }
    // The old round ends before the new controller is made. Its screen may have been destroyed
    // already, with the reset below still pending, so destroy() can reach the same controller
    // twice.
    if (_roundController) _roundController->destroy();
    auto controller = std::make_shared<PartyQuizScreenController>(roundScreen);
    _roundController = controller;
    // The screen's signal holds the handler and the controller is built on the screen; a strong
    // pointer here would let the two keep each other alive.
    const std::weak_ptr<PartyQuizScreenController> weak = controller;
    roundScreen->onDestroy().addOnce(
        [this, weak](const DisplayObjectPtr&) {
            auto ending = weak.lock();
            // Nothing to end when the controller was replaced and released before its screen went.
            if (!ending) return;
            ending->destroy();
            // Dropped after the screen change that destroyed the screen has unwound.
            Loop::current().callLater(
                0, [this, weak] {
                    // Another round may have been set up before this deferred call runs. Then
                    // _roundController holds a different controller and must stay; only the one
                    // whose screen ended is dropped.
                    if (_roundController && _roundController == weak.lock()) _roundController.reset();
                },
                _life);
        },
        _life);
    return controller;
}

// --- Special-party interstitial

bool PartyManager::shouldDisplaySpecialPartyInterstitial() {
    // The session flag comes first, so later calls skip the search for parties to promote.
    if (_seenSpecialPartyInterstitial) return false;
    ScreenManager* screens = ScreenManager::installedManager();
    if (!screens || !is(screens->getCurrentScreen(), HOME_SCREEN)) return false;
    return !_partyService.getSpecialBadgePartiesToPromote().empty();
}

void PartyManager::showSpecialPartyInterstitial() {
    // Set before the list is read, so an empty list uses up the session's one showing too.
    _seenSpecialPartyInterstitial = true;
    const PartyService::PartyList parties = _partyService.getSpecialBadgePartiesToPromote();
    // Must come before the index is computed: with no parties, size() - 1 would wrap round to a
    // huge number.
    if (parties.empty()) return;
    // Scales the random number to an index: with 3 parties, 0.7 gives 2.1 and so index 2. The
    // clamp below catches a result equal to the size, which would read past the end.
    auto index = static_cast<std::size_t>(std::floor(Random::current().nextDouble() * static_cast<double>(parties.size())));
    if (index >= parties.size()) index = parties.size() - 1;
    const Value party(parties[index]);
    // The screen manager is only the fallback; when an interstitial controller is installed, it
    // alone shows the party.
    if (IInterstitialController* interstitials = IInterstitialController::installed())
        interstitials->showSpecialPartyInterstitial(party);
    else if (ScreenManager* screens = ScreenManager::installedManager())
        screens->showSpecialPartyInterstitial(party);
}

// --- Screen openers

void PartyManager::showBadgeScreen(bool startOnLeaguesTab) { show("BadgeScreen", {Value(startOnLeaguesTab)}, true, CUT); }

// Without a player the screen still opens, with an empty badge object and a null displayed badge.
void PartyManager::showPartyBadgeCraftingScreen(const std::shared_ptr<PartyBadge>& badge) {
    auto user = partyManagerRoundsPlayer();
    const Value badges = user ? user->badges() : Value::object();
    const Value displayed = user ? Value(user->displayBadgeId()) : Value();
    show("PartyBadgeCraftingScreen", {Value(badge), badges, displayed}, true, SLIDE);
}

void PartyManager::showPartyDetailsRewards(const std::shared_ptr<Party>& party) {
    show("PartyRewardListScreen", {Value(party)}, true, CUT);
}

void PartyManager::showChoosePowerupsScreen(const std::shared_ptr<Party>& party) {
    show("ChoosePowerupsScreen", {Value(party)}, true, CUT);
}

void PartyManager::showPartySongsScreen(const std::shared_ptr<PartyQuizPlaythrough>& playthrough) {
    MobileUIUtils::makeGameSilentWhenSilentModeEnabled(2);
    show("PartySongsScreen", {Value(playthrough)}, false, PUSH);
}

void PartyManager::showLeaderboardScreen(const std::shared_ptr<Party>& party, bool claimRewardsOnBack) {
    show("LeaderboardScreen", {Value(party), Value(claimRewardsOnBack)}, true, CUT);
}

void PartyManager::showPartyBadgeCraftingPopup(const std::string& badgeName, const std::string& badgeId,
                                               const Value& badgeLevelData, int fromLevel,
                                               std::function<void()> badgeCraftedCallback) {
    // Without a screen manager the popup does not appear and badgeCraftedCallback is dropped
    // without being called.
    if (ScreenManager* screens = ScreenManager::installedManager())
        screens->showPartyBadgeCraftingPopup(Value(badgeName), Value(badgeId), badgeLevelData, fromLevel,
                                             std::move(badgeCraftedCallback));
}

// Looks for one level worth crafting and stops at the first. Levels of {"3": 2} give true; {"3":
// 1} has too few and {"8": 5} is already at the top, so both give false.
bool PartyManager::userCanUpgradeBadge(const std::string& badgeId) {
    auto user = partyManagerRoundsPlayer();
    // Badges that are not an object are treated as none, and a badge without a levels object ends
    // at the test below.
    const Value badges = user && user->badges().isObject() ? user->badges() : Value::object();
    const Value levels = badges.get(badgeId).get("levels");
    if (!levels.isObject()) return false;
    for (const std::string& level : levels.keys()) {
        char* end = nullptr;
        const long number = std::strtol(level.c_str(), &end, 10);
        // Keys must be whole numbers: an empty key or one like "7a" is skipped rather than read as
        // a level.
        if (end == level.c_str() || *end != '\0') continue;
        if (number < MAX_BADGE_LEVEL && levels.get(level).toInt() >= BADGES_TO_CRAFT) return true;
    }
    return false;
}

void PartyManager::showClaimRewardsScreenIfAny() {
    // Neither way keeps more than it needs: the claim screen does not keep the previous screen,
    // and showPartyList is called without leave to show its interstitial.
    if (_partyService.numRewardsToClaim() > 0)
        show("ClaimRewardsScreen", {}, false, CUT);
    else
        showPartyList();
}

// --- Screen changes

void PartyManager::onCurrentScreenWillChange(const DisplayObjectPtr& newScreen, const DisplayObjectPtr& oldScreen) {
    // A cast of a null screen gives null, so a missing screen counts as not being a party screen.
    const bool newIsParty = dynamic_cast<MobilePartyScreen*>(newScreen.get()) != nullptr;
    const bool oldIsParty = dynamic_cast<MobilePartyScreen*>(oldScreen.get()) != nullptr;
    if (newIsParty) {
        // The list plays its special transition only when the player comes from the badge screen.
        if (auto* list = dynamic_cast<IPartyListScreen*>(newScreen.get()); list && is(oldScreen, BADGE_SCREEN))
            list->showTransitionFromBadgeScreen();
    } else if (oldIsParty) {
        // Reached only on the way out of party mode's screens. Between two party screens the
        // preloader stays, so that playOrChoosePowerups can still find a started round in it.
        _partyService.clearQuizPreloader();
    }
}

// --- Forwards

void PartyManager::upgradeBadge(const std::string& genreId, int currentBadgeLevel, PartyService::Callback onSuccessCallback,
                                PartyService::ErrorCallback onErrorCallback) {
    _partyService.upgradeBadge(genreId, currentBadgeLevel, std::move(onSuccessCallback), std::move(onErrorCallback));
}

// Like the three session forwards below, this needs party data from the service: the pointer is
// used without a test.
bool PartyManager::userHasNewlyObtainedBadge(const std::string& badgeId) {
    return _partyService.getMyPartyData()->hasNewlyObtainedBadge(badgeId);
}

bool PartyManager::userCanUpgradeABadgeInThisSession() { return _partyService.getMyPartyData()->canUpgradeABadgeInThisSession(); }

bool PartyManager::userhasObtainedANewBadgeThisSession() {
    return _partyService.getMyPartyData()->hasObtainedANewBadgeThisSession();
}

void PartyManager::clearNewOrUpgradableBadgeInThisSession() { _partyService.getMyPartyData()->clearNewBadgesForThisSession(); }

}  // namespace qx
