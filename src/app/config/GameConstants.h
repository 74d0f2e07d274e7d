#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/BuildSettings.h"
#include "app/config/ScoreParams.h"
#include "core/value/Value.h"

namespace qx {

// The app's constants and limits, the settings that the client configuration overrides, and
// the facts about the device and the build that the app entry records at start. Process-wide:
// only update (the client configuration) and the app entry write them.
class GameConstants {
public:
    GameConstants() = delete;

    // --- Settings that the client configuration overrides (update reads the keys in this order)

    // "termsOfUseRawUrl", "privacyPolicyRawUrl": the plain legal pages; none when set to null.
    static std::optional<std::string> termsOfUseRawUrl;
    static std::optional<std::string> privacyPolicyRawUrl;
    // "useM4aLoading", "useM4aOnAndroid", "noM4aDevices": the choice of AAC clips.
    static bool useM4aLoading;
    static bool useM4aOnAndroid;
    static std::optional<std::vector<std::string>> noM4aDevices;
    // "mobileBandsInTownActivated": look up concert listings.
    static bool isBandsInTownActivated;
    // "secondsBeforeExpiration", "secondsAfterExpiration": the VIP clock's windows.
    static std::int64_t secondsBeforeVIPExpiration;
    static std::int64_t secondsAfterVIPExpiration;
    // "newUserTimeFrame": seconds since creation within which a player is new.
    static double newUserTimeFrame;
    // "capForSameInterstitialTimeFrame": least seconds between two showings of a capped interstitial.
    static std::int64_t capForSameInterstitialTimeFrame;
    // "facebookReadPermissions" (sent as the JSON text of the list): asked at Facebook login.
    static std::optional<std::vector<std::string>> facebookReadPermissions;
    // "carouselAutoScrollInterval": seconds between the home carousel's automatic advances.
    static double carouselAutoScrollInterval;
    // "facebookRequestsParams": an object with `challengeAction` and `nudgeAction`; null for none.
    static Value facebookRequestsParams;
    // "quizPreloadingEnabled", "deviceIdSalt", "cashPackPromoInterstitialEnabled": stored only.
    static bool quizPreloadingEnabled;
    static std::optional<std::string> deviceIdSalt;
    static bool cashPackPromoInterstitialEnabled;

    // Applies a client configuration: each of the sixteen keys that is present replaces its
    // setting, converted to the setting's type; a missing key leaves it as it is.
    static void update(const Value& data);

    // Whether clips are played as AAC: on a mobile device, with useM4aLoading, a device model not
    // in noM4aDevices, and not on Android unless useM4aOnAndroid.
    static bool useAacClips();

    // --- Set once at start by the app entry

    static bool isMobile;
    static std::string bundleId;
    // The OS version from the capabilities; sent with the client configuration request.
    static std::string mobileOSVersion;
    static std::string mobileDeviceModel;
    static bool isDev;
    static bool isInHouse;
    // The app-group id given to the push-notification bridge.
    static std::string appGroupId;
    // The app-group ids of in-house and of store builds.
    static constexpr std::string_view APP_GROUP_ID_INHOUSE = BuildSettings::APP_GROUP_ID_INHOUSE;
    static constexpr std::string_view APP_GROUP_ID_STORE = BuildSettings::APP_GROUP_ID_STORE;

    // --- Fixed limits and timings

    static constexpr int maxDisplayedChallengesFree = 30;
    static constexpr int maxDisplayedChallengesVip = 300;
    static constexpr int maxDisplayedChallengesFromProfilScreen = 300;
    // Average clip loading times (ms) above which the connection is slow, below which it is fast.
    static constexpr int slowSongLoadingTime = 4000;
    static constexpr int fastSongLoadingTime = 1000;
    static int gamesBetweenValidateEmailPopUp;
    static const std::vector<std::string> facebookReadFriendsPermissions;
    static constexpr int scoreVersion = 3;
    static constexpr int MAX_PVP_AS_BEGINNER = 3;
    static constexpr int rewardForEmailValidation = 250;
    static constexpr int shopHomeScreenCount = 10;
    static constexpr bool isChatActivated = true;
    static constexpr bool isYouTubeActivated = true;
    static constexpr bool showLocationDuringLoading = true;
    static bool isSharedVIPAdvertised;

    // The scoring parameters of the rounds.
    static const ScoreParams scoreParams;

    // --- The app in outside services

    static constexpr std::string_view URL_SCHEME_FREE = "qx2://";
    static constexpr std::string_view ITUNES_APP_ID = BuildSettings::ITUNES_APP_ID;
    static constexpr std::string_view ANDROID_APP_ID = BuildSettings::ANDROID_APP_ID;
    // The web site's host, its root address, its `play` page and that page without scheme.
    static constexpr std::string_view SHARE_LINK_SMALL_ROOT_PATH = BuildSettings::WEB_HOST;
    static const std::string SHARE_LINK_ROOT_PATH;
    static const std::string YOUTUBE_LINK_ROOT_PATH;
    static const std::string SHORT_SHARE_LINK_;
    static constexpr std::string_view FREE_ITUNES_APP_URL = BuildSettings::FREE_ITUNES_APP_URL;
    static constexpr std::string_view FREE_GOOGLE_PLAY_APP_URL = BuildSettings::FREE_GOOGLE_PLAY_APP_URL;
    static constexpr std::string_view FREE_AMAZON_APP_URL = BuildSettings::FREE_AMAZON_APP_URL;
    static constexpr std::string_view FB_PAGE_ID = BuildSettings::FB_PAGE_ID;
    static constexpr std::string_view TWITTER_ACCOUNT = BuildSettings::TWITTER_ACCOUNT;

    // Every setting back to its default (tests).
    static void resetInstance();
};

}  // namespace qx
