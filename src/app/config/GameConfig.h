#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/config/BuildSettings.h"
#include "core/log/LogLevel.h"

namespace qx {

// The build's constants: the app version and source revision, the game server's addresses,
// the SDK's environment, the app's identities at outside services, the storage roots and the
// log levels. Hosts, identities and keys are build settings (BuildSettings.h).
class GameConfig {
public:
    GameConfig() = delete;

    // The app version, sent as `clientVersion`.
    static constexpr std::string_view APP_VERSION = "2.13.05.705";
    // The source revision, ten lower-case hexadecimal digits.
    static const std::string_view GIT_SHA;

    // The game server's root URL, ending in "/": the build setting unless setServerUrl replaced it.
    static const std::string& SERVER_URL();
    // The game server's host: SERVER_URL without its scheme and its final "/".
    static std::string HOST_URL();
    // The root of the app's Open Graph objects: SERVER_URL + "facebook/opengraph/".
    static std::string OPEN_GRAPH_OBJECT_DIRECTORY_URL();
    // Replaces the server root for this run (the --server-url option or QX_SERVER_URL). A value
    // that is not an http or https URL is refused with a warning and false; a missing final "/"
    // is added.
    static bool setServerUrl(const std::string& url);

    // The outside SDKs' keys (build settings, empty by default): the install-attribution SDK's
    // developer key (the analytics keys are the FLURRY_*_API_KEY constants).
    static std::string_view APPSFLYER_DEV_KEY();
    // The ad networks' SDK keys (build settings, empty by default; never logged).
    static std::string_view TAPJOY_SDK_KEY_IOS();
    static std::string_view TAPJOY_SDK_KEY_ANDROID();
    static std::string_view OGURY_API_KEY_ANDROID();

    // The in-house SDK's environment.
    static constexpr std::string_view VONO_ENVIRONMENT = "prod";

    // Storage roots of song samples and pictures.
    static constexpr std::string_view SAMPLE_DIR_URL = BuildSettings::SAMPLE_DIR_URL;
    static std::string PLAYLIST_DIR_URL();
    static std::string PLAYLIST_BIG_DIR_URL();
    static std::string ALBUM_COVER_DIR_URL();
    // The root of the storage that holds the onboarding configuration ("game-config/"), ending in
    // "/": the build setting unless setFtueConfigUrl replaced it.
    static const std::string& FTUE_CONFIG_URL();
    // Replaces that root for this run; refused with a warning and false as setServerUrl refuses.
    static bool setFtueConfigUrl(const std::string& url);

    // Facebook.
    static constexpr std::string_view FB_APP_ID = BuildSettings::FB_APP_ID;
    static constexpr std::string_view FB_REQUESTS_OGTYPEID_CHALLENGE = BuildSettings::FB_REQUESTS_OGTYPEID_CHALLENGE;
    static constexpr std::string_view FB_REQUESTS_OGTYPEID_NUDGE = BuildSettings::FB_REQUESTS_OGTYPEID_NUDGE;
    static constexpr bool FB_REQUESTS_SEND_TO_NON_FRIENDS = false;
    static constexpr std::string_view FACEBOOK_APP_PAGE_URL = BuildSettings::FACEBOOK_APP_PAGE_URL;
    // The root of the Graph API, ending in "/".
    static std::string FACEBOOK_GRAPH_URL();
    // The root of the picture storage, ending in "/".
    static std::string IMAGE_STORAGE_URL();

    // Analytics keys.
    static constexpr std::string_view FLURRY_IOS_API_KEY = BuildSettings::FLURRY_IOS_API_KEY;
    static constexpr std::string_view FLURRY_ANDROID_API_KEY = BuildSettings::FLURRY_ANDROID_API_KEY;
    static constexpr std::string_view FLURRY_AMAZON_API_KEY = BuildSettings::FLURRY_AMAZON_API_KEY;

    // Ad units: banners, interstitials, party interstitials and rewarded videos by platform and size.
    static constexpr std::string_view MOPUB_IOS_PHONE_BANNER_ZONE_ID = BuildSettings::MOPUB_IOS_PHONE_BANNER_ZONE_ID;
    static constexpr std::string_view MOPUB_IOS_TABLET_BANNER_ZONE_ID = BuildSettings::MOPUB_IOS_TABLET_BANNER_ZONE_ID;
    static constexpr std::string_view MOPUB_ANDROID_PHONE_BANNER_ZONE_ID = BuildSettings::MOPUB_ANDROID_PHONE_BANNER_ZONE_ID;
    static constexpr std::string_view MOPUB_ANDROID_TABLET_BANNER_ZONE_ID = BuildSettings::MOPUB_ANDROID_TABLET_BANNER_ZONE_ID;
    static constexpr std::string_view MOPUB_IOS_PHONE_INTERSTITIAL_ZONE_ID = BuildSettings::MOPUB_IOS_PHONE_INTERSTITIAL_ZONE_ID;
    static constexpr std::string_view MOPUB_IOS_TABLET_INTERSTITIAL_ZONE_ID = BuildSettings::MOPUB_IOS_TABLET_INTERSTITIAL_ZONE_ID;
    static constexpr std::string_view MOPUB_ANDROID_PHONE_INTERSTITIAL_ZONE_ID = BuildSettings::MOPUB_ANDROID_PHONE_INTERSTITIAL_ZONE_ID;
    static constexpr std::string_view MOPUB_ANDROID_TABLET_INTERSTITIAL_ZONE_ID = BuildSettings::MOPUB_ANDROID_TABLET_INTERSTITIAL_ZONE_ID;
    static constexpr std::string_view MOPUB_IOS_PHONE_PARTY_INTERSTITIAL_ZONE_ID = BuildSettings::MOPUB_IOS_PHONE_PARTY_INTERSTITIAL_ZONE_ID;
    static constexpr std::string_view MOPUB_IOS_TABLET_PARTY_INTERSTITIAL_ZONE_ID = BuildSettings::MOPUB_IOS_TABLET_PARTY_INTERSTITIAL_ZONE_ID;
    static constexpr std::string_view MOPUB_ANDROID_PHONE_PARTY_INTERSTITIAL_ZONE_ID = BuildSettings::MOPUB_ANDROID_PHONE_PARTY_INTERSTITIAL_ZONE_ID;
    static constexpr std::string_view MOPUB_ANDROID_TABLET_PARTY_INTERSTITIAL_ZONE_ID = BuildSettings::MOPUB_ANDROID_TABLET_PARTY_INTERSTITIAL_ZONE_ID;
    static constexpr std::string_view MOPUB_IOS_PHONE_REWARDED_VIDEO_ZONE_ID = BuildSettings::MOPUB_IOS_PHONE_REWARDED_VIDEO_ZONE_ID;
    static constexpr std::string_view MOPUB_IOS_TABLET_REWARDED_VIDEO_ZONE_ID = BuildSettings::MOPUB_IOS_TABLET_REWARDED_VIDEO_ZONE_ID;
    static constexpr std::string_view MOPUB_ANDROID_PHONE_REWARDED_VIDEO_ZONE_ID = BuildSettings::MOPUB_ANDROID_PHONE_REWARDED_VIDEO_ZONE_ID;
    static constexpr std::string_view MOPUB_ANDROID_TABLET_REWARDED_VIDEO_ZONE_ID = BuildSettings::MOPUB_ANDROID_TABLET_REWARDED_VIDEO_ZONE_ID;
    static constexpr std::string_view INMOBI_IPHONE_INTERSTITIAL_APP_ID = BuildSettings::INMOBI_IPHONE_INTERSTITIAL_APP_ID;
    static constexpr std::string_view INMOBI_IPAD_INTERSTITIAL_APP_ID = BuildSettings::INMOBI_IPAD_INTERSTITIAL_APP_ID;
    static constexpr std::string_view INMOBI_ANDROID_PHONE_INTERSTITIAL_APP_ID = BuildSettings::INMOBI_ANDROID_PHONE_INTERSTITIAL_APP_ID;
    static constexpr std::string_view INMOBI_ANDROID_TABLET_INTERSTITIAL_APP_ID = BuildSettings::INMOBI_ANDROID_TABLET_INTERSTITIAL_APP_ID;
    // The music store's web base, ending in "/".
    static std::string MUSIC_STORE_WEB_URL();
    // The music store's affiliate tag.
    static constexpr std::string_view AMAZON_MP3_REFERRER_NAME = BuildSettings::AMAZON_MP3_REFERRER_NAME;

    // The web domain under which the system keeps the login credentials saved after a login.
    static constexpr std::string_view SHARED_CREDENTIALS_SITE = BuildSettings::SHARED_CREDENTIALS_SITE;

    // The log levels: no trace output, client logs from ERROR on.
    static std::optional<LogLevel> LOGGER_TRACE_LEVEL() { return std::nullopt; }
    static const LogLevel& LOGGER_TRACKING_LEVEL() { return LogLevel::ERROR; }

    // Back to the build setting (tests).
    static void resetInstance();
};

}  // namespace qx
