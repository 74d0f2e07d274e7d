#pragma once

#include <cstdint>
#include <string>

#include "core/value/Value.h"

namespace qx {

class Party;

// The player's one-shot status flags: first-time-experience steps, tips, tooltips and toasts
// already shown, consents given and a few lifecycle marks. Setting a flag records the device
// time in whole seconds, both as the player's user flag (sent with the next flag batch) and on
// this device under the player's id, "_" and the flag name. Reads look on the device first and
// fall back to the player's flags, copying a flag found there to the device with the time of
// the read. Static, with no state of its own.
class UserStatusService {
public:
    UserStatusService() = delete;

    static constexpr const char* FLAG_PICKED_INITIAL_PLAYLISTS = "pickedInitialPlaylists";
    static constexpr const char* FLAG_FTUE_QUIZ_STARTED = "ftueQuizStarted";
    static constexpr const char* FLAG_FTUE_CHALLENGE_COMPLETED = "ftueChallengeCompleted";
    static constexpr const char* FLAG_HOME_SCREEN_TIP_COMPLETED = "homeScreenTipCompleted";
    static constexpr const char* FLAG_PICK_A_PLAYLIST_TIP_COMPLETED = "pickAPlaylistTipCompleted";
    static constexpr const char* FLAG_SHUFFLE_TIP_COMPLETED = "shuffleTipCompleted";
    static constexpr const char* FLAG_RESULT_TIP_COMPLETED = "resultTipCompleted";
    static constexpr const char* FLAG_USER_HAS_SEEN_HOME_SHOP_TIP = "userHasSeenHomeShopTip";
    static constexpr const char* FLAG_THIRD_PVP_QUIZ_COMPLETED = "fifthPvpQuizCompleted";
    static constexpr const char* FLAG_USER_CLICKED_ON_GET_MORE_PLAYLISTS = "userClickedOnGetMorePlaylists";
    static constexpr const char* FLAG_TAP_PLAYLIST_FOR_DETAIL = "tapPlaylistForDetail";
    static constexpr const char* FLAG_CLICK_ON_PLAYLIST_TIP = "clickOnPlaylistTip";
    static constexpr const char* FLAG_USER_HAS_SEEN_PLAYLIST_INFO_TOOLTIP = "userHasSeenPlaylistInfoTooltip";
    static constexpr const char* FLAG_USER_HAS_SEEN_PLAYLIST_INFO_HOME_TOOLTIP = "userHasSeenPlaylistInfoHomeTooltip";
    static constexpr const char* FLAG_TOAST_YOU_HAVE_ENOUGH_COINS = "flagToastYouHaveEnoughCoins";
    static constexpr const char* FLAG_TOAST_TRY_NEW_PLAYLIST = "flagToastTryNewPlaylist";
    static constexpr const char* FLAG_TOAST_NEW_RELEASES_AVAILABLE = "flagToastNewReleasesAvailable";
    static constexpr const char* FLAG_FTUE_COMPLETED = "ftueCompleted";
    static constexpr const char* FLAG_VETERAN = "veteran";
    static constexpr const char* FLAG_DONT_SHOW_FAST_GAMEPLAY_INTERSTITIAL = "dontshowFastGameplayInterstitial";
    static constexpr const char* FLAG_DID_PRESENT_APPLE_MUSIC_AFTER_SAMPLE = "didPresentAppleMusicAfterSample";
    static constexpr const char* FLAG_DID_ACCEPT_GDPR_PRIVACY = "didAcceptGDPRPrivacy";
    static constexpr const char* FLAG_DID_ACCEPT_GDPR_ADS = "didAcceptGDPRAds";
    static constexpr const char* FLAG_DID_ACCEPT_USA_PRIVACY = "didAcceptUSAPrivacy";
    // Set by the server or by other features; read here or by UserCategory.
    static constexpr const char* FLAG_IS_QUAVIX2_NEW_USER = "isNewUserQX2";
    static constexpr const char* FLAG_IS_QUAVIX2_RETURNING = "isQX2ReturningFromQX1";
    static constexpr const char* FLAG_IS_QUAVIX2_ACTIVE = "isQX2ActiveFromQX1";
    static constexpr const char* FLAG_FIRST_PARTY_CLICKED = "firstPartyClicked";
    static constexpr const char* FLAG_SEEN_PARTY_FILTERS = "seenPartyFilters";

    // Readers answer whether the flag reads as set; the setters record the device time.
    // Set in the player's flags only: neither stored on the device nor sent.
    static bool hasPersonalizedPlaylists();
    static void setPersonalizedPlaylists();
    static bool isFTUEQuizStarted();
    static void setFTUEQuizStarted();
    // Also true when the player's category counts the first-time experience as complete.
    static bool isFTUEChallengeComplete();
    static void setFTUEChallengeComplete();
    // The tips: complete for a player who does not see tips, else by the flag.
    static bool isHomeTipComplete();
    static void setHomeTipComplete();
    static bool isPickAPlaylistTipComplete();
    static void setPickAPlaylistTipComplete();
    static bool isShuffleTipComplete();
    static void setShuffleTipComplete();
    static bool isResultTipComplete();
    static void setResultTipComplete();
    static bool isHomeShopTipComplete();
    static void setHomeShopTipComplete();
    static bool isThirdPvpQuizComplete();
    static void setThirdPvpQuizComplete();
    // The time the get-more-playlists tip was done, in seconds; 0 when never.
    static std::uint32_t thirdPvpQuizCompleteTimestamp();
    static bool hasUserClickedOnGetMorePlaylists();
    static void setUserClickedOnGetMorePlaylists();
    static bool hasTapPlaylistForDetailDisplayed();
    static void setTapPlaylistForDetail();
    static bool getClickOnAnyPlaylistTip();
    static void setClickOnAnyPlaylistTip();
    static bool hasUserSeenPlaylistInfoTooltip();
    static void setUserHasUserSeenPlaylistInfoTooltip();
    static bool hasUserSeenPlaylistInfoHomeTooltip();
    static void setUserHasUserSeenPlaylistHomeInfoTooltip();
    // The toasts: the time each was shown, in seconds; 0 when never.
    static std::uint32_t getToastYouhaveEnoughCoins();
    static void setToastYouhaveEnoughCoins();
    static std::uint32_t getToastTryNewPlaylist();
    static void setToastTryNewPlaylist();
    static std::uint32_t getToastNewReleasesAvailable();
    static void setToastNewReleasesAvailable();
    static void setFTUEComplete();
    static bool getVeteran();
    static void setVeteran();
    // The first-time experience is complete and the player did not opt out.
    static bool shouldShowFastGameplayInterstitial();
    static void setDontShowFastGameplayInterstitial();
    static bool getUserWasAskedVipVsAds();
    static void setUserWasAskedVipVsAds();
    static bool hasUserViewdHelpAndTips();
    static void setUserViewdHelpAndTips();
    static bool didPresentAppleMusicAfterSample();
    static void setDidPresentAppleMusicAfterSample();
    // The consents: accepted in the device's consent record or by the flag. Setting records the
    // consent in the device's record first (personalised ads also tell the ad side), then the flag.
    static bool getDidAcceptGDPRPrivacy();
    static void setDidAcceptGDPRPrivacy();
    static bool getDidAcceptGDPRAds();
    static void setDidAcceptGDPRAds();
    static bool getDidAcceptUSAPrivacy();
    static void setDidAcceptUSAPrivacy();

    // The player's category is NEW_USER, LAPSED_LOW_ENGAGED or EARLY.
    static bool getIsUserWhoSeesTips();
    // Not a veteran, new to parties, no "boostTutorialSeen" user flag, exactly two pre-game
    // boosts offered, at least two party rounds played and eligible for the party.
    static bool shouldShowBoostTutorial(Party& party);
    // Fewer than maxRounds party rounds played and a party level below 5.
    static bool isNewToParty(int maxRounds = 5);
    // No known EU location, and the EU privacy consent (or, for a player without VIP, the
    // personalised-ads consent) missing: the session start then asks for the device location.
    static bool getShouldFetchCountryCode();
    // Recomputes the category's early mark (each time the player's data was processed).
    static void onQuavixUserDataUpdated();
    // The same, at logout.
    static void purge();
    // Removes the signed-in player's flags from the device (the server keeps them as user
    // flags, and reads copy them back): at logout, so that another player signed in later under
    // the same id finds none of them.
    static void forgetLocalFlags();

private:
    static constexpr const char* FLAG_USER_WAS_ASKED_VIP_VS_ADS = "flagUserWasAskedVipVsAds";
    static constexpr const char* FLAG_USER_VIEWED_HELP_AND_TIPS = "flagUserViewedHelpAndTips";

    // Records the device time: stored on the device and, unless localOnly, sent as a user flag;
    // without store only into the player's flags. Nothing without a signed-in player.
    static void setFlagStatus(const std::string& flag, bool store = true, bool localOnly = false);
    // The flag's time stored on the device, else the player's flag value; null when not set.
    static Value getFlagStatus(const std::string& flag);
    static bool isSet(const std::string& flag) { return getFlagStatus(flag).isSet(); }
    static std::uint32_t time(const std::string& flag);
    static bool tipComplete(const std::string& flag);
};

}  // namespace qx
