/*
 * Picks which waiting interruption the player sees now: a party or sale offer, a consent, the
 * weekly reset, the daily bonus, the age question or the first-edition notice.
 * displaySpecialEventIfNecessary asks the shouldShow checks, runs at most one action per pass, and
 * arranges to be called again after a pop-up closes, a screen transition or the intro animation
 * while others wait. Once the notice has been shown in this run, a player who still needs the
 * onboarding gets its machine instead. That machine is held here and released on completion, on
 * logout or with the controller.
 */
#include "ftue/SpecialEventScreenController.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "app/GameServiceFactories.h"
#include "app/experiments/ExperimentUtil.h"
#include "core/native/IPushNotificationManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/TimeUtil.h"
#include "core/value/ClassName.h"
#include "dailyBonus/DailyBonus.h"
#include "ftue/FTUEChallengeTipState.h"
#include "ftue/FTUEMachine.h"
#include "ftue/FTUEStateHomeScreenShopTip.h"
#include "platform/InstanceResets.h"
#include "platform/Random.h"
#include "results/WeeklyResetData.h"
#include "server/IDailyBonusController.h"
#include "server/IDeviceConsentManager.h"
#include "server/IGameHost.h"
#include "server/IGDPRConsentPopUp.h"
#include "server/IInterstitialController.h"
#include "server/IPackSaleController.h"
#include "server/IPartyManager.h"
#include "server/IUSAConsentPopUp.h"
#include "server/IVipTimeUIManager.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCategory.h"
#include "server/UserFlagsController.h"
#include "server/UserStatusService.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/IAgeGenderAnswers.h"
#include "ui/navigation/ISpecialEventBlockingScreen.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/ScreenManagerEvent.h"
#include "welcome/SimpleWelcomeBaseLoadingScreen.h"

namespace qx {
namespace {

constexpr const char* AGE_GENDER_POPUP = "AgeGenderPopUp";
constexpr const char* ASKED_GENDER_USERS = "asked_gender_users";
constexpr double DAY_HOURS = 24;

SpecialEventScreenController*& specialEventScreenControllerCurrent() {
    // The constructor fills this slot and the destructor clears it, so instance() is null while no
    // controller exists.
    static SpecialEventScreenController* controller = nullptr;
    return controller;
}

// Whether the first-edition notice was shown in this run.
bool& qx2OfferShownInRun() {
    // Kept outside the controller, so a new controller in the same run does not show the notice
    // again; resetRunState clears it on a game reset.
    static bool shown = false;
    return shown;
}

void resetRunState() { qx2OfferShownInRun() = false; }

const InstanceResets::Registration specialEventScreenControllerResetRegistration(InstanceResets::Game, &resetRunState);

// The constant exists for its initializer, which registers the factory before main code asks for
// the controller.
const bool specialEventScreenControllerRegistered [[maybe_unused]] =
    GameServiceFactories::registerFactory("specialEventScreenController", [](Game&) {
        GameServiceFactories::Made made;
        made.object = std::make_shared<SpecialEventScreenController>();
        return made;
    });

std::shared_ptr<User> specialEventScreenControllerPlayer() {
    // exists() is tested first so that asking for the player does not need a session.
    if (!SessionProxy::exists()) return nullptr;
    return SessionProxy::instance().currentUser();
}

// The current screen's tracking name exists and holds no "loading".
bool trackedScreenIsNotLoading() {
    ScreenManager* screens = ScreenManager::installedManager();
    const auto name = screens ? screens->getCurrentScreenPageTrackingName() : std::nullopt;
    // A screen without a tracking name counts as loading, which holds the consent and age pop-ups
    // back.
    if (!name) return false;
    std::string lower = *name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("loading") == std::string::npos;
}

bool ageGenderPopUpIsCurrent() {
    ScreenManager* screens = ScreenManager::installedManager();
    const auto popup = screens ? screens->getCurrentPopUp() : nullptr;
    // The match is by class name, so AGE_GENDER_POPUP has to change together with the name of that
    // class.
    return popup && ClassName::shortName(*popup) == AGE_GENDER_POPUP;
}

bool isVip() {
    IGameHost* host = IGameHost::installed();
    return host && host->isCurrentUserVip();
}

bool inEU() {
    IDeviceConsentManager* consent = IDeviceConsentManager::installed();
    // Without a consent manager the location is unknown and counts as inside the EU, so consent is
    // asked for rather than skipped. inUSA answers the same way, so both can hold at once.
    return !consent || consent->isDeviceLocationInEU();
}

bool inUSA() {
    IDeviceConsentManager* consent = IDeviceConsentManager::installed();
    return !consent || consent->isDeviceLocationInUSA();
}

// The device's country is unknown only because the device has no network to ask for it: a
// consent is not asked for want of a network (it is asked once the country is known).
bool locationUnknownOffline() {
    IDeviceConsentManager* consent = IDeviceConsentManager::installed();
    IGameHost* host = IGameHost::installed();
    return consent && !consent->getCountryCode() && host && !host->hasInternetConnection();
}

bool idInAskedList(const std::string& userId) {
    auto registry = NativeServiceRegistry::instance();
    auto storage = registry ? registry->storage() : nullptr;
    // Without storage nobody counts as asked.
    if (!storage) return false;
    const Value list = storage->loadObject(ASKED_GENDER_USERS);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list.at(i).toText() == userId) return true;
    return false;
}

// Gives 0 both when there is no player and when the flag is cleared; shouldShowVIP15Day reads 0 as
// no award.
double vipDayAwardedTime() {
    const auto user = specialEventScreenControllerPlayer();
    return user ? user->getFlagValue(UserFlagsController::DAILY_BONUS_VIP_DAY_AWARDED_TIME).toNumber() : 0;
}

void showVIP15Day() {
    // The flag is cleared only once its interstitial is shown.
    UserFlagsController::instance().setFlag(UserFlagsController::DAILY_BONUS_VIP_DAY_AWARDED_TIME, Value(0));
    if (IInterstitialController* interstitials = IInterstitialController::installed())
        interstitials->showVIP15thDayInterstitial();
}

void showWeeklyReset() {
    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->pushNotificationManager()) registry->pushNotificationManager()->checkShouldShowNotifSettingsBadge(true);
    UserFlagsController::instance().setFlag("shouldShowWeeklyVipUpsell", Value(true), true);
    if (ScreenManager* screens = ScreenManager::installedManager()) screens->showResetWeeklyScoreAnimation();
}

void showDailyBonus() {
    if (ScreenManager* screens = ScreenManager::installedManager()) screens->showDailyBonusScreen(true);
    if (TrackerController* tracker = TrackerController::instance()) tracker->dailyBonusGrantedTransaction();
}

}  // namespace

SpecialEventScreenController::SpecialEventScreenController() {
    specialEventScreenControllerCurrent() = this;
    ISpecialEventScreenController::install(this);
    // The machine is built for one player, so it must not outlive that player's session.
    MobileAuthController::instance().loggingOut.add([this] { destroyFTUE(); }, _lifetime);
}

// The machine goes first, while the controller is still registered and its lifetime still runs.
// The comparisons with this keep an old controller from wiping the registration of a newer one.
SpecialEventScreenController::~SpecialEventScreenController() {
    destroyFTUE();
    _lifetime.end();
    if (ISpecialEventScreenController::installed() == this) ISpecialEventScreenController::install(nullptr);
    if (specialEventScreenControllerCurrent() == this) specialEventScreenControllerCurrent() = nullptr;
}

SpecialEventScreenController* SpecialEventScreenController::instance() { return specialEventScreenControllerCurrent(); }

void SpecialEventScreenController::setQx2OfferShown(bool shown) { qx2OfferShownInRun() = shown; }

bool SpecialEventScreenController::isQx2OfferShown() const { return qx2OfferShownInRun(); }

void SpecialEventScreenController::showQX2Offer() {
    // Set before the interstitial opens, so a pass started from there does not offer it again. It
    // is set even without an interstitial controller, since the onboarding waits for this flag.
    qx2OfferShownInRun() = true;
    if (IInterstitialController* interstitials = IInterstitialController::installed()) interstitials->showQX1Interstitial();
}

bool SpecialEventScreenController::shouldShowFTUE() {
    // Without a player (no category) there is no flow to run.
    const UserCategory category = UserCategory::getUserCategory();
    // Works by exclusion: a category other than these three leads to the onboarding.
    return category != UserCategory::EARLY && category != UserCategory::VETERAN && category != UserCategory::NO_USER;
}

// Tells whether the screen can take an interruption at this moment; the shouldShow checks tell
// whether there is one. Both are needed before an action runs.
bool SpecialEventScreenController::isOKToShow() {
    ScreenManager* screens = ScreenManager::installedManager();
    if (!screens || !ProfileService::me() || !specialEventScreenControllerPlayer()) return false;
    const auto screen = screens->getCurrentScreen();
    if (std::dynamic_pointer_cast<SimpleWelcomeBaseLoadingScreen>(screen)) return false;
    if (ageGenderPopUpIsCurrent()) return false;
    if (!screens->onIntroAnimationDone()->isComplete()) return false;
    // The cast of a null screen is null, so having no current screen does not block.
    return !std::dynamic_pointer_cast<ISpecialEventBlockingScreen>(screen);
}

bool SpecialEventScreenController::shouldShowSpecialParty() {
    IPartyManager* parties = IPartyManager::installed();
    return parties && parties->shouldDisplaySpecialPartyInterstitial();
}

bool SpecialEventScreenController::shouldShowPackSale() {
    IPackSaleController* sales = IPackSaleController::installed();
    return sales && sales->shouldDisplayInterstitial();
}

bool SpecialEventScreenController::shouldShowVIP15Day() {
    if (!specialEventScreenControllerPlayer()) return false;
    const double awarded = vipDayAwardedTime();
    if (awarded == 0) return false;
    // Times are in seconds. An award 90000 seconds ago is 25 hours old and passes; at exactly
    // 86400 seconds, 24 hours, it does not yet.
    if ((TimeUtil::serverTime() - awarded) / 3600.0 <= DAY_HOURS) return false;
    IVipTimeUIManager* clock = IVipTimeUIManager::installed();
    // The day must also have run out on the VIP clock; without that clock the interstitial waits.
    return clock && clock->expired();
}

bool SpecialEventScreenController::shouldShowGDPRPAds() {
    // VIP players are not asked, and others are asked only after they have faced the choice
    // between VIP and ads.
    return !isVip() && trackedScreenIsNotLoading() && UserStatusService::getUserWasAskedVipVsAds() &&
           !UserStatusService::getDidAcceptGDPRAds() && inEU();
}

bool SpecialEventScreenController::shouldShowGDPRPrivacy() {
    // While either age and gender experiment runs, this pop-up stays out of the way altogether.
    if (ExperimentUtil::hasNewUserAgeGenderExperimentEnabled() || ExperimentUtil::hasExistingUserAgeGenderExperimentEnabled())
        return false;
    const IGDPRConsentPopUp* gdpr = IGDPRConsentPopUp::installed();
    const IUSAConsentPopUp* usa = IUSAConsentPopUp::installed();
    // Acceptance on either pop-up settles the matter for both regions, whatever the stored status
    // says.
    if ((gdpr && gdpr->wasDisplayedAndAccepted()) || (usa && usa->wasDisplayedAndAccepted())) return false;
    if (!trackedScreenIsNotLoading() || locationUnknownOffline()) return false;
    return (inEU() && !UserStatusService::getDidAcceptGDPRPrivacy()) ||
           (inUSA() && !UserStatusService::getDidAcceptUSAPrivacy());
}

bool SpecialEventScreenController::isWeeklyResetPending() {
    const auto user = specialEventScreenControllerPlayer();
    if (!user || !user->weeklyResetData()) return false;
    // With a last reset in week 120 and the server now in week 121 the reset is due; with equal
    // weeks it is not.
    return static_cast<std::int64_t>(user->weeklyResetData()->lastResetWeekId()) <
           TimeUtil::getWeekId(TimeUtil::serverTime());
}

bool SpecialEventScreenController::shouldShowDailyBonus() {
    const auto user = specialEventScreenControllerPlayer();
    return user && user->getDailyBonus() && user->getDailyBonus()->getRewardToGrant();
}

bool SpecialEventScreenController::shouldShowAgeGenderPopUp() {
    if (!ExperimentUtil::hasExistingUserAgeGenderExperimentEnabled()) return false;
    if (!trackedScreenIsNotLoading() || ageGenderPopUpIsCurrent()) return false;
    const auto user = specialEventScreenControllerPlayer();
    // A birth year of 0 means that none is recorded for the player yet.
    if (!user || user->askedBirthYear() != 0) return false;
    if (idInAskedList(user->getUserId())) return false;
    const IAgeGenderAnswers* answers = IAgeGenderAnswers::installed();
    return !(answers && answers->wasDisplayedAndAccepted());
}

// Stays false while the onboarding is due, whatever else waits. The age pop-up and the
// first-edition notice are not counted here, although displaySpecialEventIfNecessary can show
// them.
bool SpecialEventScreenController::hasPendingSpecialEvent() const {
    if (shouldShowFTUE()) return false;
    return shouldShowSpecialParty() || shouldShowPackSale() || shouldShowVIP15Day() || shouldShowGDPRPAds() ||
           shouldShowGDPRPrivacy() || isWeeklyResetPending() || shouldShowDailyBonus();
}

void SpecialEventScreenController::dailyBonusAwarded() {
    if (!SessionProxy::exists()) return;
    SessionProxy& session = SessionProxy::instance();
    // The next card comes when the server said in its answer to the claim, a time still ahead
    // (after missed days it is not a day after the card the session knew of); without that
    // answer, a day on.
    const IDailyBonusController* bonus = IDailyBonusController::installed();
    // The -1 for a missing controller can't lie ahead of the server time, so it leads to the
    // day-on branch below.
    const double next = bonus ? bonus->nextRewardTime() : -1;
    // At server time 1000000 an answer of 1050000 is taken as it is; an answer of 990000 is past,
    // so 86400 is added to the stored time instead.
    session.dailyBonusTimestamp = next > TimeUtil::serverTime() ? next : session.dailyBonusTimestamp + 86400;
    if (const auto& user = session.currentUser()) user->clearDailyBonus();
}

// --- The onboarding machine

std::string SpecialEventScreenController::ftueCurrentStateName() const {
    return ftueMachine ? ftueMachine->currentStateName() : std::string();
}

void SpecialEventScreenController::completeShopTip() {
    if (!ftueMachine) return;
    // The cast is null when the machine stands at another step, so a late tip callback does
    // nothing.
    if (auto* step = dynamic_cast<FTUEStateHomeScreenShopTip*>(ftueMachine->currentState())) step->onTipComplete();
}

void SpecialEventScreenController::readdTip() {
    if (!ftueMachine) return;
    if (auto* step = dynamic_cast<FTUEChallengeTipState*>(ftueMachine->currentState())) step->readdTip();
}

void SpecialEventScreenController::destroyFTUE() {
    // Disconnected before the machine is destroyed, so a completion signalled during its teardown
    // does not lead back here.
    _ftueComplete.disconnect();
    // Released first: a destroy reached from inside the machine's own dispatch finds it gone.
    if (std::shared_ptr<FTUEMachine> machine = std::move(ftueMachine)) machine->destroy();
}

// Builds the machine on the first call; later calls find it and run init on it again. Without a
// player nothing starts.
void SpecialEventScreenController::startFTUE() {
    if (!ftueMachine) {
        const auto user = specialEventScreenControllerPlayer();
        if (!user) return;
        ftueMachine = std::make_shared<FTUEMachine>(user);
        _ftueComplete = ftueMachine->ftueComplete.addOnce([this] { destroyFTUE(); }, _lifetime);
    }
    // Kept through init: a step may complete the flow and so release the machine.
    const std::shared_ptr<FTUEMachine> machine = ftueMachine;
    machine->init();
}

// Shows at most one event and leaves the rest for a later pass. With a party and the daily bonus
// waiting, pending is 2; the bonus is shown, pending drops to 1, and the party is tried again
// after the next screen transition.
void SpecialEventScreenController::displaySpecialEventIfNecessary() {
    if (!ProfileService::me()) return;
    // The onboarding needs the notice first. Until then the pass goes on below, where the notice
    // outranks the other events.
    if (qx2OfferShownInRun() && shouldShowFTUE()) {
        startFTUE();
        return;
    }
    int pending = 0;
    std::vector<Action> randomGroup;
    Action single;
    if (shouldShowSpecialParty()) {
        randomGroup.push_back([] {
            if (IPartyManager* parties = IPartyManager::installed()) parties->showSpecialPartyInterstitial();
        });
        ++pending;
    }
    if (shouldShowPackSale()) {
        randomGroup.push_back([] {
            if (IPackSaleController* sales = IPackSaleController::installed()) sales->displayInterstitialIfNeeded();
        });
        ++pending;
    }
    // Kept in variables because the answers are needed twice: in the table, and to decide whether
    // to listen for a closing pop-up.
    const bool ads = shouldShowGDPRPAds();
    const bool privacy = shouldShowGDPRPrivacy();
    const bool age = shouldShowAgeGenderPopUp();
    // Ordered from lowest to highest rank, because the loop below lets a later entry replace an
    // earlier one. If privacy and the daily bonus both hold, the bonus is shown and privacy waits.
    // Moving a row changes its rank. The checks all run while the table is built, before an action
    // can change their answers.
    const struct {
        bool holds;
        Action action;
    } singles[] = {
        {shouldShowVIP15Day(), showVIP15Day},
        {ads, [] { if (ScreenManager* s = ScreenManager::installedManager()) s->showGDPRAdConsentPopUp(false); }},
        {privacy, [] {
             ScreenManager* s = ScreenManager::installedManager();
             if (!s) return;
             // Asked again at the time of showing; the EU form takes precedence when both regions
             // hold.
             if (inEU())
                 s->showGDPRConsentPopUp();
             else
                 s->showUSAConsentPopUp();
         }},
        {isWeeklyResetPending(), showWeeklyReset},
        {shouldShowDailyBonus(), showDailyBonus},
        {age, [] { if (ScreenManager* s = ScreenManager::installedManager()) s->showAgeGenderPopUp(); }},
        {!qx2OfferShownInRun(), [this] { showQX2Offer(); }},
    };
    for (const auto& candidate : singles) {
        if (!candidate.holds) continue;
        single = candidate.action;
        // Entries that lose their turn are still counted, which is what brings about the next
        // pass.
        ++pending;
    }
    ScreenManager* screens = ScreenManager::installedManager();
    const bool ok = isOKToShow();
    // Connected before the action runs, so a pop-up that closes at once is not missed.
    if (ok && pending > 0 && (ads || privacy || age) && screens) rerunOnPopupRemoved(*screens);
    if (ok && (single || !randomGroup.empty())) {
        // The party and sale offers get their turn only when no single event holds.
        if (single) {
            single();
        } else {
            // A draw of 0.7 with two offers gives 1.4, cut to index 1. The min below keeps a draw
            // of 1.0 inside the list.
            const auto index = static_cast<std::size_t>(Random::current().nextDouble() * static_cast<double>(randomGroup.size()));
            randomGroup[std::min(index, randomGroup.size() - 1)]();
        }
        --pending;
    }
    // When the screen was not ready nothing was subtracted, so the events still count and a new
    // pass is arranged. At 0 the chain ends until someone calls again.
    if (pending <= 0 || !screens) return;
    if (!screens->onIntroAnimationDone()->isComplete())
        rerunAfterIntro(*screens);
    else
        rerunOnTransition(*screens);
}

void SpecialEventScreenController::rerunOnPopupRemoved(ScreenManager& screens) {
    // One listener is enough: several passes may run before the pop-up closes, and each would
    // otherwise add another.
    if (_popupRemoved.connected()) return;
    _popupRemoved = screens.addEventListener(ScreenManagerEvent::POPUP_REMOVED, [this] {
        // Must come before the new pass, which can only listen again once connected() is false.
        _popupRemoved.disconnect();
        displaySpecialEventIfNecessary();
    }, _lifetime);
}

void SpecialEventScreenController::rerunOnTransition(ScreenManager& screens) {
    if (_transition.connected()) return;
    _transition = screens.transitionComplete.addOnce([this] {
        // Released before the new pass for the same reason, so events still waiting can hook the
        // next transition.
        _transition.disconnect();
        displaySpecialEventIfNecessary();
    }, _lifetime);
}

void SpecialEventScreenController::rerunAfterIntro(ScreenManager& screens) {
    // A future gives no connection to test, so a flag keeps a second wait from being added.
    if (_waitingForIntro) return;
    _waitingForIntro = true;
    const Guard alive = _lifetime.guard();
    screens.onIntroAnimationDone()->onResult([this, alive](const Either&) {
        // The intro's future may finish after the controller is gone, so the guard is tested
        // before a member is touched.
        if (alive.expired()) return;
        // Cleared first, so the new pass can wait again if it finds another intro still running.
        _waitingForIntro = false;
        displaySpecialEventIfNecessary();
    });
}

}  // namespace qx
