/*
 * Supplies the ordered table of interstitial candidates, each an id paired with a condition
 * function and a display class name, and registers an entry step that turns a new set of records
 * into a Value list. The conditions keep no state here: they ask the session, host, shop, PvP,
 * device and ad services at the moment they are called. Some also read the display history, which
 * arrives as their first argument. Several share one time cap, keyed by interstitial id.
 */
#include "interstitials/InterstitialsDefinition.h"

#include <memory>
#include <string>

#include "app/AppEntrySteps.h"
#include "app/Game.h"
#include "app/config/GameConstants.h"
#include "core/native/IAdManager.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/IQXFacebook.h"
#include "core/native/NativeServiceRegistry.h"
#include "interstitials/InterstitialController.h"
#include "platform/Loop.h"
#include "pvp/PvPController.h"
#include "server/IGameHost.h"
#include "server/IShopController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserStatusService.h"

namespace qx {

namespace {

// The constant is there for the side effect of its initialiser, which registers the step; nothing
// reads it, hence maybe_unused. The records are built when the lambda runs, not at registration.
const bool stepRegistered [[maybe_unused]] = AppEntrySteps::registerStep(AppEntrySteps::GET_INTERSTITIALS, [] {
    Value::List records;
    // Each pointer is moved, so the Value list takes over the reference the temporary vector held.
    for (InterstitialPtr& record : InterstitialsDefinition::getInterstitials()) records.emplace_back(std::move(record));
    return Value::list(std::move(records));
});

// The tips compare with a strict less-than: a count of 39 still passes, 40 does not.
constexpr int FEW_CHALLENGE_POINTS = 40;
constexpr int MANY_NAMED_CHALLENGES = 10;
constexpr int MAX_RATE_APP_ASKS = 5;
constexpr std::size_t MAX_INVITED_FRIENDS = 30;
constexpr int MAX_INVITE_OFFERS = 3;

// Null when there is no session, so callers need to test only the returned pointer.
std::shared_ptr<User> user() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

NativeServiceRegistryPtr registry() { return NativeServiceRegistry::instance(); }

// Only a real boolean true counts. A missing key, a null, or a number such as 1 reads as false.
bool isTrue(const Value& history, const char* key) {
    const Value& value = history.get(key);
    return value.isBool() && value.toBool();
}

// Without an installed host the player counts as not VIP, which makes vipExpiredCondition hold.
bool isVip() {
    IGameHost* host = IGameHost::installed();
    return host && host->isCurrentUserVip();
}

bool upsellApplies() {
    IGameHost* host = IGameHost::installed();
    return host && host->shouldShowVipUpsellPromos();
}

bool perfect() { return InterstitialController::userJustDidAPerfect(); }

// Zero means either no player or a player with none left. buyPowerUpCondition therefore tests
// user() as well, while the tips, which need at least 1, can rely on the number alone.
int powerups() {
    const auto player = user();
    return player ? player->powerups() : 0;
}

// A missing registry or Facebook service counts as logged out. freeCoinsFreePlaylistCondition can
// then still hold, while inviteFBFriendsForPlaylistCondition cannot.
bool facebookLoggedIn() {
    const auto r = registry();
    return r && r->facebook() && r->facebook()->isLogIn();
}

// The unused parameters stay because every row's function pointer has this signature, with the
// history first.
bool standardCondition(const Value&, const Value&) { return true; }
bool alwaysFalseCondition(const Value&, const Value&) { return false; }

bool vipExpiredCondition(const Value&, const Value&) { return !isVip(); }

bool buyPowerUpCondition(const Value&, const Value&) { return user() && powerups() == 0; }

bool buyPlaylistCondition(const Value&, const Value&) { return InterstitialController::userCanAffordAPlaylist(); }

bool buyNewPlaylistCondition(const Value&, const Value&) {
    return InterstitialController::userCanAffordAPlaylist() && InterstitialController::userCanSeeNewPlaylists();
}

bool buyTriedNewPlaylistCondition(const Value&, const Value&) {
    IShopController* shop = IShopController::installed();
    return shop && shop->getPlaylistToTry();
}

bool twitterCondition(const Value& history, const Value&) {
    const auto r = registry();
    return r && r->deviceCapabilities() && r->deviceCapabilities()->hasTwitterEnabled() &&
           InterstitialsDefinition::canShowCappedInterstitial(history, "twitter");
}

bool connectFacebookCondition(const Value&, const Value&) {
    const Game* game = Game::current();
    return game && game->getUserFacebookId().empty() && game->isNewPlayer();
}

// With 1 powerup, no "didRemoveTwo" in the history and 39 challenges the tip applies. It stops
// applying at 40 challenges, at zero powerups, or once the flag is true.
bool tipRemoveTwoCondition(const Value& history, const Value&) {
    return powerups() >= 1 && !isTrue(history, "didRemoveTwo") &&
           InterstitialController::challengesCount() < FEW_CHALLENGE_POINTS;
}

bool tipShuffleCondition(const Value& history, const Value&) {
    return powerups() >= 1 && !isTrue(history, "didShuffle") &&
           InterstitialController::challengesCount() < FEW_CHALLENGE_POINTS;
}

bool inviteFriendCondition(const Value& history, const Value&) {
    const PvPController* pvp = PvPController::instance();
    return perfect() && InterstitialController::nonRandomPvpCount() < MANY_NAMED_CHALLENGES && pvp &&
           !pvp->hasMaximumPvp() && InterstitialsDefinition::canShowCappedInterstitial(history, "inviteFriends");
}

// A count missing from the history means the player was never asked and passes. A true
// "didRateApp" rules the record out whatever the count is.
bool rateAppCondition(const Value& history, const Value&) {
    const Value& asked = history.get("askedRateAppCount");
    return perfect() && !isTrue(history, "didRateApp") && (asked.isNull() || asked.toNumber() <= MAX_RATE_APP_ASKS);
}

// Readiness is asked on each call, so the answer can change between two calls as an ad loads or is
// used up.
bool adCondition(const Value&, const Value&) {
    const auto r = registry();
    return r && r->adManager() && r->adManager()->isInterstitialReady();
}

bool followUsCondition(const Value& history, const Value&) {
    return !isTrue(history, "didFollowUs") && InterstitialsDefinition::canShowCappedInterstitial(history, "followus");
}

bool likeUsCondition(const Value& history, const Value&) {
    const Game* game = Game::current();
    return game && !game->userLikePage(std::string(GameConstants::FB_PAGE_ID)) &&
           InterstitialsDefinition::canShowCappedInterstitial(history, "likeus");
}

bool bestmatchesCondition(const Value&, const Value&) {
    const PvPController* pvp = PvPController::instance();
    return pvp && !pvp->getAvailableBestMatches().empty();
}

// The controller, the player and the playlist info must all exist before the stars are read. The
// seen mark comes from the player, not from the history argument, and exactly 3 stars are needed.
bool threeStarOfferCondition(const Value&, const Value&) {
    const InterstitialController* controller = InterstitialController::instance();
    const auto player = user();
    if (!controller || !player || !controller->getPlaylistInfo()) return false;
    return controller->getPlaylistInfo()->numberOfStars == 3 && !player->getHasSeenThreeStarInterstitial();
}

bool freeCoinsFreePlaylistCondition(const Value&, const Value&) {
    const auto player = user();
    return !facebookLoggedIn() && player && !player->hasValidatedEmail();
}

// Two separate limits, of which one applies. If the player has the invited-names flag, only its
// size counts: 29 entries pass, 30 do not, and the offer count is not looked at. Without that flag
// the offer count decides: null or 2 passes, 3 does not.
bool inviteFBFriendsForPlaylistCondition(const Value&, const Value&) {
    const auto player = user();
    if (!facebookLoggedIn() || !player) return false;
    if (player->hasFlag("InvitedFacebookFriendsNameForPlaylist"))
        return player->getFlagValue("InvitedFacebookFriendsNameForPlaylist").size() < MAX_INVITED_FRIENDS;
    const Value offers = player->getFlagValue("inviteFriendsOffer");
    return offers.isNull() || offers.toNumber() < MAX_INVITE_OFFERS;
}

bool fastGameplayCondition(const Value&, const Value&) { return UserStatusService::shouldShowFastGameplayInterstitial(); }

bool vipVsAdsCondition(const Value&, const Value&) {
    return upsellApplies() && perfect() && !UserStatusService::getUserWasAskedVipVsAds();
}

}  // namespace

// The id must be spelled as in the table below, for example "followus" and not "followUs", because
// the history is looked up by it. With another spelling no display time is found and the cap never
// applies.
bool InterstitialsDefinition::canShowCappedInterstitial(const Value& history, const std::string& id) {
    // An id without a stored time falls back to 0, and zero or less is treated as never displayed.
    const double lastTimestamp = history.get(id).get("lastTimestamp").toNumber(0);
    if (lastTimestamp <= 0) return true;
    // The loop's clock gives milliseconds while the history stores seconds, hence the division.
    // The comparison is strict, so a display exactly the cap's length ago still blocks. If the
    // device clock was set back, the difference is negative and the id stays blocked until the
    // clock has caught up.
    const double now = Loop::current().epochMs() / 1000.0;
    return now - lastTimestamp > static_cast<double>(GameConstants::capForSameInterstitialTimeFrame);
}

std::vector<InterstitialPtr> InterstitialsDefinition::getInterstitials() {
    // Plain pointers keep a row constexpr, so a condition must be a free function or a lambda
    // without captures.
    struct Row {
        const char* id;
        bool (*condition)(const Value&, const Value&);
        const char* displayClass;
    };
    // Ids should stay unique, since a lookup that takes the first match would hide a later
    // duplicate. Rows with alwaysFalseCondition still produce records that can be found by id,
    // though their condition never holds. Rows with standardCondition leave the choice to the
    // other selection rules.
    static constexpr Row ROWS[] = {
        {"vip", standardCondition, "VipInterstitial"},
        {"vipExpired", vipExpiredCondition, "VipInterstitial"},
        {"buyPowerUp", buyPowerUpCondition, "BuyPowerUpInterstitial"},
        {"buyPlaylist", buyPlaylistCondition, "BuyPlaylistInterstitial"},
        {"buyNewPlaylist", buyNewPlaylistCondition, "NewReleaseInterstitial"},
        {"buyTriedNewPlaylist", buyTriedNewPlaylistCondition, "BuyTriedPlaylistInsterstitial"},
        {"twitter", twitterCondition, "TwitterInterstitial"},
        {"connectFacebook", connectFacebookCondition, "ConnectFacebookInterstitial"},
        {"tipRemoveTwo", tipRemoveTwoCondition, "TipRemoveTwoInterstitial"},
        {"tipShuffle", tipShuffleCondition, "TipShuffleInterstitial"},
        {"inviteFriends", inviteFriendCondition, "InviteFriendInterstitial"},
        {"rateAppCustom", rateAppCondition, "RateAppCustomInterstitial"},
        {"ad", adCondition, "AdInterstitial"},
        {"followus", followUsCondition, "FollowUsInterstitial"},
        {"likeus", likeUsCondition, "LikeUsInterstitial"},
        {"bestmatches", bestmatchesCondition, "BestMatchesInterstitial"},
        {"threeStarOffer", threeStarOfferCondition, "ThreeStarOfferInterstitial"},
        {"freeCoinsFreePlaylist", freeCoinsFreePlaylistCondition, "FreeCoinsFreePlaylistInterstitial"},
        {"inviteFBFriendsforPlaylist", inviteFBFriendsForPlaylistCondition, "InviteFBFriendsForPlaylistInterstitial"},
        {"benefit800Playlists", standardCondition, "Benefit800PlaylistInterstitial"},
        {"benefitDeactivate", standardCondition, "BenefitDeactivatePlaylist"},
        {"benefitTryBeforeYouBuy", standardCondition, "BenefitTryBeforeBuyInterstitial"},
        {"benefitPlaylistSuggestions", standardCondition, "BenefitPlaylistSuggestionInterstitial"},
        {"fastGameplay", fastGameplayCondition, "FastGameplayInterstitial"},
        {"vipVsAds", vipVsAdsCondition, "VipVsAdsInterstitial"},
        {"vipTrialOffer", alwaysFalseCondition, "VipTrialOfferInterstitial"},
        {"vip15thDay", alwaysFalseCondition, "Vip15thDayInterstitial"},
        {"vipVsNormalClips", alwaysFalseCondition, "VipVsNormalClipsInterstitial"},
        {"vipVsAllAds", alwaysFalseCondition, "VipVsAllAdsInterstitial"},
        {"vipVsRaceXP", alwaysFalseCondition, "VipVsRaceXPInterstitial"},
        {"vipVsMastery", alwaysFalseCondition, "VipVsMasteryInterstitial"},
        {"vipVsChoose", alwaysFalseCondition, "VipVsChooseInterstitial"},
        {"vipFeedback", alwaysFalseCondition, "VipFeedbackInterstitial"},
        {"qx1ToQx2", alwaysFalseCondition, "Qx1Interstitial"},
    };
    std::vector<InterstitialPtr> records;
    records.reserve(std::size(ROWS));
    for (const Row& row : ROWS) records.push_back(std::make_shared<Interstitial>(row.id, row.condition, row.displayClass));
    return records;
}

}  // namespace qx
