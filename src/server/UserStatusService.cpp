/*
 * Records when a player passed a one-time step and answers later whether, or when, that happened.
 * The named setters go through setFlagStatus and the readers through getFlagStatus, which share
 * one device key per player and flag. A read is not free of side effects: a flag found only among
 * the player's flags is written to the device. The tip, consent, tutorial and country-code
 * decisions combine these flags with the player's category, the consent manager and the party
 * services, which may be absent. forgetLocalFlags has to run while the player is still signed in,
 * because the keys are built from the session's id.
 */
#include "server/UserStatusService.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/Vono.h"
#include "party/logic/Party.h"
#include "platform/Loop.h"
#include "server/IDeviceConsentManager.h"
#include "server/IGameHost.h"
#include "server/IPartyManager.h"
#include "server/IPartyService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCategory.h"
#include "server/UserFlagsController.h"

namespace qx {

namespace {

// An exclusive limit: level 4 still counts as new, level 5 does not.
constexpr int MAX_PARTY_LEVEL_FOR_NEW = 5;
constexpr std::size_t BOOST_TUTORIAL_BOOSTS = 2;
constexpr int BOOST_TUTORIAL_MIN_ROUNDS = 2;

// Prefers the storage held by Vono and falls back to the native registry. The result can be null,
// so callers test it before use.
std::shared_ptr<IStorageManager> userStatusServiceStorage() {
    if (const auto& s = Vono::storage()) return s;
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->storage() : nullptr;
}

// The signed-in player's id; none while nobody is signed in.
std::optional<std::string> userStatusServiceSessionUserId() {
    if (!SessionProxy::exists()) return std::nullopt;
    auto id = SessionProxy::instance().getUserId();
    // An empty id counts as nobody signed in; otherwise localKey would build a key such as
    // "_veteran" that belongs to no player.
    if (id && id->empty()) return std::nullopt;
    return id;
}

std::shared_ptr<User> player() { return SessionProxy::exists() ? SessionProxy::instance().getUser() : nullptr; }

// The device time in whole seconds.
std::int64_t nowSeconds() { return static_cast<std::int64_t>(std::floor(Loop::current().epochMs() / 1000)); }

// A stored value counts only as a whole number within the signed 32-bit range.
bool isValidStoredTime(const Value& v) {
    if (!v.isNumber()) return false;
    const double d = v.toNumber();
    // The finite test keeps out infinity, which would pass the floor comparison. 1700000000.5 is
    // refused as a fraction, while a negative whole number is accepted here and becomes 0 in
    // time().
    return std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<std::int32_t>::min() &&
           d <= std::numeric_limits<std::int32_t>::max();
}

// Without storage the time is dropped silently, and later reads depend on the player's flags.
void storeLocalTime(const std::string& key, std::int64_t seconds) {
    if (auto s = userStatusServiceStorage()) s->storeObject(key, Value(seconds));
}

// Player "42" and flag "veteran" give "42_veteran", which keeps players sharing one device apart.
std::optional<std::string> localKey(const std::string& flag) {
    auto id = userStatusServiceSessionUserId();
    if (!id) return std::nullopt;
    return *id + "_" + flag;
}

// False covers both "not in the EU" and "not known". The player's country code can stand in for a
// missing device location when deciding whether a location is known, but the EU answer itself
// comes from the consent manager, so without one the result is false.
bool consentIsKnownEU() {
    IDeviceConsentManager* consent = IDeviceConsentManager::installed();
    std::optional<std::string> location = consent ? consent->deviceLocation() : std::nullopt;
    if (!location || location->empty()) {
        auto user = player();
        if (user && !user->countryCode().empty()) location = user->countryCode();
    }
    if (!location || location->empty()) return false;
    return consent && consent->isDeviceLocationInEU();
}

}  // namespace

void UserStatusService::setFlagStatus(const std::string& flag, bool store, bool localOnly) {
    const auto key = localKey(flag);
    if (!key) return;
    // Read once, so that the user flag and the device copy carry the same second.
    const std::int64_t seconds = nowSeconds();
    if (store) {
        if (!localOnly) UserFlagsController::instance().setFlag(flag, Value(seconds));
        storeLocalTime(*key, seconds);
    } else if (auto user = player()) {
        user->setFlag(flag, Value(seconds));
    }
}

// Looks on the device, then in the player's flags. For example, a player flag of 1600000000 first
// read at 1700000000 is returned as 1600000000 by that call, while the device now holds 1700000000
// for the next one.
Value UserStatusService::getFlagStatus(const std::string& flag) {
    const auto key = localKey(flag);
    Value value;
    if (auto s = userStatusServiceStorage(); s && key) {
        Value stored = s->loadObject(*key);
        // A stored value that fails the check is treated as missing, so the fallback below may
        // overwrite it.
        if (isValidStoredTime(stored)) value = stored;
    }
    if (!value.isSet()) {
        auto user = player();
        const Value fromPlayer = user ? user->getFlags().get(flag) : Value();
        if (fromPlayer.isSet()) {
            if (key) storeLocalTime(*key, nowSeconds());
            // Returned as the player's flags hold it, without the stored-time check, so it need
            // not be a time at all.
            value = fromPlayer;
        }
    }
    return value;
}

std::uint32_t UserStatusService::time(const std::string& flag) {
    const double seconds = getFlagStatus(flag).toNumber();
    // The range is checked before the cast because converting a double that does not fit an
    // unsigned 32-bit integer is undefined behaviour in C++. Negative, non-finite and too large
    // values all give 0, the same answer as for a flag never set.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > std::numeric_limits<std::uint32_t>::max()) return 0;
    return static_cast<std::uint32_t>(seconds);
}

// For a player who sees no tips the flag is not read at all, so nothing is copied to the device
// either.
bool UserStatusService::tipComplete(const std::string& flag) { return !getIsUserWhoSeesTips() || isSet(flag); }

bool UserStatusService::hasPersonalizedPlaylists() { return isSet(FLAG_PICKED_INITIAL_PLAYLISTS); }
// Passing false skips the device and the flag controller. A later read that finds the flag among
// the player's flags still copies it to the device, which is why forgetLocalFlags lists this flag
// too.
void UserStatusService::setPersonalizedPlaylists() { setFlagStatus(FLAG_PICKED_INITIAL_PLAYLISTS, false); }
bool UserStatusService::isFTUEQuizStarted() { return isSet(FLAG_FTUE_QUIZ_STARTED); }
void UserStatusService::setFTUEQuizStarted() { setFlagStatus(FLAG_FTUE_QUIZ_STARTED); }
bool UserStatusService::isFTUEChallengeComplete() {
    // The category is asked first; the flag matters while the category does not yet count the
    // experience as complete.
    return UserCategory::isFTUEComplete() || isSet(FLAG_FTUE_CHALLENGE_COMPLETED);
}
void UserStatusService::setFTUEChallengeComplete() { setFlagStatus(FLAG_FTUE_CHALLENGE_COMPLETED); }
bool UserStatusService::isHomeTipComplete() { return tipComplete(FLAG_HOME_SCREEN_TIP_COMPLETED); }
void UserStatusService::setHomeTipComplete() { setFlagStatus(FLAG_HOME_SCREEN_TIP_COMPLETED); }
bool UserStatusService::isPickAPlaylistTipComplete() { return tipComplete(FLAG_PICK_A_PLAYLIST_TIP_COMPLETED); }
void UserStatusService::setPickAPlaylistTipComplete() { setFlagStatus(FLAG_PICK_A_PLAYLIST_TIP_COMPLETED); }
bool UserStatusService::isShuffleTipComplete() { return tipComplete(FLAG_SHUFFLE_TIP_COMPLETED); }
void UserStatusService::setShuffleTipComplete() { setFlagStatus(FLAG_SHUFFLE_TIP_COMPLETED); }
bool UserStatusService::isResultTipComplete() { return tipComplete(FLAG_RESULT_TIP_COMPLETED); }
void UserStatusService::setResultTipComplete() { setFlagStatus(FLAG_RESULT_TIP_COMPLETED); }
bool UserStatusService::isHomeShopTipComplete() { return tipComplete(FLAG_USER_HAS_SEEN_HOME_SHOP_TIP); }
void UserStatusService::setHomeShopTipComplete() { setFlagStatus(FLAG_USER_HAS_SEEN_HOME_SHOP_TIP); }
bool UserStatusService::isThirdPvpQuizComplete() { return isSet(FLAG_THIRD_PVP_QUIZ_COMPLETED); }
void UserStatusService::setThirdPvpQuizComplete() { setFlagStatus(FLAG_THIRD_PVP_QUIZ_COMPLETED); }
std::uint32_t UserStatusService::thirdPvpQuizCompleteTimestamp() { return time(FLAG_THIRD_PVP_QUIZ_COMPLETED); }
bool UserStatusService::hasUserClickedOnGetMorePlaylists() { return isSet(FLAG_USER_CLICKED_ON_GET_MORE_PLAYLISTS); }
void UserStatusService::setUserClickedOnGetMorePlaylists() { setFlagStatus(FLAG_USER_CLICKED_ON_GET_MORE_PLAYLISTS); }
bool UserStatusService::hasTapPlaylistForDetailDisplayed() { return isSet(FLAG_TAP_PLAYLIST_FOR_DETAIL); }
void UserStatusService::setTapPlaylistForDetail() { setFlagStatus(FLAG_TAP_PLAYLIST_FOR_DETAIL); }
bool UserStatusService::getClickOnAnyPlaylistTip() { return isSet(FLAG_CLICK_ON_PLAYLIST_TIP); }
void UserStatusService::setClickOnAnyPlaylistTip() { setFlagStatus(FLAG_CLICK_ON_PLAYLIST_TIP); }
bool UserStatusService::hasUserSeenPlaylistInfoTooltip() { return isSet(FLAG_USER_HAS_SEEN_PLAYLIST_INFO_TOOLTIP); }
void UserStatusService::setUserHasUserSeenPlaylistInfoTooltip() { setFlagStatus(FLAG_USER_HAS_SEEN_PLAYLIST_INFO_TOOLTIP); }
bool UserStatusService::hasUserSeenPlaylistInfoHomeTooltip() {
    return isSet(FLAG_USER_HAS_SEEN_PLAYLIST_INFO_HOME_TOOLTIP);
}
void UserStatusService::setUserHasUserSeenPlaylistHomeInfoTooltip() {
    setFlagStatus(FLAG_USER_HAS_SEEN_PLAYLIST_INFO_HOME_TOOLTIP);
}
std::uint32_t UserStatusService::getToastYouhaveEnoughCoins() { return time(FLAG_TOAST_YOU_HAVE_ENOUGH_COINS); }
void UserStatusService::setToastYouhaveEnoughCoins() { setFlagStatus(FLAG_TOAST_YOU_HAVE_ENOUGH_COINS); }
std::uint32_t UserStatusService::getToastTryNewPlaylist() { return time(FLAG_TOAST_TRY_NEW_PLAYLIST); }
void UserStatusService::setToastTryNewPlaylist() { setFlagStatus(FLAG_TOAST_TRY_NEW_PLAYLIST); }
std::uint32_t UserStatusService::getToastNewReleasesAvailable() { return time(FLAG_TOAST_NEW_RELEASES_AVAILABLE); }
void UserStatusService::setToastNewReleasesAvailable() { setFlagStatus(FLAG_TOAST_NEW_RELEASES_AVAILABLE); }
void UserStatusService::setFTUEComplete() { setFlagStatus(FLAG_FTUE_COMPLETED); }
bool UserStatusService::getVeteran() { return isSet(FLAG_VETERAN); }
void UserStatusService::setVeteran() { setFlagStatus(FLAG_VETERAN); }
bool UserStatusService::shouldShowFastGameplayInterstitial() {
    // Opting out is stored as a flag like the others, so a set flag here means "do not show".
    return UserCategory::isFTUEComplete() && !isSet(FLAG_DONT_SHOW_FAST_GAMEPLAY_INTERSTITIAL);
}
void UserStatusService::setDontShowFastGameplayInterstitial() { setFlagStatus(FLAG_DONT_SHOW_FAST_GAMEPLAY_INTERSTITIAL); }
bool UserStatusService::getUserWasAskedVipVsAds() { return isSet(FLAG_USER_WAS_ASKED_VIP_VS_ADS); }
void UserStatusService::setUserWasAskedVipVsAds() { setFlagStatus(FLAG_USER_WAS_ASKED_VIP_VS_ADS); }
bool UserStatusService::hasUserViewdHelpAndTips() { return isSet(FLAG_USER_VIEWED_HELP_AND_TIPS); }
void UserStatusService::setUserViewdHelpAndTips() { setFlagStatus(FLAG_USER_VIEWED_HELP_AND_TIPS); }
bool UserStatusService::didPresentAppleMusicAfterSample() { return isSet(FLAG_DID_PRESENT_APPLE_MUSIC_AFTER_SAMPLE); }
void UserStatusService::setDidPresentAppleMusicAfterSample() { setFlagStatus(FLAG_DID_PRESENT_APPLE_MUSIC_AFTER_SAMPLE); }

bool UserStatusService::getDidAcceptGDPRPrivacy() {
    IDeviceConsentManager* consent = IDeviceConsentManager::installed();
    // The device's record decides first and the flag is the fallback, so a consent held in either
    // place counts.
    return (consent && consent->getDidAcceptGDPRPrivacy()) || isSet(FLAG_DID_ACCEPT_GDPR_PRIVACY);
}
void UserStatusService::setDidAcceptGDPRPrivacy() {
    // The device's record is written even when nobody is signed in; setFlagStatus does nothing in
    // that case.
    if (IDeviceConsentManager* consent = IDeviceConsentManager::installed()) consent->setDidAcceptGDPRPrivacy();
    setFlagStatus(FLAG_DID_ACCEPT_GDPR_PRIVACY);
}
bool UserStatusService::getDidAcceptGDPRAds() {
    IDeviceConsentManager* consent = IDeviceConsentManager::installed();
    return (consent && consent->getDidAcceptGDPRAds()) || isSet(FLAG_DID_ACCEPT_GDPR_ADS);
}
void UserStatusService::setDidAcceptGDPRAds() {
    if (IDeviceConsentManager* consent = IDeviceConsentManager::installed()) consent->setDidAcceptGDPRAds();
    // The ad manager is told directly, since neither the consent record nor the flag is passed to
    // it here. Both the registry and its ad manager may be absent.
    if (auto registry = NativeServiceRegistry::instance(); registry && registry->adManager())
        registry->adManager()->grantConsent();
    setFlagStatus(FLAG_DID_ACCEPT_GDPR_ADS);
}
bool UserStatusService::getDidAcceptUSAPrivacy() {
    IDeviceConsentManager* consent = IDeviceConsentManager::installed();
    return (consent && consent->getDidAcceptUSAPrivacy()) || isSet(FLAG_DID_ACCEPT_USA_PRIVACY);
}
void UserStatusService::setDidAcceptUSAPrivacy() {
    if (IDeviceConsentManager* consent = IDeviceConsentManager::installed()) consent->setDidAcceptUSAPrivacy();
    setFlagStatus(FLAG_DID_ACCEPT_USA_PRIVACY);
}

bool UserStatusService::getIsUserWhoSeesTips() {
    const UserCategory category = UserCategory::getUserCategory();
    return category == UserCategory::NEW_USER || category == UserCategory::LAPSED_LOW_ENGAGED ||
           category == UserCategory::EARLY;
}

bool UserStatusService::shouldShowBoostTutorial(Party& party) {
    if (getVeteran()) return false;
    // Together with the minimum checked below, this leaves a window of 2, 3 or 4 rounds played.
    if (!isNewToParty(5)) return false;
    if (auto user = player(); user && user->hasFlag(UserFlagsController::BOOST_TUTORIAL_SEEN)) return false;
    if (party.getPregamePowerups().size() != BOOST_TUTORIAL_BOOSTS) return false;
    IPartyManager* manager = IPartyManager::installed();
    // isNewToParty treats a missing manager as zero rounds, but the tutorial needs one, both for
    // the round count and for the eligibility question.
    if (!manager || manager->getNumPartyRoundsPlayed() < BOOST_TUTORIAL_MIN_ROUNDS) return false;
    // Eligibility comes back as text; anything other than "SUCCESS" keeps the tutorial hidden.
    return manager->getEligibilityForEvent(party) == "SUCCESS";
}

// Both limits must hold: with maxRounds 5, 4 rounds at level 4 is new, while 5 rounds at level 1
// or 1 round at level 5 is not. A missing manager or service counts as 0, so the player then
// passes that half of the test.
bool UserStatusService::isNewToParty(int maxRounds) {
    IPartyManager* manager = IPartyManager::installed();
    const int rounds = manager ? manager->getNumPartyRoundsPlayed() : 0;
    IPartyService* service = IPartyService::installed();
    const int level = service ? service->getMyPartyLevel() : 0;
    return rounds < maxRounds && level < MAX_PARTY_LEVEL_FOR_NEW;
}

bool UserStatusService::getShouldFetchCountryCode() {
    const bool knownEU = consentIsKnownEU();
    IGameHost* host = IGameHost::installed();
    const bool vip = host && host->isCurrentUserVip();
    // Ads consent is waived for VIP players. With privacy accepted and ads not, a VIP has nothing
    // missing, while a player without VIP does. Without a host the player counts as not VIP.
    const bool consentMissing = !getDidAcceptGDPRPrivacy() || (!vip && !getDidAcceptGDPRAds());
    return !knownEU && consentMissing;
}

void UserStatusService::onQuavixUserDataUpdated() {
    // The mark is updated before the category is read, so the log line shows the category after
    // the update.
    UserCategory::updateIsEarly();
    Logger::debug("[UserStatusService.onQuavixUserDataUpdated]",
                  "userCategory = " + std::string(UserCategory::getUserCategory().toString()));
}

// Leaves the flags stored on the device in place; forgetLocalFlags removes those.
void UserStatusService::purge() { onQuavixUserDataUpdated(); }

void UserStatusService::forgetLocalFlags() {
    const auto s = userStatusServiceStorage();
    // Once the session has no player id there is no key to build, and the call ends without
    // removing anything.
    if (!s || !userStatusServiceSessionUserId()) return;
    // The list is kept by hand: a new flag that is set or read through this class has to be added
    // here, or its device copy stays behind. The player's user flags and the device's consent
    // record are not touched.
    for (const char* flag :
         {FLAG_PICKED_INITIAL_PLAYLISTS, FLAG_FTUE_QUIZ_STARTED, FLAG_FTUE_CHALLENGE_COMPLETED, FLAG_HOME_SCREEN_TIP_COMPLETED,
          FLAG_PICK_A_PLAYLIST_TIP_COMPLETED, FLAG_SHUFFLE_TIP_COMPLETED, FLAG_RESULT_TIP_COMPLETED,
          FLAG_USER_HAS_SEEN_HOME_SHOP_TIP, FLAG_THIRD_PVP_QUIZ_COMPLETED, FLAG_USER_CLICKED_ON_GET_MORE_PLAYLISTS,
          FLAG_TAP_PLAYLIST_FOR_DETAIL, FLAG_CLICK_ON_PLAYLIST_TIP, FLAG_USER_HAS_SEEN_PLAYLIST_INFO_TOOLTIP,
          FLAG_USER_HAS_SEEN_PLAYLIST_INFO_HOME_TOOLTIP, FLAG_TOAST_YOU_HAVE_ENOUGH_COINS, FLAG_TOAST_TRY_NEW_PLAYLIST,
          FLAG_TOAST_NEW_RELEASES_AVAILABLE, FLAG_FTUE_COMPLETED, FLAG_VETERAN, FLAG_DONT_SHOW_FAST_GAMEPLAY_INTERSTITIAL,
          FLAG_USER_WAS_ASKED_VIP_VS_ADS, FLAG_USER_VIEWED_HELP_AND_TIPS, FLAG_DID_PRESENT_APPLE_MUSIC_AFTER_SAMPLE,
          FLAG_DID_ACCEPT_GDPR_PRIVACY, FLAG_DID_ACCEPT_GDPR_ADS, FLAG_DID_ACCEPT_USA_PRIVACY})
        if (const auto key = localKey(flag); key && s->exists(*key)) s->remove(*key);
}

}  // namespace qx
